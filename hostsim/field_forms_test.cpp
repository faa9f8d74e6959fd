// Exact decimal values, their host field forms both ways and the stored
// record text of the host database.
#include "hostsim/field_forms.h"

#include <gtest/gtest.h>

#include "hostsim/decimal.h"
#include "hostsim/stored_record.h"

namespace hostsim {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Checks decimal arithmetic, the host forms of fields and the stored record text against fixed
// expected values. Most cases are table rows run through one loop, with the input streamed into
// the failure message where it identifies the row. The two helpers build a field definition and a
// decimal from short literals, and encoded values are read back so that both directions are held
// to the same bytes.
FieldDef field(char type, int length, int decimals = 0) {
  FieldDef f;
  f.name = "F";
  f.type = type;
  f.length = length;
  f.decimals = decimals;
  return f;
}

// Uses EXPECT because ASSERT needs a void function; on a bad literal the test goes on with zero.
Decimal number(const char* text) {
  auto d = Decimal::parse(text);
  EXPECT_TRUE(d) << text;
  return d.value_or(Decimal{});
}

TEST(DecimalTest, ParsePrintAndRescale) {
  struct {
    const char* text;
    const char* printed;
  } cases[] = {
      {"-12.34", "-12.34"}, {"0", "0"}, {"0.00", "0.00"}, {"1500", "1500"},
      {"1.5e3", "1500"},    {"-0", "0"}, {"007.50", "7.50"}, {"2.5E-2", "0.025"},
  };
  for (const auto& c : cases) EXPECT_EQ(number(c.text).to_string(), c.printed) << c.text;
  // The long run of nines is refused for its digit count, the others for their form; a comma is
  // not a decimal point.
  for (const char* bad : {"", "-", "1.2.3", "12a", "1e", "--1", "12,5", "99999999999999999999999999999999"}) {
    EXPECT_FALSE(Decimal::parse(bad)) << bad;
  }
  EXPECT_EQ(number("12.345").rescaled(2)->to_string(), "12.35");   // half up
  EXPECT_EQ(number("12.344").rescaled(2)->to_string(), "12.34");
  EXPECT_EQ(number("-12.345").rescaled(2)->to_string(), "-12.35");  // away from zero
  EXPECT_EQ(number("7").rescaled(3)->to_string(), "7.000");
}

TEST(DecimalTest, CompareAcrossScales) {
  // 150 units at scale 2 and 15 units at scale 1 must compare equal, so comparing units alone
  // would fail here.
  EXPECT_EQ(compare(number("1.50"), number("1.5")), 0);
  EXPECT_LT(compare(number("-2"), number("-1.99")), 0);
  EXPECT_GT(compare(number("0.001"), number("0")), 0);
  EXPECT_LT(compare(number("-0.5"), number("0.25")), 0);
  EXPECT_GT(compare(number("10"), number("9.999999")), 0);
}

TEST(FieldFormsTest, NumbersEncodeIntoTheirHostForms) {
  // The binary rows include both edges: -32768 is the lowest 2-byte value, and 21474836.47 with 2
  // decimals is 2147483647 units, the highest for 4 bytes.
  struct {
    FieldDef f;
    const char* value;
    Bytes bytes;
  } cases[] = {
      {field('P', 4, 2), "1234.5", {0x01, 0x23, 0x45, 0x0F}},
      {field('P', 3, 2), "-12.34", {0x01, 0x23, 0x4D}},
      {field('N', 3, 0), "-7", {0xF0, 0xF0, 0xD7}},
      {field('N', 4, 2), "12.345", {0xF1, 0xF2, 0xF3, 0xF5}},
      {field('N', 4, 2), "12", {0xF1, 0xF2, 0xF0, 0xF0}},
      {field('N', 3, 0), "0", {0xF0, 0xF0, 0xF0}},
      {field('B', 2, 0), "-2", {0xFF, 0xFE}},
      {field('B', 2, 0), "-32768", {0x80, 0x00}},
      {field('B', 4, 2), "21474836.47", {0x7F, 0xFF, 0xFF, 0xFF}},
      {field('B', 8, 0), "-1", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
  };
  for (const auto& c : cases) {
    Bytes out;
    ASSERT_TRUE(encode_field(c.f, HostValue::of_number(number(c.value)), out)) << c.value;
    EXPECT_EQ(out, c.bytes) << c.value;
    auto back = decode_field(c.f, out);
    ASSERT_TRUE(back) << c.value;
    // Compared with the rescaled input, since encoding rounds: 12.345 comes back from a field with
    // 2 decimals as 12.35.
    EXPECT_EQ(compare(back->number, *number(c.value).rescaled(c.f.decimals)), 0) << c.value;
  }
}

TEST(FieldFormsTest, ValuesThatDoNotFitAreRefused) {
  struct {
    FieldDef f;
    const char* value;
  } cases[] = {
      {field('N', 5, 0), "100000"}, {field('P', 2, 0), "1000"},  // 3 digits only
      {field('B', 2, 0), "32768"},  {field('B', 2, 0), "-32769"},
      {field('N', 3, 2), "10"},     // 10.00 needs 4 digits
  };
  for (const auto& c : cases) {
    // The byte already in the buffer shows that a refusal removes only its own bytes. The binary
    // rows matter most here, as they are refused after the buffer has grown.
    Bytes out = {0xAA};
    EXPECT_FALSE(encode_field(c.f, HostValue::of_number(number(c.value)), out)) << c.value;
    EXPECT_EQ(out, Bytes{0xAA}) << "nothing appended for " << c.value;
  }
  Bytes out;
  // The kind of the value decides, not its content: text is refused for a numeric field even when
  // it reads as a number.
  EXPECT_FALSE(encode_field(field('N', 3), HostValue::of_text("12"), out));
}

TEST(FieldFormsTest, InvalidHostFormsAreRefused) {
  // Each row breaks a single rule, so a check that goes missing shows up as one failing row.
  struct {
    FieldDef f;
    Bytes bytes;
  } cases[] = {
      {field('N', 3), {0xF1, 0x40, 0xF3}},  // a blank inside a zoned field
      {field('N', 2), {0xF1, 0xFA}},        // digit above 9
      {field('N', 2), {0xC1, 0xF1}},        // zone of a byte before the last
      {field('P', 2), {0x12, 0x40}},        // last byte a blank
      {field('P', 2), {0x1A, 0x3F}},        // nibble above 9
      {field('P', 1), {0x12}},              // sign nibble 2
      {field('N', 3), {0xF1, 0xF2}},        // short
  };
  for (const auto& c : cases) EXPECT_FALSE(decode_field(c.f, c.bytes));
  // Both sign conventions are read.
  EXPECT_EQ(decode_field(field('P', 2), Bytes{0x12, 0x3B})->number.to_string(), "-123");
  // Zone 0xC counts as plus, though encoding writes 0xF, so reading accepts more forms than
  // writing produces.
  EXPECT_EQ(decode_field(field('N', 2), Bytes{0xF1, 0xC2})->number.to_string(), "12");
}

TEST(FieldFormsTest, CharacterFieldsPadAndTrim) {
  Bytes out;
  ASSERT_TRUE(encode_field(field('A', 5), HostValue::of_text("AB"), out));
  EXPECT_EQ(out, (Bytes{0xC1, 0xC2, 0x40, 0x40, 0x40}));
  EXPECT_EQ(decode_field(field('A', 5), out)->text, "AB");
  // Encoding appends, so the buffer is emptied first. Text that is too long is cut and still
  // counts as success, unlike a number that does not fit.
  out.clear();
  encode_field(field('A', 2), HostValue::of_text("ABCD"), out);
  EXPECT_EQ(out, (Bytes{0xC1, 0xC2}));
}

TEST(FieldFormsTest, DescriptorsNameKindAndDecimals) {
  // The first byte is the length less one, so 30 bytes show as 29; the low bits of the second
  // carry the decimals, as in 0xC0 + 2.
  EXPECT_EQ(field('A', 30).descriptor(), (std::array<std::uint8_t, 2>{29, 0x00}));
  EXPECT_EQ(field('N', 6, 0).descriptor(), (std::array<std::uint8_t, 2>{5, 0x80}));
  EXPECT_EQ(field('P', 5, 2).descriptor(), (std::array<std::uint8_t, 2>{4, 0xC2}));
  EXPECT_EQ(field('B', 4, 2).descriptor(), (std::array<std::uint8_t, 2>{3, 0xA2}));
}

TEST(StoredRecordTest, RoundTripKeepsTextAndExactNumbers) {
  std::vector<FieldDef> fields = {field('A', 20), field('P', 5, 2), field('B', 2), field('A', 4)};
  std::vector<HostValue> values = {HostValue::of_text("SAY \"HI\"\\\x01\xE9"), HostValue::of_number(number("-0.10")),
                                   HostValue::of_number(number("7")), HostValue::of_text("")};
  std::string stored = encode_stored_record(values);
  EXPECT_EQ(stored, "[\"SAY \\\"HI\\\"\\\\\\u0001\\u00e9\",-0.10,7,\"\"]");
  std::vector<HostValue> back;
  ASSERT_TRUE(decode_stored_record(stored, fields, back));
  ASSERT_EQ(back.size(), 4u);
  EXPECT_EQ(back[0].text, values[0].text);
  EXPECT_EQ(back[1].number.to_string(), "-0.10");
  EXPECT_EQ(back[2].number.to_string(), "7");
}

TEST(StoredRecordTest, RecordsEditedByHandAreReadLeniently) {
  std::vector<FieldDef> fields = {field('A', 10), field('N', 5, 2), field('N', 3)};
  std::vector<HostValue> values;
  // Missing values and null default; a number for a text and a numeric string are taken.
  ASSERT_TRUE(decode_stored_record(" [ 12 , \"3.5\" ] ", fields, values));
  EXPECT_EQ(values[0].text, "12");
  // The stored text's scale is kept, not the field's 2 decimals; encode_field rescales later.
  EXPECT_EQ(values[1].number.to_string(), "3.5");
  EXPECT_EQ(values[2].number.to_string(), "0");
  // Values beyond the three fields are ignored, whatever their kind.
  ASSERT_TRUE(decode_stored_record("[null,1,2,\"extra\",4]", fields, values));
  EXPECT_EQ(values[0].text, "");
  ASSERT_TRUE(decode_stored_record("[\"caf\xC3\xA9\"]", fields, values));  // UTF-8 typed in
  EXPECT_EQ(values[0].text, "caf\xE9");
  // Leniency ends at broken syntax, text after the closing bracket, unknown escapes, and values
  // such as true or a non-numeric string for a numeric field.
  for (const char* bad : {"", "[", "[1,]", "[\"abc]", "[\"A\",\"x\"]", "[true]", "[1] x", "{}", "[\"\\q\"]"}) {
    EXPECT_FALSE(decode_stored_record(bad, fields, values)) << bad;
  }
}

}  // namespace
}  // namespace hostsim
