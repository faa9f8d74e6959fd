// Formats 6 and 7: column widths and the columns written and read back.
#include "formats/text_columns.h"

#include <gtest/gtest.h>

#include "session/result_codes.h"
#include "testing/formats_test_support.h"

namespace fvx {
namespace {

using namespace format_testing;

class TextColumnsTest : public testing::Test {
 protected:
  void SetUp() override { use_code_page_037(); }
};

TEST_F(TextColumnsTest, ColumnWidths) {
  NumericOptions point;  // '.'
  NumericOptions no_point;
  no_point.decimal_point = 0;
  const struct {
    FieldDescriptor field;
    std::size_t width;
    std::size_t width_without_point_character;
  } cases[] = {
      {FieldDescriptor::make(7, FIELD_CHARACTER), 7, 7},
      {FieldDescriptor::make(3, FIELD_ZONED), 4, 4},
      {FieldDescriptor::make(3, FIELD_ZONED, 1), 5, 4},
      {FieldDescriptor::make(3, FIELD_PACKED), 6, 6},
      {FieldDescriptor::make(3, FIELD_PACKED, 2), 7, 6},
      {FieldDescriptor::make(1, FIELD_BINARY), 6, 6},
      {FieldDescriptor::make(2, FIELD_BINARY, 2), 7, 6},
      {FieldDescriptor::make(4, FIELD_BINARY), 11, 11},
      {FieldDescriptor::make(8, FIELD_BINARY, 3), 12, 11},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text_column_width(c.field, point), c.width) << std::hex << c.field.word();
    EXPECT_EQ(text_column_width(c.field, no_point), c.width_without_point_character) << std::hex << c.field.word();
  }
}

TEST_F(TextColumnsTest, NumbersFillTheirColumnsWithSignDigitsAndPoint) {
  const struct {
    FieldDescriptor field;
    Bytes host;
    std::string column;
  } cases[] = {
      {FieldDescriptor::make(3, FIELD_ZONED, 1), {0xF1, 0xF2, 0xD3}, "-12.3"},
      {FieldDescriptor::make(3, FIELD_ZONED, 1), {0xF0, 0xF1, 0xF5}, " 01.5"},
      {FieldDescriptor::make(3, FIELD_ZONED, 1), {0xF0, 0xF0, 0xD0}, " 00.0"},  // -0: no sign
      {FieldDescriptor::make(2, FIELD_BINARY), {0x00, 0x7B}, " 00123"},
      {FieldDescriptor::make(2, FIELD_BINARY, 2), {0x00, 0x7B}, " 001.23"},
      {FieldDescriptor::make(2, FIELD_BINARY), {0x80, 0x00}, "-32768"},
      {FieldDescriptor::make(4, FIELD_BINARY, 2), {0xFF, 0xFF, 0xFF, 0xFF}, "-00000000.01"},
      {FieldDescriptor::make(3, FIELD_PACKED, 2), {0x01, 0x23, 0x4F}, " 012.34"},
      {FieldDescriptor::make(2, FIELD_PACKED), {0x00, 0x5D}, "-005"},
  };
  for (int format : {FORMAT_ASCII_FIXED, FORMAT_DBASE_SDF}) {
    for (const auto& c : cases) {
      const FieldDescriptor fields[] = {c.field};
      FormatContext ctx = context(fields);  // zero options in the transfer specification: overridden
      ctx.numbers.leading_zeros = false;
      ctx.numbers.trailing_zeros = false;
      Written w = write_records(format, ctx, {c.host});
      EXPECT_EQ(w.rc, RC_OK);
      EXPECT_EQ(w.output, c.column + (format == FORMAT_DBASE_SDF ? "\r\n" : "")) << format;
      // And back again.
      Read r = read_records(format, ctx, w.output);
      EXPECT_EQ(r.rc, RC_OK) << c.column;
      Bytes expected = c.host;
      if (c.column == " 00.0") expected.back() = 0xF0;  // zero comes back positive
      EXPECT_EQ(r.records, std::vector<Bytes>{expected}) << c.column;
    }
  }
}

TEST_F(TextColumnsTest, ValuesThatDoNotFitTheirColumnAreRefused) {
  const struct {
    FieldDescriptor field;
    Bytes host;
  } cases[] = {
      {FieldDescriptor::make(8, FIELD_BINARY), {0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},  // 19 digits
      {FieldDescriptor::make(2, FIELD_ZONED, 3), {0xF1, 0xF2}},  // 0.012: more digits than the field
      {FieldDescriptor::make(2, FIELD_ZONED), {0xF1, 0x40}},
  };
  for (const auto& c : cases) {
    const FieldDescriptor fields[] = {c.field};
    FormatContext ctx = context(fields);
    Written w = write_records(FORMAT_ASCII_FIXED, ctx, {c.host});
    EXPECT_EQ(w.rc, RC_BAD_RECORD) << std::hex << c.field.word();
    EXPECT_EQ(w.output, "");
  }
}

// The reading view: character 3, zoned 3 with 1 decimal, binary 2.
const FieldDescriptor VIEW[] = {
    FieldDescriptor::make(3, FIELD_CHARACTER),
    FieldDescriptor::make(3, FIELD_ZONED, 1),
    FieldDescriptor::make(2, FIELD_BINARY),
};

TEST_F(TextColumnsTest, RecordsOfBothFormats) {
  FormatContext ctx = context(VIEW);
  EXPECT_EQ(pc_record_length(ctx, FORMAT_ASCII_FIXED), 3u + 5 + 6);
  EXPECT_EQ(pc_record_length(ctx, FORMAT_DBASE_SDF), 0u);
  std::vector<Bytes> records = {join({ebcdic("AB "), {0xF0, 0xF1, 0xF5}, {0x00, 0x7B}}),
                                join({ebcdic("xyz"), {0xF9, 0xF9, 0xD9}, {0xFF, 0xFE}})};
  Written six = write_records(FORMAT_ASCII_FIXED, ctx, records);
  EXPECT_EQ(six.output, "AB  01.5 00123xyz-99.9-00002");
  Written seven = write_records(FORMAT_DBASE_SDF, ctx, records);
  EXPECT_EQ(seven.output, "AB  01.5 00123\r\nxyz-99.9-00002\r\n");
  EXPECT_EQ(read_records(FORMAT_ASCII_FIXED, ctx, six.output).records, records);
  EXPECT_EQ(read_records(FORMAT_DBASE_SDF, ctx, seven.output).records, records);
}

TEST_F(TextColumnsTest, AColumnWithoutItsPointIsOneCharacterShorter) {
  // The reader takes the point only when it is there; then the next
  // column starts one character earlier.
  FormatContext ctx = context(VIEW);
  Read r = read_records(FORMAT_DBASE_SDF, ctx, "AB 0015 00123\r\n");
  ASSERT_EQ(r.rc, RC_OK);
  EXPECT_EQ(r.records, (std::vector<Bytes>{join({ebcdic("AB "), {0xF1, 0xF5, 0xF0}, {0x00, 0x7B}})}));
}

TEST_F(TextColumnsTest, BadLinesOfDbaseSdf) {
  const struct {
    const char* what;
    const char* pc;
    ResultCode without_skip;
    ResultCode with_skip;
    std::size_t records_with_skip;
  } cases[] = {
      {"not a number", "AB  0x.5 00123\r\nCD  01.5 00001\r\n", RC_BAD_RECORD, RC_OK, 1},
      {"blank inside a number", "AB  0 .5 00123\r\nCD  01.5 00001\r\n", RC_BAD_RECORD, RC_OK, 1},
      {"short line", "AB\r\nCD  01.5 00001\r\n", RC_BAD_RECORD, RC_OK, 1},
      {"long line", "AB  01.5 00123X\r\nCD  01.5 00001\r\n", RC_BAD_RECORD, RC_BAD_RECORD, 0},
      {"missing CR", "AB  01.5 00123\nCD  01.5 00001\r\n", RC_BAD_RECORD, RC_BAD_RECORD, 0},
      {"cut off", "CD  01.5 00001\r\nAB  01", RC_BAD_RECORD, RC_BAD_RECORD, 1},
  };
  for (const auto& c : cases) {
    FormatContext ctx = context(VIEW);
    EXPECT_EQ(read_records(FORMAT_DBASE_SDF, ctx, c.pc).rc, c.without_skip) << c.what;
    ctx.skip_bad_records = true;
    Read r = read_records(FORMAT_DBASE_SDF, ctx, c.pc);
    EXPECT_EQ(r.rc, c.with_skip) << c.what;
    EXPECT_EQ(r.records.size(), c.records_with_skip) << c.what;
  }
}

TEST_F(TextColumnsTest, AsciiFixedLengthNeverSkips) {
  FormatContext ctx = context(VIEW);
  ctx.skip_bad_records = true;
  Read bad = read_records(FORMAT_ASCII_FIXED, ctx, "AB  0x.5 00123");
  EXPECT_EQ(bad.rc, RC_BAD_RECORD);
  Read cut = read_records(FORMAT_ASCII_FIXED, ctx, "AB  01.5 00123AB  01.5 001");
  EXPECT_EQ(cut.rc, RC_BAD_RECORD);
  EXPECT_EQ(cut.records.size(), 1u);
}

TEST_F(TextColumnsTest, NoDecimalPointCharacterKeepsColumnsAligned) {
  FormatContext ctx = context(VIEW);
  ctx.numbers.decimal_point = 0;
  std::vector<Bytes> records = {join({ebcdic("AB "), {0xF0, 0xF1, 0xF5}, {0x00, 0x7B}})};
  Written w = write_records(FORMAT_ASCII_FIXED, ctx, records);
  EXPECT_EQ(w.output, "AB  015 00123");
  EXPECT_EQ(w.output.size(), pc_record_length(ctx, FORMAT_ASCII_FIXED));
  EXPECT_EQ(read_records(FORMAT_ASCII_FIXED, ctx, w.output).records, records);
}

}  // namespace
}  // namespace fvx
