// Format 5: host bytes as they are, and the bytes unpacked blocks refuse.
#include "formats/unconverted.h"

#include <gtest/gtest.h>

#include "session/result_codes.h"
#include "testing/formats_test_support.h"

namespace fvx {
namespace {

using namespace format_testing;

// Checks that unconverted records keep their host bytes in both directions and that the reader
// treats low bytes and cut records as its context says. The tests share a two-field view,
// character then packed, whose lengths 2 + 2 give the 4-byte record behind each expected value.
// Each test builds its own context, so flags set for one case do not reach the next.
const FieldDescriptor VIEW[] = {FieldDescriptor::make(2, FIELD_CHARACTER), FieldDescriptor::make(2, FIELD_PACKED)};

TEST(UnconvertedTest, HostBytesAsTheyAre) {
  FormatContext ctx = context(VIEW);
  EXPECT_EQ(pc_record_length(ctx, FORMAT_UNCONVERTED), 4u);
  Written w = write_records(FORMAT_UNCONVERTED, ctx, {{0xC1, 0x00, 0x12, 0x3D}, {0x40, 0x40, 0x00, 0x0F}});
  EXPECT_EQ(w.rc, RC_OK);
  EXPECT_EQ(Bytes(w.output.begin(), w.output.end()), (Bytes{0xC1, 0x00, 0x12, 0x3D, 0x40, 0x40, 0x00, 0x0F}));
}

TEST(UnconvertedTest, BytesBelowTheBlankOnlyWhereBlocksTravelUnpacked) {
  // The explicit length 8 keeps the zero byte at offset 1, which would otherwise end the string
  // after one character.
  const std::string pc("\xC1\x00\x12\x3D\xC2\xC3\x45\x6F", 8);
  const struct {
    bool unpacked;
    bool skip;
    ResultCode rc;
    std::vector<Bytes> records;
  } cases[] = {
      {false, false, RC_OK, {{0xC1, 0x00, 0x12, 0x3D}, {0xC2, 0xC3, 0x45, 0x6F}}},
      {true, false, RC_BAD_RECORD, {}},
      {true, true, RC_OK, {{0xC1, 0x40, 0x40, 0x40}, {0xC2, 0xC3, 0x45, 0x6F}}},
  };
  for (const auto& c : cases) {
    FormatContext ctx = context(VIEW);
    ctx.unpacked_blocks = c.unpacked;
    ctx.skip_bad_records = c.skip;
    Read r = read_records(FORMAT_UNCONVERTED, ctx, pc);
    EXPECT_EQ(r.rc, c.rc) << c.unpacked << c.skip;
    EXPECT_EQ(r.records, c.records) << c.unpacked << c.skip;
  }
}

// Five bytes are one whole 4-byte record and one byte over: the first record is still delivered
// before the error.
TEST(UnconvertedTest, ARecordCutShortIsBad) {
  FormatContext ctx = context(VIEW);
  Read r = read_records(FORMAT_UNCONVERTED, ctx, std::string("\xC1\xC2\x00\x0F\xC3", 5));
  EXPECT_EQ(r.rc, RC_BAD_RECORD);
  EXPECT_EQ(r.records.size(), 1u);
}

}  // namespace
}  // namespace fvx
