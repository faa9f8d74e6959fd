// The format table and the checks every format shares: row limit, room in
// the output, reader progress, append positioning, buffer sizes.
#include "formats/format.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "session/result_codes.h"
#include "testing/formats_test_support.h"

namespace fvx {
namespace {

using namespace format_testing;

// Checks the format lookup and the dispatch around it from two sides. Real table entries are used
// for names, lengths and buffer sizes; hand-built FormatOps show what the dispatch adds to a
// format. For the latter a test points write_record or read_record at a small function with one
// known behaviour, calls write_pc_record or read_pc_record, and looks at the return code and at
// what is left in the PcOutput. Output and context carry over between calls, so the order of steps
// matters. AppendTest adds a real temporary file.
class FormatTest : public testing::Test {
 protected:
  // AppendTest overrides only TearDown, so its tests get this code page as well.
  void SetUp() override { use_code_page_037(); }
};

TEST_F(FormatTest, EveryFormatNumberHasItsEntry) {
  const char* menu[] = {"0- Variable Length Fields", "1- Fixed Length Fields", "2- Data Interchange (DIF)",
                        "3- Lotus/Symphony (WKS/WRK)", "4- Host Print File", "5- Unconverted",
                        "6- ASCII Fixed Length", "7- dBase SDF"};
  for (int n = 0; n < FORMAT_COUNT; ++n) {
    // find_format indexes the table by the number, so a row put in the wrong place shows up here
    // as a wrong number or menu text.
    const FormatOps* ops = find_format(n);
    ASSERT_NE(ops, nullptr);
    EXPECT_EQ(ops->number, n);
    EXPECT_STREQ(ops->menu_text, menu[n]);
  }
  EXPECT_EQ(find_format(-1), nullptr);
  EXPECT_EQ(find_format(8), nullptr);
  for (int n : {0, 1, 4, 5, 6, 7}) EXPECT_NE(find_format(n)->write_record, nullptr) << n;
  for (int n : {0, 1, 5, 6, 7}) EXPECT_NE(find_format(n)->read_record, nullptr) << n;
}

TEST_F(FormatTest, ThePrintFileHasNoReader) {
  const FieldDescriptor fields[] = {FieldDescriptor::make(136, FIELD_CHARACTER)};
  FormatContext ctx = context(fields);
  Bytes host(136);
  Bytes pc(136, ' ');
  RecordRead read;
  // Input and host area both have the full 136 bytes, which leaves the empty reader slot as the
  // reason for the refusal.
  EXPECT_EQ(read_pc_record(*find_format(FORMAT_PRINT_FILE), ctx, pc, 0, host, read), RC_NO_FORMAT_ROUTINE);
}

TEST_F(FormatTest, ContextFromTheSpecification) {
  TransferSpec spec{};
  reset_spec(spec);
  set_fixed_text(spec.system_type, "System 36");
  set_fixed_text(spec.skip_bad_records, "Yes");
  spec.decimal_point = ',';
  const FieldDescriptor fields[] = {FieldDescriptor::make(3, FIELD_CHARACTER)};
  FormatContext ctx = make_format_context(spec, fields, 3, true);
  EXPECT_EQ(ctx.fields.size(), 1u);
  EXPECT_EQ(ctx.record_length, 3u);
  EXPECT_TRUE(ctx.system_36);
  EXPECT_TRUE(ctx.skip_bad_records);
  EXPECT_TRUE(ctx.unpacked_blocks);
  EXPECT_EQ(ctx.numbers.decimal_point, ',');
  // The zero settings are not touched by this test; they are what reset_spec leaves.
  EXPECT_FALSE(ctx.numbers.leading_zeros);
  EXPECT_TRUE(ctx.numbers.trailing_zeros);
  set_fixed_text(spec.system_type, "AS/400");
  EXPECT_FALSE(make_format_context(spec, fields, 3, false).system_36);
}

// A stand-in format to see what the dispatch does around its operations.
ResultCode write_three(FormatContext&, std::span<const std::uint8_t>, std::uint32_t, PcOutput& out) {
  out.put(std::string_view("abc"));
  return RC_OK;
}
// Puts 2 bytes before it fails, so the dispatch has something to take back.
ResultCode write_then_fail(FormatContext&, std::span<const std::uint8_t>, std::uint32_t, PcOutput& out) {
  out.put(std::string_view("ab"));
  return RC_BAD_RECORD;
}
// Reports success without using any input; a caller advancing by consumed would stay at the same
// record forever.
ResultCode read_nothing(FormatContext&, std::span<const std::uint8_t>, std::uint32_t, std::span<std::uint8_t>,
                        RecordRead& read) {
  read.consumed = 0;
  return RC_OK;
}
// Claims one byte more than there is, 4 of 3 in the test below, which would carry the caller's
// position past the end of its input.
ResultCode read_too_much(FormatContext&, std::span<const std::uint8_t> pc, std::uint32_t, std::span<std::uint8_t>,
                         RecordRead& read) {
  read.consumed = pc.size() + 1;
  return RC_OK;
}
std::size_t three(const FormatContext&) { return 3; }

TEST_F(FormatTest, WritingChecksRowsAndRoom) {
  FormatOps ops{9, "test", nullptr, nullptr, write_three, three, nullptr, 65535, nullptr, nullptr};
  const FieldDescriptor fields[] = {FieldDescriptor::make(1, FIELD_CHARACTER)};
  FormatContext ctx = context(fields);
  // Room for one record of 3 bytes but not for two: the second finds 2 bytes left, is refused, and
  // must leave the first intact with the overflow flag cleared.
  std::vector<std::uint8_t> buffer(5);
  PcOutput out(buffer);
  Bytes record = {0xC1};

  EXPECT_EQ(write_pc_record(ops, ctx, record, 0, out), RC_OK);
  EXPECT_EQ(write_pc_record(ops, ctx, record, 1, out), RC_OUTPUT_FULL);
  EXPECT_EQ(text(out.bytes()), "abc");
  EXPECT_FALSE(out.overflowed());
  out.clear();
  EXPECT_EQ(write_pc_record(ops, ctx, record, 1, out), RC_OK);

  // The output still holds 3 of its 5 bytes. RC_OUTPUT_FULL for row 65000 + 535 therefore shows
  // that the row check let it pass, and RC_TOO_MANY_ROWS for the next row shows that rows are
  // checked before room.
  ctx.rows_before = 65000;
  EXPECT_EQ(write_pc_record(ops, ctx, record, 535, out), RC_OUTPUT_FULL);  // row 65535: still allowed
  EXPECT_EQ(write_pc_record(ops, ctx, record, 536, out), RC_TOO_MANY_ROWS);
  ctx.rows_before = 0;
  // The largest 32-bit index must be refused too; arithmetic that wrapped round to a small row
  // number would let it through.
  EXPECT_EQ(write_pc_record(ops, ctx, record, 0xFFFFFFFF, out), RC_TOO_MANY_ROWS);

  ops.write_record = write_then_fail;
  out.clear();
  EXPECT_EQ(write_pc_record(ops, ctx, record, 0, out), RC_BAD_RECORD);
  EXPECT_EQ(out.size(), 0u);  // a failed record leaves nothing
  // An empty writer slot has to be noticed before the call through the pointer.
  ops.write_record = nullptr;
  EXPECT_EQ(write_pc_record(ops, ctx, record, 0, out), RC_NO_FORMAT_ROUTINE);
}

TEST_F(FormatTest, ReadingAlwaysMovesOnAndStaysInItsBounds) {
  FormatOps ops{9, "test", nullptr, nullptr, nullptr, nullptr, nullptr, 0, read_nothing, nullptr};
  const FieldDescriptor fields[] = {FieldDescriptor::make(2, FIELD_CHARACTER)};
  FormatContext ctx = context(fields);
  Bytes pc = {1, 2, 3};
  Bytes host(2);
  RecordRead read;
  // The reader itself returned RC_OK; the dispatch turns it into an error because consumed is 0.
  EXPECT_EQ(read_pc_record(ops, ctx, pc, 0, host, read), RC_BAD_RECORD);
  ops.read_record = read_too_much;
  EXPECT_EQ(read_pc_record(ops, ctx, pc, 0, host, read), RC_BAD_RECORD);
  Bytes small(1);
  EXPECT_EQ(read_pc_record(ops, ctx, pc, 0, small, read), RC_BAD_RECORD);
}

TEST_F(FormatTest, DownloadBufferHoldsTheLargestBlock) {
  const FieldDescriptor one_byte[] = {FieldDescriptor::make(1, FIELD_CHARACTER)};
  FormatContext ctx = context(one_byte);
  // 1910 one-byte records; the longest, a comma, is written as 5 bytes.
  EXPECT_GE(download_buffer_size(*find_format(FORMAT_DELIMITED), ctx, 1910), 1910u * 5);
  // 1910 unconverted records of one byte need far less than a comma-laden block, so the lower
  // limit decides the size.
  EXPECT_EQ(download_buffer_size(*find_format(FORMAT_UNCONVERTED), ctx, 1910), DOWNLOAD_BUFFER_MIN);

  // The bound holds: a block of records made of double quotes fits.
  const FormatOps& ops = *find_format(FORMAT_DELIMITED);
  std::vector<std::uint8_t> buffer(download_buffer_size(ops, ctx, 1910));
  PcOutput out(buffer);
  Bytes quote = ebcdic("\"");
  Bytes comma = ebcdic(",");
  // The output is not cleared between records, so the whole block has to fit at once. Even indexes
  // write the comma, odd ones the quote.
  for (std::uint32_t i = 0; i < 1910; ++i) {
    ASSERT_EQ(write_pc_record(ops, ctx, i % 2 ? quote : comma, i, out), RC_OK) << i;
  }
}

class AppendTest : public FormatTest {
 protected:
  void TearDown() override { unlink(name_.c_str()); }
  // Writes the contents through a plain descriptor, then opens the same path as a dos::File, which
  // the caller receives by move. The path stays in name_ for reading back and for TearDown. EXPECT
  // is used because gtest's ASSERT macros cannot return from a function with a result.
  dos::File file_with(const std::string& contents) {
    char name[] = "/tmp/fvx_append_XXXXXX";
    int fd = mkstemp(name);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, contents.data(), contents.size()), static_cast<ssize_t>(contents.size()));
    close(fd);
    name_ = name;
    auto file = dos::File::open(name_, dos::OpenMode::ReadWrite);
    EXPECT_TRUE(file.ok());
    file.value().seek(0, true);
    return std::move(file.value());
  }
  std::string name_;
};

TEST_F(AppendTest, TextFilesContinueOverAFinalEndOfFileMark) {
  const struct {
    std::string before;
    std::string after;
  } cases[] = {
      {"A,1\r\n\x1A", "A,1\r\nB,2\r\n"},
      {"A,1\r\n", "A,1\r\nB,2\r\n"},
      {"A,1\x1A\r\n", "A,1\x1A\r\nB,2\r\n"},  // only a final mark is written over
  };
  for (const auto& c : cases) {
    dos::File file = file_with(c.before);
    FormatContext ctx = context({});
    // A nonzero start value makes the reset visible: a format without its own append positioning
    // must come out with 0 rows before.
    ctx.rows_before = 7;
    ASSERT_EQ(position_for_append(*find_format(FORMAT_DELIMITED), ctx, file), RC_OK);
    EXPECT_EQ(ctx.rows_before, 0u);
    // Written without a seek, so the bytes land where position_for_append left the file; in the
    // first case that is on top of the 0x1A.
    ASSERT_TRUE(file.write_all(std::string("B,2\r\n")));
    // Closed first, so that reading the file by name sees the finished contents.
    file.close();
    auto data = dos::read_whole_file(name_);
    ASSERT_TRUE(data.ok());
    EXPECT_EQ(text(data.value()), c.after);
  }
}

TEST_F(FormatTest, RecordLengthsOfTheFixedFormats) {
  // The packed field has 4 bytes, which hold 7 digits and a sign. It stays 4 bytes unconverted,
  // but takes 8 in fixed fields and 9 in ASCII fixed length.
  const FieldDescriptor fields[] = {FieldDescriptor::make(3, FIELD_CHARACTER), FieldDescriptor::make(4, FIELD_PACKED, 2)};
  FormatContext ctx = context(fields);
  EXPECT_EQ(pc_record_length(ctx, FORMAT_FIXED_FIELDS), 3u + 8);
  EXPECT_EQ(pc_record_length(ctx, FORMAT_UNCONVERTED), 7u);
  EXPECT_EQ(pc_record_length(ctx, FORMAT_ASCII_FIXED), 3u + 9);
  // A length of 0 means there is no fixed one: the first three have no length function in the
  // table, and -1 and 8 have no entry at all.
  for (int n : {FORMAT_DELIMITED, FORMAT_PRINT_FILE, FORMAT_DBASE_SDF, -1, 8}) EXPECT_EQ(pc_record_length(ctx, n), 0u) << n;
}

}  // namespace
}  // namespace fvx
