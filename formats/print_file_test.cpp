// Format 4: print control of each system turned into page and line moves.
#include "formats/print_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "codepage/code_page_037.h"
#include "session/result_codes.h"
#include "testing/formats_test_support.h"

namespace fvx {
namespace {

using namespace format_testing;

class PrintFileTest : public testing::Test {
 protected:
  void SetUp() override { use_code_page_037(); }
};

const FieldDescriptor ONE_FIELD[] = {FieldDescriptor::make(136, FIELD_CHARACTER)};
const FieldDescriptor TWO_FIELDS[] = {FieldDescriptor::make(4, FIELD_CHARACTER),
                                      FieldDescriptor::make(132, FIELD_CHARACTER)};

// A System/38 or AS/400 print record: 4 control characters and the line.
Bytes s38_record(std::string_view control, std::string_view line) {
  std::string ascii = std::string(control) + std::string(line);
  ascii.resize(PRINT_RECORD_LENGTH, ' ');
  return ebcdic(ascii);
}

// A System/36 print record: the control bytes are what the record holds
// once it is converted to ASCII, so they are sent as the EBCDIC codes of
// those bytes.
Bytes s36_record(unsigned page, unsigned line, std::uint32_t sequence, std::string_view text) {
  const auto to_037 = emu::ascii_to_code_page_037();
  const std::uint8_t control[8] = {
      static_cast<std::uint8_t>(page >> 8),      static_cast<std::uint8_t>(page),
      static_cast<std::uint8_t>(line >> 8),      static_cast<std::uint8_t>(line),
      static_cast<std::uint8_t>(sequence >> 24), static_cast<std::uint8_t>(sequence >> 16),
      static_cast<std::uint8_t>(sequence >> 8),  static_cast<std::uint8_t>(sequence)};
  Bytes record;
  for (std::uint8_t c : control) record.push_back(to_037[c]);
  std::string ascii(text);
  ascii.resize(PRINT_RECORD_LENGTH - 8, ' ');
  Bytes rest = ebcdic(ascii);
  record.insert(record.end(), rest.begin(), rest.end());
  return record;
}

std::string times(std::string_view text, int n) {
  std::string all;
  for (int i = 0; i < n; ++i) all += text;
  return all;
}

TEST_F(PrintFileTest, SystemThirtyEightControlsMoveThePaper) {
  const struct {
    const char* control;
    const char* line;
    std::string output;
  } steps[] = {
      {"001 ", "HEADER", "\r\nHEADER"},                      // line 0 to line 1
      {"   1", "SECOND", "\r\nSECOND"},                      // skip one line
      {"   0", "______", "\r______"},                        // overprint
      {"005x", "FIFTH", times("\r\n", 3) + "FIFTH"},          // line 5; the fourth character is ignored
      {"   1", "", "\r\n"},                                  // an all-blank line after line 5: CR LF only
      {"003 ", "BACK", "\r\f" + times("\r\n", 2) + "BACK"},  // a lower line: new page, down to line 3
      {"259 ", "WRAP", "\rWRAP"},                            // 259 is line 3 again (modulo 256)
      {"001 ", "TOP", "\r\fTOP"},                            // a new page at line 1
  };
  for (const auto& layout : {std::span<const FieldDescriptor>(ONE_FIELD), std::span<const FieldDescriptor>(TWO_FIELDS)}) {
    FormatContext ctx = context(layout);
    std::vector<Bytes> records;
    std::string expected;
    for (const auto& s : steps) {
      records.push_back(s38_record(s.control, s.line));
      expected += s.output;
    }
    Written w = write_records(FORMAT_PRINT_FILE, ctx, records);
    EXPECT_EQ(w.rc, RC_OK);
    EXPECT_EQ(w.output, expected);
  }
}

TEST_F(PrintFileTest, SystemThirtySixPagesLinesAndSequence) {
  const struct {
    unsigned page, line;
    std::uint32_t sequence;
    const char* text;
    std::string output;
  } steps[] = {
      {1, 1, 1, "A", "\r\nA"},                              // same page, line 0 to 1
      {1, 3, 2, "B", times("\r\n", 2) + "B"},
      {2, 2, 3, "C", "\r\f" + times("\r\n", 2) + "C"},       // next page starts at line 0
      {6, 1, 4, "D", times("\r\f", 4) + "\r\nD"},            // four pages on
      {3, 1, 5, "E", times("\r\f", 3) + "\r\nE"},            // 3 lower than page 6: page 3 = 3 feeds
      {3, 0, 6, "F", "\r\fF"},                               // a lower line on the same page: CR FF only
      {3, 0, 2, "G", "\r\r\fG"},                             // overprint, then a lower sequence value: CR FF
      {3, 2, 0x10000, "H", times("\r\n", 2) + "H"},          // the sequence is 32 bits, high word first
      {3, 2, 0xFFFF, "I", "\r\r\fI"},
  };
  FormatContext ctx = context(ONE_FIELD);
  ctx.system_36 = true;
  std::vector<Bytes> records;
  std::string expected;
  for (const auto& s : steps) {
    records.push_back(s36_record(s.page, s.line, s.sequence, s.text));
    expected += s.output;
  }
  Written w = write_records(FORMAT_PRINT_FILE, ctx, records);
  EXPECT_EQ(w.rc, RC_OK);
  EXPECT_EQ(w.output, expected);
}

TEST_F(PrintFileTest, FeedLimits) {
  FormatContext ctx = context(ONE_FIELD);
  ctx.system_36 = true;
  EXPECT_EQ(write_records(FORMAT_PRINT_FILE, ctx, {s36_record(30, 0, 1, "X")}).rc, RC_OK);  // 29 feeds
  EXPECT_EQ(write_records(FORMAT_PRINT_FILE, ctx, {s36_record(31, 0, 1, "X")}).rc, RC_BAD_RECORD);
  EXPECT_EQ(write_records(FORMAT_PRINT_FILE, ctx, {s36_record(1, 255, 1, "X")}).rc, RC_OK);
  EXPECT_EQ(write_records(FORMAT_PRINT_FILE, ctx, {s36_record(1, 256, 1, "X")}).rc, RC_BAD_RECORD);
  // Restarting at a page of 30 or more is too many feeds as well.
  EXPECT_EQ(write_records(FORMAT_PRINT_FILE, ctx, {s36_record(29, 0, 1, ""), s36_record(28, 0, 1, "")}).rc, RC_OK);
  EXPECT_EQ(write_records(FORMAT_PRINT_FILE, ctx, {s36_record(30, 0, 1, ""), s36_record(30 + 29, 0, 1, ""),
                                                   s36_record(30, 0, 1, "")}).rc,
            RC_BAD_RECORD);
}

TEST_F(PrintFileTest, RecordsThatAreNoPrintRecords) {
  const FieldDescriptor numeric[] = {FieldDescriptor::make(4, FIELD_ZONED), FieldDescriptor::make(132, FIELD_CHARACTER)};
  const FieldDescriptor other[] = {FieldDescriptor::make(132, FIELD_CHARACTER)};
  FormatContext ctx = context(numeric);
  EXPECT_EQ(write_records(FORMAT_PRINT_FILE, ctx, {s38_record("001 ", "X")}).rc, RC_BAD_RECORD);
  ctx = context(other);
  EXPECT_EQ(write_records(FORMAT_PRINT_FILE, ctx, {s38_record("001 ", "X")}).rc, RC_BAD_RECORD);
  ctx = context(ONE_FIELD);
  for (const char* control : {"0A1 ", "   x", "-01 "}) {
    EXPECT_EQ(write_records(FORMAT_PRINT_FILE, ctx, {s38_record(control, "X")}).rc, RC_BAD_RECORD) << control;
  }
  Bytes with_zero = s38_record("001 ", "AB");
  with_zero[5] = 0x00;  // EBCDIC 0x00 is ASCII 0x00
  EXPECT_EQ(write_records(FORMAT_PRINT_FILE, ctx, {with_zero}).rc, RC_BAD_RECORD);
  EXPECT_EQ(write_records(FORMAT_PRINT_FILE, ctx, {Bytes(100, 0x40)}).rc, RC_BAD_RECORD);
}

TEST_F(PrintFileTest, ARecordRefusedForWantOfRoomComesOutTheSameAfterAFlush) {
  FormatContext ctx = context(ONE_FIELD);
  const FormatOps& ops = *find_format(FORMAT_PRINT_FILE);
  std::vector<std::uint8_t> buffer(30);
  PcOutput out(buffer);
  ASSERT_EQ(write_pc_record(ops, ctx, s38_record("001 ", "FIRST"), 0, out), RC_OK);
  EXPECT_EQ(text(out.bytes()), "\r\nFIRST");
  Bytes second = s38_record("004 ", "SECOND LINE IS LONG");
  EXPECT_EQ(write_pc_record(ops, ctx, second, 1, out), RC_OUTPUT_FULL);
  EXPECT_EQ(text(out.bytes()), "\r\nFIRST");  // nothing of the refused record
  EXPECT_EQ(ctx.print.line, 1);              // nor of its move
  out.clear();
  ASSERT_EQ(write_pc_record(ops, ctx, second, 1, out), RC_OK);
  EXPECT_EQ(text(out.bytes()), "\r\n\r\n\r\nSECOND LINE IS LONG");
}

TEST_F(PrintFileTest, TheFirstRecordOfATransferStartsAtPageOneLineZero) {
  FormatContext ctx = context(ONE_FIELD);
  ctx.print.line = 40;
  ctx.print.page = 9;
  EXPECT_EQ(write_records(FORMAT_PRINT_FILE, ctx, {s38_record("002 ", "X")}).output, "\r\n\r\nX");
}

TEST_F(PrintFileTest, TheTrailerEndsTheLastLine) {
  char name[] = "/tmp/fvx_print_trailer_XXXXXX";
  int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  close(fd);
  auto file = dos::File::open(name, dos::OpenMode::Create);
  ASSERT_TRUE(file.ok());
  FormatContext ctx = context(ONE_FIELD);
  EXPECT_EQ(write_pc_trailer(*find_format(FORMAT_PRINT_FILE), ctx, file.value(), 3), RC_OK);
  file.value().close();
  auto data = dos::read_whole_file(name);
  ASSERT_TRUE(data.ok());
  EXPECT_EQ(text(data.value()), "\r\n");
  unlink(name);
}

}  // namespace
}  // namespace fvx
