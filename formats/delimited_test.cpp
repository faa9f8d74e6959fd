// Format 0: comma-delimited lines written from host records and read back.
#include "formats/delimited.h"

#include <gtest/gtest.h>

#include "session/result_codes.h"
#include "testing/formats_test_support.h"

namespace fvx {
namespace {

using namespace format_testing;

// Code page 037 is chosen again before each test, so a test's expected host bytes do not depend on
// which test ran before it.
class DelimitedTest : public testing::Test {
 protected:
  void SetUp() override { use_code_page_037(); }
};

// A single field of 5 bytes makes each record in the quoting cases exactly one field, so its
// quoting and its trimmed blanks can be read straight off the line.
const FieldDescriptor TEXT_5[] = {FieldDescriptor::make(5, FIELD_CHARACTER)};

// Trailing blanks go before the quoting rule is applied: "A,B" with two blanks behind it comes out
// as 5 characters inside the quotes at most, never with the blanks. The case with quote, A, comma,
// quote and one blank shows the same order, since its last quote only counts as the end of the
// text once the blank is gone.
TEST_F(DelimitedTest, CharacterFieldsAreQuotedOnlyWhenTheyMustBe) {
  const struct {
    std::string field;  // 5 characters
    std::string line;
  } cases[] = {
      {"A,B  ", "\"A,B\"\r\n"},            // a comma: quoted
      {"AB\"C ", "AB\"C\r\n"},            // quote but no comma: as it is
      {"\"A\"B\"", "\"A\"\"B\"\r\n"},     // begins and ends with quotes: inner ones doubled
      {"\"A,\" ", "\"\"\"A,\"\"\"\r\n"},  // comma and quotes: all doubled, then quoted
      {"\"    ", "\"\r\n"},              // one quote both begins and ends: as it is
      {"     ", "\r\n"},                 // blanks only: empty
  };
  for (const auto& c : cases) {
    // Each case gets its own context, so nothing a write may leave in it reaches the next case.
    FormatContext ctx = context(TEXT_5);
    Written w = write_records(FORMAT_DELIMITED, ctx, {ebcdic(c.field)});
    EXPECT_EQ(w.rc, RC_OK);
    EXPECT_EQ(w.output, c.line) << c.field;
  }
  // The text ends at a zero byte (EBCDIC 0x00 is ASCII 0x00).
  FormatContext ctx = context(TEXT_5);
  Bytes with_zero = ebcdic("AB CD");
  // Index 2 is the blank between AB and CD. The expected line lacks CD as well, which tells a text
  // that ends at the zero byte from one that merely drops it.
  with_zero[2] = 0x00;
  EXPECT_EQ(write_records(FORMAT_DELIMITED, ctx, {with_zero}).output, "AB\r\n");
}

// One record holds a character, a packed and a binary field. Packed 01 23 4D is the digits 01234
// with the negative sign D, and two decimals make that -12.34. Binary FF FE is -2 in two's
// complement, high byte first. In the second record the blank field becomes empty text, so the
// line begins with its comma.
TEST_F(DelimitedTest, RecordsBecomeCommaSeparatedLines) {
  const FieldDescriptor fields[] = {
      FieldDescriptor::make(4, FIELD_CHARACTER),
      FieldDescriptor::make(3, FIELD_PACKED, 2),
      FieldDescriptor::make(2, FIELD_BINARY),
  };
  FormatContext ctx = context(fields);
  Written w = write_records(FORMAT_DELIMITED, ctx,
                            {join({ebcdic("ABC "), {0x01, 0x23, 0x4D}, {0xFF, 0xFE}}),
                             join({ebcdic("    "), {0x00, 0x00, 0x0F}, {0x00, 0x07}})});
  EXPECT_EQ(w.rc, RC_OK);
  EXPECT_EQ(w.output, "ABC,-12.34,-2\r\n,0.00,7\r\n");

  // The decimal comma is not quoted, so three fields give a line with three commas.
  // DecimalCommaSplitsAllNumbersButTheLast shows what that means for reading.
  ctx.numbers.decimal_point = ',';
  w = write_records(FORMAT_DELIMITED, ctx, {join({ebcdic("ABC "), {0x01, 0x23, 0x4D}, {0xFF, 0xFE}})});
  EXPECT_EQ(w.output, "ABC,-12,34,-2\r\n");

  // A numeric field that is no number fails the record and leaves nothing.
  w = write_records(FORMAT_DELIMITED, ctx, {join({ebcdic("ABC "), {0x01, 0x23, 0x40}, {0xFF, 0xFE}})});
  // The low half of 0x40 is 0, where a packed number needs its sign. The character field before it
  // is valid, so the empty output also shows that no part of the line stays behind.
  EXPECT_EQ(w.rc, RC_BAD_RECORD);
  EXPECT_EQ(w.output, "");
  // A record shorter than its fields.
  w = write_records(FORMAT_DELIMITED, ctx, {ebcdic("ABC ")});
  // The fields need 4 + 3 + 2 = 9 bytes and the record has 4.
  EXPECT_EQ(w.rc, RC_BAD_RECORD);
}

// The reading view: character 4, zoned 3 with 1 decimal, character 3.
const FieldDescriptor VIEW[] = {
    FieldDescriptor::make(4, FIELD_CHARACTER),
    FieldDescriptor::make(3, FIELD_ZONED, 1),
    FieldDescriptor::make(3, FIELD_CHARACTER),
};

// Builds an expected 10-byte record for VIEW. Callers pass each field at its full length, blanks
// included. Plain EBCDIC digits make a positive zoned number, so negative ones are spelled out as
// bytes with D in the upper half of the last digit, as in F0 F2 D0 for -2.0.
Bytes view_record(std::string_view a, std::string_view zoned_digits, std::string_view c) {
  Bytes z = ebcdic(zoned_digits);
  return join({ebcdic(a), z, ebcdic(c)});
}

TEST_F(DelimitedTest, ReadsLinesIntoRecords) {
  const struct {
    const char* line;
    bool skip;
    ResultCode rc;
    std::vector<Bytes> records;
  } cases[] = {
      {"AB,1.5,XYZ\r\n", false, RC_OK, {view_record("AB  ", "015", "XYZ")}},
      {"\"A,\"\"B\",-2,\"\"\r\n", false, RC_OK, {join({ebcdic("A,\"B"), {0xF0, 0xF2, 0xD0}, ebcdic("   ")})}},
      {"\"AB\"CD,0,x\r\n", false, RC_OK, {view_record("ABCD", "000", "x  ")}},
      {",,\r\n", false, RC_OK, {view_record("    ", "000", "   ")}},
      {"AB,1,C\r\nDE,2,F\r\n", false, RC_OK, {view_record("AB  ", "010", "C  "), view_record("DE  ", "020", "F  ")}},
      {"AB,1,C\r\n", true, RC_OK, {view_record("AB  ", "010", "C  ")}},
      {"AB,-.15,C\r\n", false, RC_OK, {join({ebcdic("AB  "), {0xF0, 0xF0, 0xD2}, ebcdic("C  ")})}},
  };
  for (const auto& c : cases) {
    FormatContext ctx = context(VIEW);
    ctx.skip_bad_records = c.skip;
    Read r = read_records(FORMAT_DELIMITED, ctx, c.line);
    EXPECT_EQ(r.rc, c.rc) << c.line;
    EXPECT_EQ(r.records, c.records) << c.line;
  }
}

// Writers of CSV often leave out trailing empty fields: a line that ends
// early gives blanks and zeros for the fields it lacks, skipping or not.
TEST_F(DelimitedTest, ShortLinesLeaveTheirMissingFieldsBlankOrZero) {
  const struct {
    const char* what;
    const char* line;
    Bytes record;
  } cases[] = {
      {"one field", "AB\r\n", view_record("AB  ", "000", "   ")},
      {"all but the last", "AB,1.5\r\n", view_record("AB  ", "015", "   ")},
      {"a number ends the line", "AB,-2\r\n", join({ebcdic("AB  "), {0xF0, 0xF2, 0xD0}, ebcdic("   ")})},
      {"a comma, then the line end", "AB,\r\n", view_record("AB  ", "000", "   ")},
      {"a quoted field followed by CR", "\"A,B\"\r\n", view_record("A,B ", "000", "   ")},
      {"an open quote ends at CR", "\"AB\r\n", view_record("AB  ", "000", "   ")},
      {"an empty line", "\r\n", view_record("    ", "000", "   ")},
  };
  // Both settings must give the same records, because a short line is a valid line and not one to
  // be skipped.
  for (bool skip : {false, true}) {
    for (const auto& c : cases) {
      FormatContext ctx = context(VIEW);
      ctx.skip_bad_records = skip;
      // The full line behind the short one shows that filling the missing fields does not take
      // text from the next line.
      const std::string pc = std::string(c.line) + "DE,2,F\r\n";
      Read r = read_records(FORMAT_DELIMITED, ctx, pc);
      EXPECT_EQ(r.rc, RC_OK) << c.what;
      EXPECT_EQ(r.records, (std::vector<Bytes>{c.record, view_record("DE  ", "020", "F  ")})) << c.what;
      EXPECT_EQ(r.consumed, pc.size()) << c.what;
    }
  }
}

// Skipping covers faults in a field's content, as the reader can still find the line end. Too many
// fields or a missing CR fail with and without skipping. The number 999 is too big because one
// decimal turns it into 999.0, four digits for a field of three.
TEST_F(DelimitedTest, BadLinesAreSkippedOrRefused) {
  const struct {
    const char* what;
    const char* pc;
    ResultCode without_skip;
    ResultCode with_skip;
    std::size_t records_with_skip;
  } cases[] = {
      {"number with a blank", "AB,1 5,C\r\nDE,2,F\r\n", RC_BAD_RECORD, RC_OK, 1},
      {"not a number", "AB,x,C\r\nDE,2,F\r\n", RC_BAD_RECORD, RC_OK, 1},
      {"number too big for its field", "AB,999,C\r\nDE,2,F\r\n", RC_BAD_RECORD, RC_OK, 1},
      {"character field too long", "ABCDE,1,C\r\nDE,2,F\r\n", RC_BAD_RECORD, RC_OK, 1},
      {"quoted field too long", "\"AB,CD\",1,C\r\nDE,2,F\r\n", RC_BAD_RECORD, RC_OK, 1},
      {"more fields", "AB,1,C,D\r\nDE,2,F\r\n", RC_BAD_RECORD, RC_BAD_RECORD, 0},
      {"missing CR", "AB,1,C\nDE,2,F\r\n", RC_BAD_RECORD, RC_BAD_RECORD, 0},
      {"line cut off", "DE,2,F\r\nAB,1,C", RC_BAD_RECORD, RC_BAD_RECORD, 1},
      {"skipped line without CR", "AB,x,C\nDE,2,F\r\n", RC_BAD_RECORD, RC_BAD_RECORD, 0},
  };
  for (const auto& c : cases) {
    FormatContext ctx = context(VIEW);
    Read strict = read_records(FORMAT_DELIMITED, ctx, c.pc);
    EXPECT_EQ(strict.rc, c.without_skip) << c.what;
    ctx.skip_bad_records = true;
    Read lenient = read_records(FORMAT_DELIMITED, ctx, c.pc);
    EXPECT_EQ(lenient.rc, c.with_skip) << c.what;
    // Records read before a failure still count: the cut-off line comes second, so one record is
    // there although the read fails.
    EXPECT_EQ(lenient.records.size(), c.records_with_skip) << c.what;
    // Some failing cases leave no records at all, and back() needs at least one.
    if (lenient.rc == RC_OK) {
      EXPECT_EQ(lenient.records.back(), view_record("DE  ", "020", "F  ")) << c.what;
    }
  }
}

TEST_F(DelimitedTest, TenLinesWithTwoBadOnesGiveEight) {
  std::string pc;
  for (int i = 0; i < 10; ++i) pc += (i == 3 || i == 7) ? "X,bad,Y\r\n" : "X," + std::to_string(i) + ",Y\r\n";
  FormatContext ctx = context(VIEW);
  ctx.skip_bad_records = true;
  Read r = read_records(FORMAT_DELIMITED, ctx, pc);
  EXPECT_EQ(r.rc, RC_OK);
  EXPECT_EQ(r.records.size(), 8u);
  // Skipped lines count as consumed too.
  EXPECT_EQ(r.consumed, pc.size());
}

TEST_F(DelimitedTest, DecimalCommaSplitsAllNumbersButTheLast) {
  const FieldDescriptor numbers[] = {FieldDescriptor::make(3, FIELD_ZONED, 1), FieldDescriptor::make(3, FIELD_ZONED, 1)};
  FormatContext ctx = context(numbers);
  // Point and separator trade places, so the two characters stay distinct.
  ctx.numbers.decimal_point = ',';
  ctx.numbers.thousands_separator = '.';
  Written w = write_records(FORMAT_DELIMITED, ctx, {join({ebcdic("125"), ebcdic("250")})});
  EXPECT_EQ(w.output, "12,5,25,0\r\n");
  // Read back, the first number ends at its comma: 12, then "5,25,0".
  Read r = read_records(FORMAT_DELIMITED, ctx, w.output);
  // The second field is the last one and takes the rest of the line, "5,25,0", which is no number.
  EXPECT_EQ(r.rc, RC_BAD_RECORD);
  // With whole numbers the same file reads back.
  Read whole = read_records(FORMAT_DELIMITED, ctx, "12,5\r\n");
  ASSERT_EQ(whole.rc, RC_OK);
  // With one decimal, 12 is stored as 120 and 5 as 050.
  EXPECT_EQ(whole.records, (std::vector<Bytes>{join({ebcdic("120"), ebcdic("050")})}));
}

// The records cover what could get lost on the way: a comma next to a quote, a quote without a
// comma, the lowest value the zoned field can hold, and fields of blanks only.
TEST_F(DelimitedTest, WrittenRecordsReadBack) {
  std::vector<Bytes> records = {view_record("A,\"B", "015", "x y"),
                                join({ebcdic("Q\"R "), {0xF9, 0xF9, 0xD9}, ebcdic("   ")}),  // -99.9
                                view_record("    ", "000", "ZZZ")};
  FormatContext ctx = context(VIEW);
  ctx.numbers.leading_zeros = true;
  Written w = write_records(FORMAT_DELIMITED, ctx, records);
  ASSERT_EQ(w.rc, RC_OK);
  Read r = read_records(FORMAT_DELIMITED, ctx, w.output);
  EXPECT_EQ(r.rc, RC_OK);
  // Blanks trimmed by the writer must be padded back by the reader for the bytes to match.
  EXPECT_EQ(r.records, records) << w.output;
}

}  // namespace
}  // namespace fvx
