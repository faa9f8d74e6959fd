// Format 1: fixed-length records with MBF numbers, both ways.
#include "formats/fixed_fields.h"

#include <gtest/gtest.h>

#include "session/result_codes.h"
#include "testing/formats_test_support.h"

namespace fvx {
namespace {

using namespace format_testing;

// Checks format 1 through the shared record calls in both directions, with a character, a binary
// and a packed field. Code page 037 is set before each test because the expected host bytes are
// EBCDIC.
class FixedFieldsTest : public testing::Test {
 protected:
  void SetUp() override { use_code_page_037(); }
};

// A record of this layout is 3 + 2 + 3 = 8 host bytes and 3 + 8 + 8 = 19 PC bytes.
const FieldDescriptor VIEW[] = {
    FieldDescriptor::make(3, FIELD_CHARACTER),
    FieldDescriptor::make(2, FIELD_BINARY),
    FieldDescriptor::make(3, FIELD_PACKED, 2),
};
// The last byte is the exponent with a bias of 128, over a fraction with a hidden leading bit:
// 0x81 gives 0.5 * 2 = 1.
const Bytes ONE_MBF = {0, 0, 0, 0, 0, 0, 0x00, 0x81};
// The top bit of the byte before the exponent is the sign, and 0x82 gives 0.5 * 4 = 2.
const Bytes MINUS_TWO_MBF = {0, 0, 0, 0, 0, 0, 0x80, 0x82};

TEST_F(FixedFieldsTest, CharactersAtFullLengthAndNumbersAsMbf) {
  FormatContext ctx = context(VIEW);
  EXPECT_EQ(fixed_fields_record_length(ctx), 3u + 8 + 8);
  EXPECT_EQ(pc_record_length(ctx, FORMAT_FIXED_FIELDS), 19u);
  Written w = write_records(FORMAT_FIXED_FIELDS, ctx,
                            {join({ebcdic("A  "), {0xFF, 0xFE}, {0x00, 0x10, 0x0F}}),
                             join({ebcdic("xyz"), {0x00, 0x00}, {0x01, 0x23, 0x40}})});
  ASSERT_EQ(w.rc, RC_OK);
  EXPECT_EQ(Bytes(w.output.begin(), w.output.end()),
            join({bytes("A  "), MINUS_TWO_MBF, ONE_MBF,
                  // Zero, and a packed field ending in a blank: both eight zero bytes.
                  bytes("xyz"), Bytes(8, 0), Bytes(8, 0)}));
}

TEST_F(FixedFieldsTest, ReadsRecordsBack) {
  FormatContext ctx = context(VIEW);
  std::string pc = text(join({bytes("A  "), MINUS_TWO_MBF, ONE_MBF, bytes("b c"), ONE_MBF, MINUS_TWO_MBF}));
  Read r = read_records(FORMAT_FIXED_FIELDS, ctx, pc);
  EXPECT_EQ(r.rc, RC_OK);
  // Packed results have two decimals, so 1 comes back as the digits 00100 with sign F, and -2 as
  // 00200 with sign B.
  EXPECT_EQ(r.records, (std::vector<Bytes>{join({ebcdic("A  "), {0xFF, 0xFE}, {0x00, 0x10, 0x0F}}),
                                           join({ebcdic("b c"), {0x00, 0x01}, {0x00, 0x20, 0x0B}})}));
}

TEST_F(FixedFieldsTest, OverflowAndShortRecordsAreBadWhateverTheSkipSetting) {
  const Bytes big = {0, 0, 0, 0, 0, 0, 0x00, 0x91};  // 65536: too big for 2 bytes
  for (bool skip : {false, true}) {
    FormatContext ctx = context(VIEW);
    ctx.skip_bad_records = skip;
    Read overflow = read_records(FORMAT_FIXED_FIELDS, ctx, text(join({bytes("A  "), big, ONE_MBF})));
    EXPECT_EQ(overflow.rc, RC_BAD_RECORD);
    // A file whose length is no multiple of the record: the last one is short.
    Read cut = read_records(FORMAT_FIXED_FIELDS, ctx, text(join({bytes("A  "), ONE_MBF, ONE_MBF, bytes("B  "), ONE_MBF})));
    EXPECT_EQ(cut.rc, RC_BAD_RECORD);
    // The input is 19 + 11 bytes: the first record is delivered before the second, 8 bytes short,
    // fails.
    EXPECT_EQ(cut.records.size(), 1u);
  }
}

}  // namespace
}  // namespace fvx
