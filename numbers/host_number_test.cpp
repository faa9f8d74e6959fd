// The numeric conversions: host fields to text and back, to MBF and IEEE
// doubles and back, their worked examples and their edges.
#include "numbers/host_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace fvx {
namespace {

// The helpers ieee_bytes and ieee_value copy a double's storage as it stands, while the
// conversions are expected to take and give its bytes least significant first. On a big-endian
// machine the two orders would differ and the expectations would be wrong, so such a build stops
// here.
static_assert(std::endian::native == std::endian::little, "the tests build IEEE bytes by memcpy");

using Bytes = std::vector<std::uint8_t>;

// A zoned field holds one digit per byte, so n is both the length in bytes and the number of
// digits. The d decimals are part of these digits: zoned(4, 2) over the digits 1234 is 12.34.
FieldDescriptor zoned(std::size_t n, unsigned d = 0) { return FieldDescriptor::make(n, FIELD_ZONED, d); }
// Here n counts bytes, not digits: two digits go into each byte except the last, whose low nibble
// is the sign. A field of n bytes thus holds 2n - 1 digits, five for packed(3).
FieldDescriptor packed(std::size_t n, unsigned d = 0) { return FieldDescriptor::make(n, FIELD_PACKED, d); }
// Binary fields are two's complement with the most significant byte first. Decimals only scale the
// integer: the bytes 00 05 with d = 2 stand for 0.05.
FieldDescriptor binary(std::size_t n, unsigned d = 0) { return FieldDescriptor::make(n, FIELD_BINARY, d); }

// The defaults give a decimal point, a thousands separator and no sign column. A point of 0 means
// that there is no decimal point character, which changes both directions: none is written, and a
// text's digits are read as already carrying the field's decimals.
NumericOptions options(bool leading, bool trailing, char point = '.', char separator = ',',
                       bool sign_column = false) {
  NumericOptions o;
  o.leading_zeros = leading;
  o.trailing_zeros = trailing;
  o.decimal_point = point;
  o.thousands_separator = separator;
  o.sign_column = sign_column;
  return o;
}

// "" stands for "not a valid number".
std::string to_text(const Bytes& field, FieldDescriptor d, const NumericOptions& o) {
  // The buffer starts out unfilled and the conversion adds no terminator, so the string has to be
  // built from the returned length. A return of 0 gives the empty string that the tables expect
  // for a refused field.
  char text[HOST_NUMBER_TEXT_MAX];
  std::size_t n = host_number_to_text(field, text, d, o);
  return std::string(text, n);
}

// An empty result stands for "does not convert".
Bytes to_host(std::string_view text, FieldDescriptor d, const NumericOptions& o = NumericOptions{}) {
  // The fill makes untouched bytes visible. Zone 0xE is neither the 0xF nor the 0xD expected in
  // zoned results, so a byte that the conversion forgot cannot pass for a digit.
  Bytes field(d.length(), 0xEE);
  std::size_t n = text_to_host_number(text, field, d, o);
  // Failure is judged by the return value alone, and then the whole field must still hold its
  // fill. A conversion that wrote some digits before it found the overflow would be caught here,
  // for each failing row of the tables.
  if (n == 0) {
    EXPECT_EQ(field, Bytes(d.length(), 0xEE)) << "a failed conversion changed the field";
    return {};
  }
  EXPECT_EQ(n, d.length());
  return field;
}

// Builds the expected zoned field from its digits, with the sign in the zone of the last byte:
// "123" with 0xD0 becomes F1 F2 D3. The text must hold at least one digit, as b.back() has no
// meaning on an empty vector.
Bytes zoned_digits(const std::string& digits, std::uint8_t last_zone = 0xF0) {
  Bytes b;
  for (char c : digits) b.push_back(static_cast<std::uint8_t>(0xF0 | (c - '0')));
  // The mask keeps the digit and drops the 0xF zone set by the loop. Without it, OR-ing 0xD0 onto
  // 0xF3 would leave 0xF3 and the sign would be lost.
  b.back() = static_cast<std::uint8_t>(last_zone | (b.back() & 0x0F));
  return b;
}

// Copying the bytes keeps the exact bit pattern, so -0.0, infinities and NaN reach the conversion
// unchanged.
Bytes ieee_bytes(double value) {
  Bytes b(8);
  std::memcpy(b.data(), &value, 8);
  return b;
}

double ieee_value(const Bytes& b) {
  double value;
  std::memcpy(&value, b.data(), 8);
  return value;
}

// This direction reports no failure that the helper could pass on: fields that are not numeric are
// expected to come out as eight zero bytes. The 0xEE fill tells such a written zero from an output
// that was not written at all.
Bytes to_double(const Bytes& field, FieldDescriptor d, DoubleForm form) {
  Bytes out(8, 0xEE);
  host_number_to_double(field, d, form, std::span<std::uint8_t, 8>(out.data(), 8));
  return out;
}

// Unlike to_host, this helper does not look at the field after a failure. That the field stays
// unchanged is checked on its own in OverflowLeavesTheFieldAlone.
Bytes from_double(const Bytes& number, FieldDescriptor d, DoubleForm form) {
  Bytes field(d.length(), 0xEE);
  std::size_t n = double_to_host_number(std::span<const std::uint8_t, 8>(number.data(), 8), form, d, field);
  if (n == 0) return {};
  EXPECT_EQ(n, d.length());
  return field;
}

// As many digits as the widest zoned or packed field holds, and far more than 64 bits can carry.
// The digits run in sequence, so one that is lost or moved shows up in the comparison.
const std::string DIGITS_31 = "1234567890123456789012345678901";

// Take 01 23 4D with two decimals: the nibbles give the digits 01234 and the sign D. With leading
// zeros kept, the point goes before the last two digits, giving "-012.34". Without them, zeros are
// dropped only while more than d + 1 = 3 digits remain, giving "-12.34". Trailing zeros go first
// and lower the number of decimals with them, so 12.00 ends with no decimals and therefore no
// point.
TEST(HostNumberToText, ExamplesAndEdges) {
  const struct {
    Bytes field;
    FieldDescriptor d;
    NumericOptions o;
    std::string text;
  } cases[] = {
      // The worked examples.
      {{0x01, 0x23, 0x4D}, packed(3, 2), options(true, true), "-012.34"},
      {{0x01, 0x23, 0x4D}, packed(3, 2), options(false, true), "-12.34"},
      {{0xF1, 0xF2, 0xF0, 0xC0}, zoned(4, 2), options(true, true), "12.00"},
      {{0xF1, 0xF2, 0xF0, 0xC0}, zoned(4, 2), options(true, false), "12"},
      {{0xF0, 0xF0, 0xF0}, zoned(3, 2), options(true, true), "0.00"},
      {{0xF0, 0xF0, 0xF0}, zoned(3, 2), options(true, false), "0"},
      // Zero suppression keeps d + 1 digits and only drops zeros.
      {{0xF0, 0xF0, 0xF0}, zoned(3, 2), options(false, true), "0.00"},
      {{0xF0, 0xF1, 0xF0}, zoned(3, 2), options(false, false), "0.1"},
      {{0xF0, 0xF1, 0xD0}, zoned(3, 2), options(false, false), "-0.1"},
      {{0xF0, 0xF0, 0xD0}, zoned(3, 2), options(false, true), "0.00"},  // -0 prints without sign
      // Binary: two's complement, no digit count, padded to d + 1 digits.
      {{0xFF, 0xFE}, binary(2), options(true, true), "-2"},
      {{0x80, 0x00}, binary(2), options(true, true), "-32768"},
      {{0x00, 0x05}, binary(2, 2), options(false, true), "0.05"},
      {{0x7F}, binary(1), options(true, true), "127"},
      {{0x80, 0, 0, 0, 0, 0, 0, 0}, binary(8), options(true, true), "-9223372036854775808"},
      // The sign column of the fixed-width text formats.
      {zoned_digits("123", 0xD0), zoned(3, 1), options(true, true, '.', ',', true), "-12.3"},
      {zoned_digits("015"), zoned(3, 1), options(true, true, '.', ',', true), " 01.5"},
      // Other decimal characters; none at all.
      {zoned_digits("1234"), zoned(4, 2), options(true, true, ','), "12,34"},
      {zoned_digits("1234"), zoned(4, 2), options(true, true, 0), "1234"},
      // 31 digits, zoned and packed, both signs.
      {zoned_digits(DIGITS_31, 0xD0), zoned(31, 5), options(true, true),
       "-12345678901234567890123456.78901"},
      {{0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34, 0x56, 0x78, 0x90, 0x1F},
       packed(16), options(true, true), DIGITS_31},
      // A zone of 0xC on the last byte is positive.
      {{0xF4, 0xC2}, zoned(2), options(true, true), "42"},
      // The host's other negative packed sign.
      {{0x00, 0x5B}, packed(2), options(false, true), "-5"},
      {{0x12, 0x3C}, packed(2), options(false, true), "123"},
      {{0x12, 0x3A}, packed(2), options(false, true), "123"},
      // Not numbers: blanks, bad nibbles, a packed field ending in a blank,
      // a sign zone anywhere but last, no numeric kind, too wide a field.
      {{0xF1, 0x40, 0xF2}, zoned(3), options(true, true), ""},
      {{0x40, 0xF1, 0xF2}, zoned(3), options(true, true), ""},
      {{0xF1, 0xFA}, zoned(2), options(true, true), ""},
      {{0xD1, 0xF2}, zoned(2), options(true, true), ""},
      {{0xF1, 0xB2}, zoned(2), options(true, true), ""},
      {{0x12, 0x40}, packed(2), options(true, true), ""},
      {{0x12, 0x35}, packed(2), options(true, true), ""},
      {{0x1A, 0x3F}, packed(2), options(true, true), ""},
      {{0xA1, 0x3F}, packed(2), options(true, true), ""},
      {{0xF1}, FieldDescriptor{0, 0x90}, options(true, true), ""},
      {{0xF1}, FieldDescriptor{0, 0x00}, options(true, true), ""},
      {zoned_digits(DIGITS_31 + "2"), zoned(32), options(true, true), ""},
      {Bytes(17, 0x00), packed(17), options(true, true), ""},
      {Bytes(9, 0x00), binary(9), options(true, true), ""},
  };
  for (const auto& c : cases) {
    // The message prints the descriptor because many rows share the same field bytes or the same
    // empty result. EXPECT rather than ASSERT lets the remaining rows run after a mismatch.
    EXPECT_EQ(to_text(c.field, c.d, c.o), c.text) << "descriptor " << std::hex << c.d.word();
  }
}

TEST(HostNumberToText, RefusesFieldsShorterThanTheirDescriptorAndSmallBuffers) {
  Bytes field = zoned_digits("1234");
  char text[HOST_NUMBER_TEXT_MAX];
  // Only three of the four bytes that the descriptor calls for are there. The length has to be
  // checked before decoding, or the last digit would be read from beyond the span.
  EXPECT_EQ(host_number_to_text(std::span(field).first(3), text, zoned(4), options(true, true)), 0u);
  // The four digits need four characters, and the length is compared with the buffer before
  // anything is copied. The next check gives exactly four and succeeds, which shows that no room
  // for a terminator is needed.
  EXPECT_EQ(host_number_to_text(field, std::span(text, 3), zoned(4), options(true, true)), 0u);
  EXPECT_EQ(host_number_to_text(field, std::span(text, 4), zoned(4), options(true, true)), 4u);
}

// Take "1,234.5" into packed(4, 2): the scan from the right finds three digits between the point
// and the comma, so the grouping holds. The digits gather to 12345, one missing decimal is added
// as a zero, and 123450 is stored as 01 23 45 0F. A negative text that rounds to zero keeps its
// sign in zoned and packed fields, as in "-0.001", while two's complement has no such zero.
TEST(TextToHostNumber, ExamplesAndEdges) {
  // Only the decimal point and the separator matter when a text is read. The two zero flags affect
  // just the way back to text, so the same values serve all rows here.
  const NumericOptions us = options(false, true, '.', ',');
  const NumericOptions european = options(false, true, ',', '.');
  const struct {
    // A std::string rather than a character pointer, as one row holds a null character after its
    // digit. Through a pointer the text would end at the null and "1" would convert.
    std::string text;
    FieldDescriptor d;
    NumericOptions o;
    Bytes field;  // empty: does not convert
  } cases[] = {
      // The worked examples.
      {"1,234.5", packed(4, 2), us, {0x01, 0x23, 0x45, 0x0F}},
      {"-7", zoned(3), us, {0xF0, 0xF0, 0xD7}},
      {"12.345", zoned(4, 2), us, {0xF1, 0xF2, 0xF3, 0xF5}},
      {"12.344", zoned(4, 2), us, {0xF1, 0xF2, 0xF3, 0xF4}},
      {"-0.001", zoned(3, 2), us, {0xF0, 0xF0, 0xD0}},
      {"1,234", zoned(4), us, {0xF1, 0xF2, 0xF3, 0xF4}},
      {"12,34", zoned(4), us, {}},
      {"12,34", packed(8, 2), us, {}},
      // Swapped decimal characters.
      {"1.234,56", packed(4, 2), european, {0x01, 0x23, 0x45, 0x6F}},
      {"1,234.56", packed(4, 2), european, {}},
      // Rounding half up on the most significant dropped digit.
      {"12.3449", zoned(4, 2), us, zoned_digits("1234")},
      {"12.3450", zoned(4, 2), us, zoned_digits("1235")},
      {"9.995", zoned(4, 2), us, zoned_digits("1000")},
      {"99.995", zoned(4, 2), us, {}},  // rounds to 100.00: one digit too many
      // Fewer decimals than the field: scaled up.
      {"3", zoned(3, 2), us, zoned_digits("300")},
      {".5", zoned(2, 1), us, zoned_digits("05")},
      {"3.", zoned(2, 1), us, zoned_digits("30")},
      // Sign first or last; empty texts.
      {"5-", zoned(2), us, {0xF0, 0xD5}},
      {"", zoned(2), us, {0xF0, 0xF0}},
      {"-", packed(1), us, {0x0D}},
      {"--5", zoned(2), us, {}},
      {"-5-", zoned(2), us, {}},
      // Anything else is not a number.
      {" 12", zoned(3), us, {}},
      {"12 ", zoned(3), us, {}},
      {"1 2", zoned(3), us, {}},
      {"+12", zoned(3), us, {}},
      {"1.2.3", zoned(3, 2), us, {}},
      {"1.234,5", zoned(6, 1), us, {}},  // separator in the fraction
      {",123", zoned(3), us, zoned_digits("123")},
      {"1,23,456", zoned(6), us, {}},
      {"1234,567", zoned(7), us, zoned_digits("1234567")},
      {"1,.5", zoned(3, 1), us, {}},
      {"12a", zoned(3), us, {}},
      {std::string("1\0", 2), zoned(3), us, {}},
      {"1.5", zoned(3, 1), options(false, true, 0, ','), {}},
      // Without a decimal point character the digits carry the decimals.
      {"015", zoned(3, 1), options(false, true, 0, ','), zoned_digits("015")},
      {"-1,234", packed(3, 2), options(false, true, 0, ','), {0x01, 0x23, 0x4D}},
      // What the field cannot hold.
      {"100000", zoned(5), us, {}},
      {"99999", zoned(5), us, zoned_digits("99999")},
      {"32767", binary(2), us, {0x7F, 0xFF}},
      {"-32768", binary(2), us, {0x80, 0x00}},
      {"32768", binary(2), us, {}},
      {"-32769", binary(2), us, {}},
      {"-2", binary(2), us, {0xFF, 0xFE}},
      {"-0", binary(2), us, {0x00, 0x00}},
      {"1.27", binary(1, 2), us, {0x7F}},
      {"9223372036854775807", binary(8), us, {0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"-9223372036854775808", binary(8), us, {0x80, 0, 0, 0, 0, 0, 0, 0}},
      {"9223372036854775808", binary(8), us, {}},
      {"5", FieldDescriptor{0, 0x90}, us, {}},
      {"5", FieldDescriptor{0, 0x00}, us, {}},
      // 31 digits in and out exactly; 32 do not fit.
      {DIGITS_31, zoned(31), us, zoned_digits(DIGITS_31)},
      {"-" + DIGITS_31.substr(0, 26) + "." + DIGITS_31.substr(26), packed(16, 5), us,
       {0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34, 0x56, 0x78, 0x90, 0x1D}},
      {DIGITS_31 + "2", zoned(31), us, {}},
      {std::string(200, '9'), zoned(31), us, {}},
      {std::string(200, '0') + "42", zoned(2), us, zoned_digits("42")},
      {"0." + std::string(200, '0') + "9", zoned(2, 1), us, zoned_digits("00")},
  };
  for (const auto& c : cases) {
    // The quotes in the message make blanks at either end of a text visible, which is just what
    // some of the refused rows are about.
    EXPECT_EQ(to_host(c.text, c.d, c.o), c.field) << '"' << c.text << '"';
  }
}

// The lengths cross two boundaries in the text code. Zoned digits are decoded in blocks of eight
// before the last byte, so the lengths cover none to three blocks with every size of remainder,
// and from the 20th digit on the value is gathered in 128 bits instead of 64.
TEST(TextToHostNumber, EveryDigitCountFromOneToThirtyOneRoundTripsThroughText) {
  const NumericOptions o = options(true, true);
  for (std::size_t n = 1; n <= MAX_NUMBER_DIGITS; ++n) {
    // Each prefix starts with 9, so the value has exactly n significant digits and fills the zoned
    // field without padding.
    std::string digits = std::string("9876543210987654321098765432109").substr(0, n);
    for (const char* sign : {"", "-"}) {
      std::string text = sign + digits;
      Bytes field = to_host(text, zoned(n), o);
      EXPECT_EQ(to_text(field, zoned(n), o), text);
      // A packed field always holds an odd number of digits. An even n would come back with a zero
      // in front, as the options keep leading zeros, and would not match its text. For n = 3 the
      // field takes (3 + 1) / 2 = 2 bytes.
      if (n % 2 == 1) {
        FieldDescriptor p = packed((n + 1) / 2);
        EXPECT_EQ(to_text(to_host(text, p, o), p, o), text);
      }
    }
  }
}

// The expected bytes follow from writing the value as 1.f times a power of two. The last byte is
// 0x81 plus that power, and the byte before it has the sign in its top bit and the first seven
// bits of f below it; the leading one is not stored. So 10 = 1.25 * 2^3 gives 0x81 + 3 = 0x84 and
// 0x20, and -10 sets the sign bit to make 0xA0.
TEST(HostNumberToDouble, ExactValuesInMbf) {
  const struct {
    Bytes field;
    FieldDescriptor d;
    Bytes mbf;
  } cases[] = {
      {zoned_digits("1"), zoned(1), {0, 0, 0, 0, 0, 0, 0x00, 0x81}},
      {zoned_digits("1", 0xD0), zoned(1), {0, 0, 0, 0, 0, 0, 0x80, 0x81}},
      {zoned_digits("5"), zoned(1, 1), {0, 0, 0, 0, 0, 0, 0x00, 0x80}},                 // 0.5
      {{0xFF, 0xFE}, binary(2), {0, 0, 0, 0, 0, 0, 0x80, 0x82}},                       // -2
      {{0x80, 0x00}, binary(2), {0, 0, 0, 0, 0, 0, 0x80, 0x90}},                       // -32768
      {{0x01, 0x0F}, packed(2), {0, 0, 0, 0, 0, 0, 0x20, 0x84}},                       // 10
      {{0x01, 0x0B}, packed(2), {0, 0, 0, 0, 0, 0, 0xA0, 0x84}},                       // sign B: -10
      {{0x40, 0xF1}, zoned(2), {0, 0, 0, 0, 0, 0, 0x00, 0x81}},                        // blank counts 0
      {{0xF0, 0xF0, 0xD0}, zoned(3), Bytes(8, 0)},                                     // zero, never -0
      {{0x12, 0x40}, packed(2), Bytes(8, 0)},                                          // blank packed: +0
      {{0xF1}, FieldDescriptor{0, 0x00}, Bytes(8, 0)},                                 // not numeric
      {Bytes(9, 0), binary(9), Bytes(8, 0)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(to_double(c.field, c.d, DoubleForm::Mbf), c.mbf) << "descriptor " << std::hex << c.d.word();
  }
}

// No expected bytes are listed; each result is instead bracketed against the exact decimal value.
// In the last row the nibble 0xA counts as ten in the tens place, so 10 * 10 + 1 = 101, although
// host_number_to_text refuses such a field.
TEST(HostNumberToDouble, IeeeIsTheTruncatedValue) {
  const struct {
    Bytes field;
    FieldDescriptor d;
    long double exact;
  } cases[] = {
      {zoned_digits("1234", 0xD0), zoned(4, 2), -12.34L},
      {{0x01, 0x23, 0x4F}, packed(3, 3), 1.234L},
      {{0x00, 0x00, 0x30, 0x39}, binary(4, 4), 1.2345L},
      {zoned_digits("1"), zoned(1), 1.0L},
      {zoned_digits("999999999999999"), zoned(15, 15), 0.999999999999999L},
      {zoned_digits("0000000000000001"), zoned(16, 15), 1e-15L},
      {zoned_digits(DIGITS_31), zoned(31), 1234567890123456789012345678901.0L},
      {{0x4A, 0xF1}, zoned(2), 101.0L},  // an unvalidated nibble counts with its value
  };
  for (const auto& c : cases) {
    double value = ieee_value(to_double(c.field, c.d, DoubleForm::Ieee));
    long double magnitude = std::fabs(c.exact);
    // Truncated: at or just below the exact value, never above it.
    EXPECT_LE(std::fabs(static_cast<long double>(value)), magnitude * (1 + 1e-18L));
    // The next double away from zero must already lie above the exact magnitude. Together with the
    // check before it, this leaves only the truncated value. The slack of 1e-18 allows for
    // rounding in the long double arithmetic and is far smaller than the relative step between
    // doubles, about 1e-16 to 2e-16.
    EXPECT_GT(std::fabs(static_cast<long double>(std::nextafter(value, value < 0 ? -INFINITY : INFINITY))),
              magnitude * (1 - 1e-18L));
    EXPECT_EQ(std::signbit(value), c.exact < 0);
  }
  // Comparing bytes rather than values proves a positive zero, since -0.0 == 0.0 would hold as
  // well.
  EXPECT_EQ(to_double({0xF0}, zoned(1), DoubleForm::Ieee), Bytes(8, 0));
}

TEST(HostNumberToDouble, MbfKeepsThreeBitsMoreThanIeee) {
  // 0.1 has an endless binary fraction; MBF carries 55 bits after the
  // leading one, IEEE those bits cut to 52.
  Bytes mbf = to_double(zoned_digits("1"), zoned(1, 1), DoubleForm::Mbf);
  Bytes ieee = to_double(zoned_digits("1"), zoned(1, 1), DoubleForm::Ieee);
  // 0.1 is 1.6 * 2^-4, so the last byte is 0x81 - 4 = 0x7D and the fraction .6 repeats the bits
  // 1001. The bits cut off begin with a one, so rounding instead of truncating would end in 0xCD
  // at the lowest byte.
  EXPECT_EQ(mbf, (Bytes{0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0x4C, 0x7D}));
  double truncated_tenth = std::nextafter(0.1, 0.0);  // 0.1 rounds up in IEEE; truncation is one below
  EXPECT_EQ(ieee_value(ieee), truncated_tenth);
}

// The number is scaled by the field's decimals and then rounded half up on its magnitude. The
// double for -12.345 becomes a little over 1234.5 hundredths and so 1235, stored as 01 23 5B. The
// packed sign is 0xB here, while text_to_host_number writes 0xD; both are read back as negative.
TEST(DoubleToHostNumber, FromMbfAndIeee) {
  const Bytes one_mbf{0, 0, 0, 0, 0, 0, 0x00, 0x81};
  const Bytes minus_two_mbf{0, 0, 0, 0, 0, 0, 0x80, 0x82};
  const struct {
    Bytes number;
    DoubleForm form;
    FieldDescriptor d;
    Bytes field;  // empty: overflow
  } cases[] = {
      {one_mbf, DoubleForm::Mbf, zoned(3), zoned_digits("001")},
      {one_mbf, DoubleForm::Mbf, zoned(3, 2), zoned_digits("100")},
      {minus_two_mbf, DoubleForm::Mbf, binary(2), {0xFF, 0xFE}},
      {minus_two_mbf, DoubleForm::Mbf, packed(2), {0x00, 0x2B}},  // negative packed sign is 0xB
      {minus_two_mbf, DoubleForm::Mbf, zoned(2), {0xF0, 0xD2}},
      {{0, 0, 0, 0, 0, 0, 0x80, 0x00}, DoubleForm::Mbf, zoned(2), zoned_digits("00")},  // E = 0 is zero
      {ieee_bytes(12.34), DoubleForm::Ieee, zoned(4, 2), zoned_digits("1234")},
      {ieee_bytes(-12.345), DoubleForm::Ieee, packed(3, 2), {0x01, 0x23, 0x5B}},  // -12.3450000000000006
      {ieee_bytes(2.5), DoubleForm::Ieee, zoned(1), zoned_digits("3")},  // half up on the first dropped bit
      {ieee_bytes(-2.5), DoubleForm::Ieee, zoned(1), {0xD3}},
      {ieee_bytes(2.4999), DoubleForm::Ieee, zoned(1), zoned_digits("2")},
      {ieee_bytes(0.0), DoubleForm::Ieee, zoned(2), zoned_digits("00")},
      {ieee_bytes(-0.0), DoubleForm::Ieee, zoned(2), zoned_digits("00")},
      {ieee_bytes(5e-324), DoubleForm::Ieee, zoned(2), zoned_digits("00")},
      {ieee_bytes(1e-25), DoubleForm::Ieee, zoned(2, 2), zoned_digits("00")},  // 2^-84: below 2^-64
      {ieee_bytes(99999.0), DoubleForm::Ieee, zoned(5), zoned_digits("99999")},
      {ieee_bytes(100000.0), DoubleForm::Ieee, zoned(5), {}},
      {ieee_bytes(32767.0), DoubleForm::Ieee, binary(2), {0x7F, 0xFF}},
      {ieee_bytes(32768.0), DoubleForm::Ieee, binary(2), {}},
      {ieee_bytes(-32768.0), DoubleForm::Ieee, binary(2), {0x80, 0x00}},
      {ieee_bytes(-9223372036854775808.0), DoubleForm::Ieee, binary(8), {0x80, 0, 0, 0, 0, 0, 0, 0}},
      {ieee_bytes(9223372036854775808.0), DoubleForm::Ieee, binary(8), {}},
      {ieee_bytes(1e30), DoubleForm::Ieee, zoned(31), zoned_digits("1000000000000000019884624838656")},
      {ieee_bytes(1e34), DoubleForm::Ieee, zoned(31), {}},  // 2^112 and more: overflow
      {ieee_bytes(INFINITY), DoubleForm::Ieee, zoned(5), {}},
      {ieee_bytes(-INFINITY), DoubleForm::Ieee, zoned(5), {}},
      {ieee_bytes(NAN), DoubleForm::Ieee, zoned(5), {}},
      {ieee_bytes(1.0), DoubleForm::Ieee, FieldDescriptor{0, 0x00}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(from_double(c.number, c.d, c.form), c.field)
        << (c.form == DoubleForm::Ieee ? ieee_value(c.number) : 0.0) << " descriptor " << std::hex << c.d.word();
  }
}

TEST(DoubleToHostNumber, OverflowLeavesTheFieldAlone) {
  // The call is made directly, as from_double would hide the field after a failure. The old
  // content differs from 23456, which is what storing 123456 without its top digit would leave.
  Bytes field = zoned_digits("12345");
  Bytes big = ieee_bytes(123456.0);
  EXPECT_EQ(double_to_host_number(std::span<const std::uint8_t, 8>(big.data(), 8), DoubleForm::Ieee, zoned(5), field), 0u);
  EXPECT_EQ(field, zoned_digits("12345"));
}

// Going to a double truncates and coming back rounds half up, so a value survives as long as the
// loss stays below half a unit of its last digit. For 15 digits in IEEE form the loss is at most
// about 10^15 * 2^-52, or 0.22 units.
TEST(DoubleRoundTrip, HostFieldThroughMbfAndIeeeComesBackUnchanged) {
  // MBF holds 56 significant bits and IEEE 53 (truncated to 52 + 1): every
  // value of up to 15 digits survives both, with any decimals.
  const struct {
    std::string digits;
    FieldDescriptor z;
  } cases[] = {
      {"0", zoned(1)},         {"7", zoned(1, 1)},        {"1234", zoned(4, 2)},
      {"999999999999999", zoned(15)}, {"999999999999999", zoned(15, 15)}, {"123456789012345", zoned(15, 7)},
      {"100000000000001", zoned(15, 3)}, {"000000000000001", zoned(15, 15)}, {"5000000000000005", zoned(16, 9)},
  };
  for (const auto& c : cases) {
    for (std::uint8_t zone : {std::uint8_t{0xF0}, std::uint8_t{0xD0}}) {
      Bytes field = zoned_digits(c.digits, zone);
      bool all_zero = c.digits.find_first_not_of('0') == std::string::npos;
      // The sign of a zero is lost on the way into the double, so even a field that started with
      // zone 0xD is expected back with 0xF.
      Bytes expected = all_zero ? zoned_digits(c.digits) : field;  // zero comes back positive
      for (DoubleForm form : {DoubleForm::Mbf, DoubleForm::Ieee}) {
        // With 16 digits the loss can pass half a unit: 5000000000000005 * 2^-52 is about 1.1. MBF
        // has three bits more and stays near 0.14, so the row is tried in that form only.
        if (form == DoubleForm::Ieee && c.digits.size() > 15) continue;
        EXPECT_EQ(from_double(to_double(field, c.z, form), c.z, form), expected)
            << c.digits << (form == DoubleForm::Mbf ? " MBF" : " IEEE");
      }
    }
  }
  // Binary fields of every length, at their extremes.
  for (std::size_t n = 1; n <= MAX_BINARY_BYTES; ++n) {
    // These become the largest and the smallest value of n bytes, 7F FF... and 80 00..., or 32767
    // and -32768 for n = 2. The first needs the most significant bits, and the second has no
    // positive counterpart of the same length.
    Bytes most(n, 0xFF), least(n, 0x00);
    most[0] = 0x7F;
    least[0] = 0x80;
    for (const Bytes& field : {most, least}) {
      if (n > 6) continue;  // 2^55 and beyond lose low bits in MBF
      // Up to six bytes a magnitude needs at most 47 significant bits, or is the single bit 2^47.
      // Both fit into the 56 bits of MBF, so nothing is cut and the bytes must match exactly.
      EXPECT_EQ(from_double(to_double(field, binary(n), DoubleForm::Mbf), binary(n), DoubleForm::Mbf), field);
    }
  }
}

}  // namespace
}  // namespace fvx
