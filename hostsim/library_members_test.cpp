// Library member records on the wire: source records with sequence and
// date, and the System/36 compression read back across blocks.
#include "hostsim/library_members.h"

#include <gtest/gtest.h>

#include "hostsim/pc_driver.h"

namespace hostsim {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::pc_ebcdic;

TEST(LibraryMembersTest, SourceRecordsCarrySequenceAndDate) {
  MemberLine line{1200, "251202", "     C   EVAL X = 1"};
  Bytes record;
  encode_member_record(line, MEMBER_SOURCE, 92, record);
  ASSERT_EQ(record.size(), 92u);
  EXPECT_EQ(test::pc_ascii(record), test::pad("001200251202     C   EVAL X = 1", 92));
  auto back = decode_member_record(record, MEMBER_SOURCE);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->sequence, 1200);
  EXPECT_EQ(back->date, "251202");
  EXPECT_EQ(back->text, line.text);

  record.clear();
  encode_member_record(line, MEMBER_PROGRAM, 132, record);
  EXPECT_EQ(test::pc_ascii(record), test::pad(line.text, 132));
  EXPECT_FALSE(decode_member_record(pc_ebcdic(test::pad("00A100000000TEXT", 92)), MEMBER_SOURCE));
}

TEST(LibraryMembersTest, S36CompressionOfTheUploadExample) {
  // 5 characters, 4 blanks, 3 characters, record length 80.
  Bytes expected = {0x85, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0x04, 0x83, 0xE7, 0xE8, 0xE9, 68};
  Bytes out;
  compress_s36_record("ABCDE    XYZ", 80, out);
  EXPECT_EQ(out, expected);
  EXPECT_EQ(test::pc_compress_s36_line("ABCDE    XYZ", 80), expected);
}

TEST(LibraryMembersTest, S36DecoderReadsThePcsFormsAcrossBlocks) {
  const std::vector<std::string> lines = {
      "ABCDE    XYZ", "", "   LEADING", "TRAILING     ", "A  B", std::string(80, 'F'), "X" + std::string(79, ' '),
  };
  Bytes stream;
  for (const auto& line : lines) {
    auto bytes = test::pc_compress_s36_line(line, 80);
    stream.insert(stream.end(), bytes.begin(), bytes.end());
  }
  // Fed in pieces of every size, the records come out the same.
  for (std::size_t piece : {1u, 2u, 7u, 50u, 1000u}) {
    S36RecordDecoder decoder(80);
    std::vector<std::string> records;
    for (std::size_t at = 0; at < stream.size(); at += piece) {
      auto n = std::min(piece, stream.size() - at);
      ASSERT_EQ(decoder.feed(std::span<const std::uint8_t>(stream).subspan(at, n), records), n);
    }
    ASSERT_EQ(records.size(), lines.size()) << piece;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::string trimmed = lines[i].substr(0, lines[i].find_last_not_of(' ') + 1);
      if (lines[i].find_first_not_of(' ') == std::string::npos) trimmed.clear();
      EXPECT_EQ(records[i], trimmed) << piece << " line " << i;
    }
  }
}

TEST(LibraryMembersTest, S36DecoderStopsAtZeroAndRefusesOverlongRuns) {
  S36RecordDecoder decoder(10);
  std::vector<std::string> records;
  Bytes block = {0x82, 0xC1, 0xC2, 8, 0x00, 0x85};
  EXPECT_EQ(decoder.feed(block, records), 4u);
  EXPECT_EQ(records, std::vector<std::string>{"AB"});
  S36RecordDecoder overlong(10);
  EXPECT_FALSE(overlong.feed(Bytes{0x8B, 0xC1}, records));  // 11 literal bytes in a 10-byte record
  S36RecordDecoder blanks(10);
  EXPECT_FALSE(blanks.feed(Bytes{0x81, 0xC1, 10}, records));
}

TEST(LibraryMembersTest, S36SectorsReadBackByThePc) {
  // The fourth record ends exactly at the first sector's end; the varied
  // lines after it put runs across sector boundaries and controls on a
  // sector's last byte (counted below, so the test knows it saw them).
  std::vector<std::string> lines = {std::string(120, 'A'), std::string(120, 'B'), "X" + std::string(118, ' ') + "Y",
                                    "Z" + std::string(114, ' ') + "12345", "NEXT"};
  for (int i = 0; i < 300; ++i) {
    std::string line = "LINE " + std::to_string(i);
    line.append(static_cast<std::size_t>(i % 7), ' ');
    line += std::string(static_cast<std::size_t>(i % 53), static_cast<char>('a' + i % 26));
    if (i % 5 == 0) line += "    END";
    lines.push_back(line);
  }
  Bytes stream;
  for (const auto& line : lines) compress_s36_record(line, 120, stream);
  EXPECT_EQ(stream[250], 0x85);
  EXPECT_EQ(stream[256], 0x84);  // "NEXT" starts the second sector

  int crossing_literals = 0;
  int last_byte_controls = 0;
  for (std::size_t i = 0; i < stream.size();) {
    std::uint8_t control = stream[i];
    if (i % 256 == 255) ++last_byte_controls;
    std::size_t next = i + 1 + ((control & 0x80) ? (control & 0x7F) : 0);
    if ((control & 0x80) && (i + 1) / 256 != (next - 1) / 256 && (next - 1) > i) ++crossing_literals;
    i = next;
  }
  EXPECT_GT(crossing_literals, 0);
  EXPECT_GT(last_byte_controls, 0);

  stream.resize((stream.size() + 255) / 256 * 256, 0);
  test::PcS36Reader reader(120);
  reader.read_block(stream);
  std::vector<std::string> expected;
  for (auto line : lines) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    expected.push_back(line);
  }
  EXPECT_EQ(reader.lines(), expected);
}

}  // namespace
}  // namespace hostsim
