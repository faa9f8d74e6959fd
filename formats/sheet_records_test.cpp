// Host records through the DIF and worksheet record writers and readers,
// and whole downloads and uploads of files in both formats.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "dos/files.h"
#include "formats/dif.h"
#include "formats/format.h"
#include "formats/worksheet.h"
#include "session/result_codes.h"
#include "testing/sheets_test_support.h"

namespace fvx {
namespace {

using namespace sheets_testing;

// The span points into the caller's text and copies nothing, so the text must outlive it. The
// tests keep it in their case tables while a reader works on it.
std::span<const std::uint8_t> bytes_of(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The left side is taken by value, so the operand a test passes in stays unchanged while the right
// side is added to the copy.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A view of a name (character 5), an amount (zoned 4, 2 decimals), a
// balance (packed 3, 2 decimals) and a count (binary 2).
const Fields FIELDS = {
    FieldDescriptor::make(5, FIELD_CHARACTER), FieldDescriptor::make(4, FIELD_ZONED, 2),
    FieldDescriptor::make(3, FIELD_PACKED, 2), FieldDescriptor::make(2, FIELD_BINARY)};

// GoogleTest builds a new fixture for each test, so a test may change `ctx_` (rows before,
// skipping of bad records) without affecting the next one. Within one test such a change stays
// until it is set again.
class SheetRecordsTest : public testing::Test {
 protected:
  // The code page is set before a test body runs, because the bodies build their host records
  // through `ebcdic`. The process id in the path keeps test processes running at the same time off
  // each other's file.
  void SetUp() override {
    use_code_page_037();
    path_ = testing::TempDir() + "sheet_records_" + std::to_string(getpid());
  }
  void TearDown() override { std::remove(path_.c_str()); }
  // The name must come already padded to 5 characters. With 4 zoned, 3 packed and 2 binary bytes
  // behind it the record has the 14 bytes that FIELDS describes.
  Bytes record(const std::string& name, Bytes numbers) { return ebcdic(name) + numbers; }
  void put_file(std::string_view content) {
    auto file = dos::File::open(path_, dos::OpenMode::Create);
    ASSERT_TRUE(file.ok());
    ASSERT_TRUE(file.value().write_all(bytes_of(content)));
  }
  std::string file_text() {
    auto bytes = dos::read_whole_file(path_);
    return bytes.ok() ? std::string(bytes.value().begin(), bytes.value().end()) : std::string();
  }
  const FormatOps& dif_ = *find_format(FORMAT_DIF);
  const FormatOps& worksheet_ = *find_format(FORMAT_WORKSHEET);
  FormatContext ctx_ = format_context(FIELDS);
  std::string path_;
};

// In the first case F1 F2 F3 C4 holds the digits 1234, which 2 decimals make 12.34. The packed 01
// 23 4D is -12.34 by its sign nibble D, and FF FE is -2. The quote inside AB"C goes out as it is,
// not doubled.
TEST_F(SheetRecordsTest, ADifTupleHoldsTheFieldTextsInFieldOrder) {
  struct Case {
    const char* name;
    Bytes record;
    ResultCode rc;
    std::string tuple;
  } cases[] = {
      {"every kind", record("AB\"C ", {0xF1, 0xF2, 0xF3, 0xC4, 0x01, 0x23, 0x4D, 0xFF, 0xFE}), RC_OK,
       "-1,0\r\nBOT\r\n1,0\r\n\"AB\"C\"\r\n0,12.34\r\nV\r\n0,-12.34\r\nV\r\n0,-2\r\nV\r\n"},
      {"blanks only and zeros", record("     ", {0xF0, 0xF0, 0xF0, 0xF0, 0x00, 0x00, 0x0F, 0x00, 0x00}), RC_OK,
       "-1,0\r\nBOT\r\n1,0\r\n\"\"\r\n0,0.00\r\nV\r\n0,0.00\r\nV\r\n0,0\r\nV\r\n"},
      {"a text ends at its first zero byte", Bytes{0xC1, 0x00, 0xC2, 0x40, 0x40} +
       Bytes{0xF0, 0xF0, 0xF0, 0xF1, 0x00, 0x00, 0x1F, 0x00, 0x01}, RC_OK,
       "-1,0\r\nBOT\r\n1,0\r\n\"A\"\r\n0,0.01\r\nV\r\n0,0.01\r\nV\r\n0,1\r\nV\r\n"},
      {"a zoned field with a blank is not a number",
       record("X    ", {0xF1, 0x40, 0xF3, 0xF4, 0x00, 0x00, 0x0F, 0x00, 0x00}), RC_BAD_RECORD, ""},
  };
  // The text is compared for the refused record too. Its bad zoned field comes after a good name,
  // yet the output must stay empty: a record is written whole or not at all.
  for (const auto& c : cases) {
    Bytes buffer(download_buffer_size(dif_, ctx_, ctx_.record_length));
    PcOutput out(buffer);
    EXPECT_EQ(write_pc_record(dif_, ctx_, c.record, 0, out), c.rc) << c.name;
    EXPECT_EQ(std::string(out.bytes().begin(), out.bytes().end()), c.tuple) << c.name;
  }
  Bytes small(20);
  PcOutput out(small);
  EXPECT_EQ(write_pc_record(dif_, ctx_, cases[0].record, 0, out), RC_OUTPUT_FULL);
  EXPECT_EQ(out.size(), 0u);
  // The stated maximum must cover a real tuple, here one of 58 bytes, since callers size their
  // buffers by it.
  EXPECT_GE(dif_.max_record_output(ctx_), cases[0].tuple.size());
}

TEST_F(SheetRecordsTest, ADifTupleIsReadBackIntoHostFieldsOrRefused) {
  const std::string good = "-1,0\r\nBOT\r\n1,0\r\n\"AB\"\r\n0,-1.5\r\nV\r\n0,7\r\nV\r\n0,-2\r\nV\r\n";
  // -1.5 becomes 0150 in the zoned field with the sign D in its last byte, and 7 becomes 700
  // hundredths, packed as 00 70 0F.
  const Bytes good_record = record("AB   ", {0xF0, 0xF1, 0xF5, 0xD0, 0x00, 0x70, 0x0F, 0xFF, 0xFE});
  const std::string next = "-1,0\r\nBOT\r\n";
  struct Case {
    const char* name;
    std::string in;
    bool skip_bad;
    ResultCode rc;
    // Both counts are compared only where RC_OK is expected. A skipped tuple consumes its full
    // length and produces 0: the one with the value "1 5" is 46 bytes with CR LF, so reading goes
    // on exactly at the -1,0 of `next`. The value 100 is refused because 4 digits with 2 decimals
    // end at 99.99.
    std::size_t consumed;
    std::size_t produced;
  } cases[] = {
      {"a good tuple", good + next, false, RC_OK, good.size(), 14},
      {"a shorter string is padded", good, true, RC_OK, good.size(), 14},
      {"a value with blanks", "-1,0\r\nBOT\r\n1,0\r\n\"\"\r\n0,1 5\r\nV\r\n0,7\r\nV\r\n0,1\r\nV\r\n" + next, false,
       RC_BAD_RECORD, 0, 0},
      {"a value with blanks, skipped",
       "-1,0\r\nBOT\r\n1,0\r\n\"\"\r\n0,1 5\r\nV\r\n0,7\r\nV\r\n0,1\r\nV\r\n" + next, true, RC_OK, 46, 0},
      {"a value the field cannot hold", "-1,0\nBOT\n1,0\n\"\"\n0,100\nV\n0,7\nV\n0,1\nV\n", false, RC_BAD_RECORD, 0,
       0},
      {"a string longer than the field, skipped", "-1,0\nBOT\n1,0\n\"ABCDEF\"\n0,1\nV\n0,7\nV\n0,1\nV\n" + next,
       true, RC_OK, 40, 0},
      {"a string for a number", "-1,0\nBOT\n1,0\n\"\"\n1,0\n\"1\"\n0,7\nV\n0,1\nV\n", false, RC_BAD_RECORD, 0, 0},
      {"the last tuple cut short, skipped", "-1,0\nBOT\n1,0\n\"\"\n0,1\nV\n0,", true, RC_OK, 24, 0},
      {"the end marker", "-1,0\r\nEOD\r\n", false, RC_OK, 11, 0},
      {"not a tuple, even with skipping", "0,1\r\nV\r\n" + next, true, RC_BAD_RECORD, 0, 0},
  };
  for (const auto& c : cases) {
    // The filler 0xEE differs from every byte of the good record, so a byte the reader left
    // unwritten shows up in the comparison.
    Bytes host(14, 0xEE);
    RecordRead read;
    ctx_.skip_bad_records = c.skip_bad;
    EXPECT_EQ(read_pc_record(dif_, ctx_, bytes_of(c.in), 0, host, read), c.rc) << c.name;
    if (c.rc != RC_OK) continue;
    // Only the end marker, 11 bytes long, may report the end of the data. Skipped tuples also
    // produce nothing, but must not stop the upload.
    EXPECT_EQ(read.end_of_data, c.consumed == 11 && c.produced == 0) << c.name;
    EXPECT_EQ(read.consumed, c.consumed) << c.name;
    EXPECT_EQ(read.produced, c.produced) << c.name;
    if (c.produced > 0) {
      EXPECT_EQ(host, good_record) << c.name;
    }
  }
}

// `to` is cut to the size, but `from` is not and must lie within the bytes.
Bytes slice(const Bytes& bytes, std::size_t from, std::size_t to) {
  return Bytes(bytes.begin() + static_cast<long>(from), bytes.begin() + static_cast<long>(std::min(to, bytes.size())));
}

// The value follows 9 bytes: type and length (2 each), format, column and row (1, 2 and 2). It is
// copied out because a double at that offset need not be aligned. The cell must have at least 17
// bytes.
double double_of(const Bytes& cell) {
  double d;
  std::memcpy(&d, cell.data() + 9, 8);
  return d;
}

TEST_F(SheetRecordsTest, AWorksheetRowHoldsNumberAndLabelCellsByColumn) {
  // Row 300: 290 records of this transfer behind 10 rows already there.
  ctx_.rows_before = 10;
  Bytes buffer(worksheet_.max_record_output(ctx_));
  PcOutput out(buffer);
  ASSERT_EQ(write_pc_record(worksheet_, ctx_, record("ABC  ", {0xF1, 0xF2, 0xF3, 0xD4, 0x01, 0x23, 0x4B, 0x80, 0x00}),
                            290, out),
            RC_OK);
  // The label cell has 4 bytes of type and length, 5 of format, column and row, then the
  // apostrophe, three letters and a zero byte, 14 in all. A number cell has 4 + 5 + 8 = 17.
  ASSERT_EQ(out.size(), 14u + 3 * 17u);
  Bytes cells(out.bytes().begin(), out.bytes().end());
  // The length byte 10 leaves out the 4 bytes of type and length. Row 300 is 0x012C, stored low
  // byte first as 2C 01.
  EXPECT_EQ(Bytes(cells.begin(), cells.begin() + 14),
            (Bytes{0x0F, 0x00, 10, 0x00, 0xFF, 0x00, 0x00, 0x2C, 0x01, '\'', 'A', 'B', 'C', 0x00}));
  Bytes number_start = {0x0E, 0x00, 13, 0x00, 0xFF, 0x01, 0x00, 0x2C, 0x01};
  EXPECT_TRUE(std::equal(number_start.begin(), number_start.end(), cells.begin() + 14));
  // -12.34 has no exact binary form, so a small tolerance is allowed. The whole number -32768
  // below is compared exactly.
  EXPECT_NEAR(double_of(Bytes(cells.begin() + 14, cells.end())), -12.34, 1e-12);
  EXPECT_NEAR(double_of(Bytes(cells.begin() + 31, cells.end())), -12.34, 1e-12);  // sign nibble 0xB
  EXPECT_EQ(double_of(Bytes(cells.begin() + 48, cells.end())), -32768.0);

  // The label takes 14 of the 30 bytes and leaves 16, one too few for the first number cell. The
  // label must then not remain in the output either.
  Bytes small(30);
  PcOutput short_out(small);
  EXPECT_EQ(write_pc_record(worksheet_, ctx_, record("ABC  ", Bytes(9, 0)), 0, short_out), RC_OUTPUT_FULL);
  EXPECT_EQ(short_out.size(), 0u);
}

TEST_F(SheetRecordsTest, AWorksheetRowIsReadBackWithDefaultsForMissingCells) {
  const Fields two = {FieldDescriptor::make(3, FIELD_ZONED, 1), FieldDescriptor::make(4, FIELD_CHARACTER)};
  FormatContext ctx = format_context(two);
  // Builds one row with a number in column 0 and a label in column 1. The number always takes the
  // first 17 bytes, which is where the cases below cut to lose one of the two cells.
  auto cells_of = [&](std::uint16_t row, double number, std::string_view text) {
    Bytes out(40);
    std::array<std::uint8_t, 8> value{};
    std::memcpy(value.data(), &number, 8);
    std::size_t n = put_worksheet_number(out, 0, row, value);
    n += put_worksheet_label(std::span(out).subspan(n), 1, row, text);
    out.resize(n);
    return out;
  };
  // A zoned field of 3 digits with 1 decimal ends at 99.9, so 1000 cannot be stored.
  Bytes huge(17);
  std::array<std::uint8_t, 8> big{};
  double thousand = 1000.0;
  std::memcpy(big.data(), &thousand, 8);
  put_worksheet_number(huge, 0, 0, big);
  struct Case {
    const char* name;
    Bytes in;
    bool skip_bad;
    ResultCode rc;
    Bytes host;
  } cases[] = {
      {"a whole row", cells_of(0, -12.3, "AB"), false, RC_OK, Bytes{0xF1, 0xF2, 0xD3} + ebcdic("AB  ")},
      {"a missing label is blanks", slice(cells_of(0, 4.5, "x"), 0, 17) + cells_of(1, 1, "y"), false, RC_OK,
       Bytes{0xF0, 0xF4, 0xF5} + ebcdic("    ")},
      {"a missing number is 0", slice(cells_of(0, 0, "CD"), 17, 30), false, RC_OK,
       Bytes{0xF0, 0xF0, 0xF0} + ebcdic("CD  ")},
      {"a number too large for its field, even with skipping", huge, true, RC_BAD_RECORD, {}},
  };
  // In the missing-label case the next cell belongs to row 1, which ends row 0 with its label
  // still at blanks. An oversized number is refused even with skipping on, unlike a bad DIF tuple.
  for (const auto& c : cases) {
    Bytes host(7, 0xEE);
    RecordRead read;
    ctx.skip_bad_records = c.skip_bad;
    EXPECT_EQ(read_pc_record(worksheet_, ctx, c.in, 0, host, read), c.rc) << c.name;
    if (c.rc == RC_OK) {
      EXPECT_EQ(read.produced, 7u) << c.name;
      EXPECT_EQ(host, c.host) << c.name;
    }
  }
}

// --- Whole files -------------------------------------------------------

// Record i: name "Ri", zoned i / 100, packed -(i % 1000) / 100, binary i % 30000.
Bytes numbered_record(std::uint32_t i) {
  // The remainder keeps the name to "R" and at most four digits, which fits the 5-character field.
  std::string name = "R" + std::to_string(i % 10000);
  name.resize(5, ' ');
  Bytes r = ebcdic(name);
  // Digits go out from the thousands down: 427 gives F0 F4 F2 F7. The loop ends when 1 / 10
  // becomes 0.
  for (unsigned p = 1000; p >= 1; p /= 10) r.push_back(static_cast<std::uint8_t>(0xF0 + i / p % 10));
  unsigned m = i % 1000;  // packed digits 0 0 h t u, sign D
  r.push_back(0x00);
  // For 427 this byte is 0x42 and the next 0x7D, so the field reads -4.27. The sign is D even when
  // the digits are zero, as for record 1000; `as_uploaded` allows for that.
  r.push_back(static_cast<std::uint8_t>((m / 100) << 4 | (m / 10 % 10)));
  r.push_back(static_cast<std::uint8_t>((m % 10) << 4 | 0x0D));
  unsigned b = i % 30000;
  // The host's binary fields have the high byte first: 999 becomes 03 E7.
  r.push_back(static_cast<std::uint8_t>(b >> 8));
  r.push_back(static_cast<std::uint8_t>(b & 0xFF));
  return r;
}

std::vector<Bytes> numbered_records(std::uint32_t from, std::uint32_t count) {
  std::vector<Bytes> records;
  for (std::uint32_t i = from; i < from + count; ++i) records.push_back(numbered_record(i));
  return records;
}

// The host bytes an upload gives back for a downloaded record: a packed
// zero is positive, a negative packed value read from a worksheet gets 0xB.
Bytes as_uploaded(Bytes record, SheetFormat format) {
  // Bytes 9 to 11 are the packed field, behind 5 name and 4 zoned bytes. The low half of the last
  // byte is the sign and is masked out of the zero test. So 00 00 0D becomes 00 00 0F in both
  // formats, while 00 42 7D stays for DIF and becomes 00 42 7B for a worksheet.
  bool zero = record[9] == 0 && record[10] == 0 && (record[11] & 0xF0) == 0;
  if (zero) record[11] = 0x0F;
  else if (format == SheetFormat::Worksheet) record[11] = static_cast<std::uint8_t>((record[11] & 0xF0) | 0x0B);
  return record;
}

TEST_F(SheetRecordsTest, DownloadedFilesUploadTheSameRecordsAcrossManyChunks) {
  for (SheetFormat format : {SheetFormat::Dif, SheetFormat::Worksheet}) {
    std::remove(path_.c_str());
    // The second batch continues the numbering of the first, so after the append the record at
    // position i must equal record i.
    auto first = numbered_records(0, 700);
    auto more = numbered_records(700, 300);
    ASSERT_EQ(download_records(path_, format, FIELDS, first, true).rc, RC_OK);
    auto appended = download_records(path_, format, FIELDS, more, false);
    ASSERT_EQ(appended.rc, RC_OK);
    EXPECT_EQ(appended.rows_before, 700u);
    auto upload = upload_records(path_, format, FIELDS, false);
    ASSERT_EQ(upload.rc, RC_OK) << static_cast<int>(format);
    // The count is asserted before the loop, which would otherwise index past the end of a short
    // result.
    ASSERT_EQ(upload.records.size(), 1000u);
    for (std::uint32_t i = 0; i < 1000; ++i) {
      ASSERT_EQ(upload.records[i], as_uploaded(numbered_record(i), format)) << i << " format " << static_cast<int>(format);
    }
  }
}

TEST_F(SheetRecordsTest, TheRowLimitStopsADownloadWithTheTrailerWritten) {
  // Rows are numbered 0 to 65535: with 65535 in the file one more fits,
  // the record after it is refused.
  const Fields one = {FieldDescriptor::make(1, FIELD_CHARACTER)};
  for (SheetFormat format : {SheetFormat::Dif, SheetFormat::Worksheet}) {
    std::remove(path_.c_str());
    std::vector<Bytes> records(65535, ebcdic("x"));
    ASSERT_EQ(download_records(path_, format, one, records, true).rc, RC_OK);
    auto result = download_records(path_, format, one, {ebcdic("y"), ebcdic("z")}, false);
    EXPECT_EQ(result.rows_before, 65535u);
    EXPECT_EQ(result.rc, RC_TOO_MANY_ROWS);
    // "y" takes the last row, 65535, and "z" is refused. The call reports the error although one
    // record was written.
    EXPECT_EQ(result.records_written, 1u);
    if (format == SheetFormat::Dif) {
      std::string text = file_text();
      // The five digits at offset 46 are the tuple count in the header, which must include the
      // appended record.
      EXPECT_EQ(text.substr(46, 5), "65536");
      EXPECT_TRUE(text.ends_with("\"y\"\r\n-1,0\r\nEOD\r\n"));
    } else {
      auto bytes = dos::read_whole_file(path_).value();
      // The last 16 bytes are the 12-byte label cell for "y" in row FF FF and the 4-byte end
      // record, so the file is closed properly despite the error.
      Bytes tail(bytes.end() - 16, bytes.end());
      EXPECT_EQ(tail,
                (Bytes{0x0F, 0x00, 8, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0xFF, '\'', 'y', 0x00, 0x01, 0x00, 0x00, 0x00}));
    }
  }
}

TEST_F(SheetRecordsTest, UploadsRefuseFilesThatAreNotTablesOrTuplesTooLargeForAChunk) {
  const Fields one = {FieldDescriptor::make(256, FIELD_CHARACTER)};
  struct Case {
    const char* name;
    SheetFormat format;
    std::string content;
    ResultCode rc;
    std::size_t records;
  } cases[] = {
      {"DIF without a -1,0 line", SheetFormat::Dif, "TABLE\r\n0,1\r\n\"\"\r\n", RC_BAD_RECORD, 0},
      {"DIF with only the header and the end marker", SheetFormat::Dif,
       "TABLE\r\n0,1\r\n\"\"\r\n-1,0\r\nEOD\r\n", RC_OK, 0},
      {"DIF without an end marker", SheetFormat::Dif, "-1,0\r\nBOT\r\n1,0\r\n\"a\"\r\n-1,0\r\nBOT\r\n1,0\r\n\"b\"\r\n",
       RC_OK, 2},
      {"a worksheet shorter than a type", SheetFormat::Worksheet, "\x01", RC_BAD_RECORD, 0},
  };
  for (const auto& c : cases) {
    put_file(c.content);
    auto upload = upload_records(path_, c.format, one, false);
    EXPECT_EQ(upload.rc, c.rc) << c.name;
    EXPECT_EQ(upload.records.size(), c.records) << c.name;
  }
  // 20 fields of 256 characters: one tuple or row is larger than a chunk.
  const Fields wide(20, FieldDescriptor::make(256, FIELD_CHARACTER));
  Bytes record;
  // Each field gets its own letter, "a" to "t", which makes a record of 20 x 256 = 5120 bytes.
  for (int i = 0; i < 20; ++i) record = record + ebcdic(std::string(256, static_cast<char>('a' + i)));
  for (SheetFormat format : {SheetFormat::Dif, SheetFormat::Worksheet}) {
    // The download must still succeed with such records. Only the upload refuses them, and
    // skipping bad records does not help.
    ASSERT_EQ(download_records(path_, format, wide, {record, record}, true).rc, RC_OK);
    EXPECT_EQ(upload_records(path_, format, wide, true).rc, RC_BAD_RECORD);
  }
}

}  // namespace
}  // namespace fvx
