// Library member records as PC lines both ways, System/38 and AS/400
// records and compressed System/36 records.
#include "transfer/library_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codepage/code_page_037.h"
#include "session/charset.h"
#include "session/result_codes.h"
#include "transfer/s36_sectors.h"

namespace fvx {
namespace {

class LibraryLines : public testing::Test {
 protected:
  void SetUp() override { set_session_tables(emu::CODE_PAGE_037_TO_ASCII); }
};

std::vector<std::uint8_t> ebcdic(const std::string& ascii) {
  static const auto table = emu::ascii_to_code_page_037();
  std::vector<std::uint8_t> out;
  for (char c : ascii) out.push_back(table[static_cast<unsigned char>(c)]);
  return out;
}

std::vector<std::uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

TransferContext member(std::uint8_t record_length, char kind, std::uint16_t system = AS_400) {
  TransferContext ctx;
  ctx.system_type = system;
  ctx.view_kind = 'L';
  ctx.member_kind = kind;
  ctx.library_record_length = record_length;
  return ctx;
}

TEST_F(LibraryLines, MemberRecordsBecomeLinesWithoutTrailingBlanks) {
  struct Case {
    const char* name;
    char kind;
    std::string record;
    std::string line;
  } cases[] = {
      {"source record of 92", 'S', "000100260101" + std::string("MOVE A TO B") + std::string(69, ' '),
       "MOVE A TO B\r\n"},
      {"source text of 80 is kept whole", 'S', "000200000000" + std::string(80, 'x'), std::string(80, 'x') + "\r\n"},
      {"data member keeps its leading blanks", 'P', "  AB      ", "  AB\r\n"},
      {"all blanks", 'P', std::string(10, ' '), "\r\n"},
  };
  for (const auto& c : cases) {
    auto ctx = member(static_cast<std::uint8_t>(c.record.size()), c.kind);
    auto record = ebcdic(c.record);
    std::vector<std::uint8_t> out(LIBRARY_LINE_MAX_OUTPUT);
    std::size_t produced = 0;
    ASSERT_EQ(library_record_to_line(ctx, record, out, produced), RC_OK) << c.name;
    EXPECT_EQ(std::string(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(produced)), c.line) << c.name;
  }
  std::vector<std::uint8_t> out(LIBRARY_LINE_MAX_OUTPUT);
  std::size_t produced = 0;
  auto short_source = member(8, 'S');
  EXPECT_EQ(library_record_to_line(short_source, ebcdic("00010000"), out, produced), RC_BAD_RECORD);
  auto no_length = member(0, 'P');
  EXPECT_EQ(library_record_to_line(no_length, out, out, produced), RC_BAD_RECORD);
}

TEST_F(LibraryLines, SequenceNumbersNeverGoDown) {
  struct Case {
    std::uint32_t line;
    const char* number;
  } cases[] = {{1, "000100"}, {2, "000200"}, {9999, "999900"}, {10000, "999901"},
               {10098, "999999"}, {10099, "999999"}, {250000, "999999"}};
  for (const auto& c : cases) {
    char out[SEQUENCE_NUMBER_SIZE];
    source_sequence_number(c.line, out);
    EXPECT_EQ(std::string(out, 6), c.number) << c.line;
  }
}

TEST_F(LibraryLines, LinesBecomeRecordsOfTheMemberLength) {
  struct Case {
    const char* name;
    char kind;
    std::uint8_t record_length;
    std::uint32_t records_before;
    std::string text;
    ResultCode rc;
    std::string record;  // ASCII of the expected EBCDIC record
    std::size_t consumed;
  } cases[] = {
      {"source line of 20", 'S', 92, 0, std::string(20, 'a') + "\r\n", RC_OK,
       "000100000000" + std::string(20, 'a') + std::string(60, ' '), 22},
      {"third line numbered 000300", 'S', 20, 2, "X\r\n", RC_OK, "000300000000X       ", 3},
      {"line feed left from the previous line", 'P', 5, 0, "\nAB\r", RC_OK, "AB   ", 4},
      {"line ended by CR only", 'P', 5, 0, "ABCDE\rnext", RC_OK, "ABCDE", 6},
      {"bare line feed ends a line", 'P', 5, 0, "AB\nCD\n", RC_OK, "AB   ", 3},
      {"empty line", 'P', 3, 0, "\r\n", RC_OK, "   ", 2},
      {"source line of 100 for 92", 'S', 92, 0, std::string(100, 'a') + "\r\n", RC_BAD_RECORD, "", 0},
      {"one character too many", 'P', 5, 0, "ABCDEF\r\n", RC_BAD_RECORD, "", 0},
      {"no line end", 'P', 5, 0, "ABC", RC_BAD_RECORD, "", 0},
      {"record shorter than the source prefix", 'S', 11, 0, "A\r\n", RC_BAD_RECORD, "", 0},
  };
  for (const auto& c : cases) {
    auto ctx = member(c.record_length, c.kind);
    ctx.record_count = c.records_before;
    auto text = bytes(c.text);
    std::vector<std::uint8_t> out(256, 0xEE);
    std::size_t consumed = 99;
    EXPECT_EQ(line_to_library_record(ctx, text, out, consumed), c.rc) << c.name;
    if (c.rc != RC_OK) continue;
    EXPECT_EQ(std::vector<std::uint8_t>(out.begin(), out.begin() + c.record_length), ebcdic(c.record)) << c.name;
    EXPECT_EQ(out[c.record_length], 0xEE) << c.name;  // nothing written past the record
    EXPECT_EQ(consumed, c.consumed) << c.name;
  }
}

TEST_F(LibraryLines, System36LinesCompress) {
  auto e = [](const std::string& s) { return ebcdic(s); };
  auto cat = [](std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  using V = std::vector<std::uint8_t>;
  struct Case {
    const char* name;
    std::uint8_t record_length;
    std::string text;
    ResultCode rc;
    V record;
  } cases[] = {
      {"five, four blanks, three", 80, "ABCDE    FGH\r\n", RC_OK, cat({V{0x85}, e("ABCDE"), V{4, 0x83}, e("FGH"), V{68}})},
      {"two blanks stay literal", 10, "A  B\r\n", RC_OK, cat({V{0x84}, e("A  B"), V{6}})},
      {"blanks at the end join the missing ones", 10, "AB     \r\n", RC_OK, cat({V{0x82}, e("AB"), V{8}})},
      {"leading blank run", 10, "   X\r\n", RC_OK, cat({V{0x80, 3, 0x81}, e("X"), V{6}})},
      {"empty line", 80, "\r\n", RC_OK, V{0x80, 80}},
      {"empty line of a long record", 200, "\r\n", RC_OK, V{0x80, 127, 73}},
      {"full line, nothing missing", 3, "XYZ\r\n", RC_OK, cat({V{0x83}, e("XYZ")})},
      {"literal run longer than 127", 200, std::string(130, 'k') + "\r\n", RC_OK,
       cat({V{0xFF}, e(std::string(127, 'k')), V{0x83}, e("kkk"), V{70}})},
      {"blank run longer than 127", 255, "A" + std::string(200, ' ') + "B\r\n", RC_OK,
       cat({V{0x81}, e("A"), V{127, 73, 0x81}, e("B"), V{53}})},
      {"line longer than the record", 3, "ABCD\r\n", RC_BAD_RECORD, V{}},
      {"no line end", 10, "ABC", RC_BAD_RECORD, V{}},
  };
  for (const auto& c : cases) {
    auto ctx = member(c.record_length, 'P', SYSTEM_36);
    auto text = bytes(c.text);
    std::vector<std::uint8_t> out(S36_RECORD_MAX);
    std::size_t consumed = 0, produced = 0;
    EXPECT_EQ(line_to_s36_record(ctx, text, out, consumed, produced), c.rc) << c.name;
    if (c.rc != RC_OK) {
      EXPECT_EQ(ctx.record_count, 0u) << c.name;
      continue;
    }
    EXPECT_EQ(V(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(produced)), c.record) << c.name;
    EXPECT_EQ(consumed, text.size()) << c.name;
    EXPECT_EQ(ctx.record_count, 1u) << c.name;
  }
}

TEST_F(LibraryLines, System36LinesComeBackThroughTheSectors) {
  // Compressed records laid end to end across sectors decompress to the
  // same lines, without trailing blanks.
  const std::vector<std::string> lines = {
      "// LOAD $MAINT", "", "   indented    text   with   runs", std::string(90, 'w'), "a  b   c    d",
      std::string(40, ' ') + "right", "x", std::string(120, '-') + "   end"};
  for (std::uint8_t record_length : {std::uint8_t{96}, std::uint8_t{130}}) {
    auto ctx = member(record_length, 'P', SYSTEM_36);
    std::vector<std::uint8_t> stream;
    for (int copy = 0; copy < 20; ++copy) {
      for (const auto& line : lines) {
        if (line.size() > record_length) continue;
        auto text = bytes(line + "\r\n");
        std::vector<std::uint8_t> out(S36_RECORD_MAX);
        std::size_t consumed = 0, produced = 0;
        ASSERT_EQ(line_to_s36_record(ctx, text, out, consumed, produced), RC_OK);
        stream.insert(stream.end(), out.begin(), out.begin() + static_cast<std::ptrdiff_t>(produced));
      }
    }
    std::string expected;
    for (int copy = 0; copy < 20; ++copy) {
      for (auto line : lines) {
        if (line.size() > record_length) continue;
        while (!line.empty() && line.back() == ' ') line.pop_back();
        expected += line + "\r\n";
      }
    }
    stream.resize((stream.size() / S36_SECTOR_SIZE + 1) * S36_SECTOR_SIZE, 0);
    TransferContext down = member(record_length, 'P', SYSTEM_36);
    std::string text;
    std::vector<std::uint8_t> out(S36_SECTOR_MAX_OUTPUT);
    for (std::size_t at = 0; at < stream.size(); at += S36_SECTOR_SIZE) {
      std::size_t consumed = 0, produced = 0;
      ASSERT_EQ(decompress_s36_sector(down, std::span(stream).subspan(at, S36_SECTOR_SIZE), out, consumed, produced), RC_OK);
      text.append(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(produced));
    }
    EXPECT_EQ(text, expected) << int{record_length};
    EXPECT_EQ(down.record_count, ctx.record_count);
  }
}

}  // namespace
}  // namespace fvx
