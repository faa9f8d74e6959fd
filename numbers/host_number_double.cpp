// Host numeric fields to and from 8-byte doubles, MBF for the fixed length
// fields format and IEEE for the worksheet format. Both directions go
// through the same form, sign + 56-bit significand M (leading 1 at bit 55)
// + MBF exponent E, value = M * 2^(E - 184); scaling by 10^d is done on
// 128-bit integers, so it is exact before the one truncation or rounding.
#include <algorithm>
#include <array>

#include "numbers/host_number.h"
#include "numbers/host_number_codec.h"

namespace fvx {

namespace {

using host_number_detail::Magnitude;

constexpr int MBF_BIAS = 128;
constexpr int SIGNIFICAND_BITS = 56;                      // with the implied leading 1
constexpr int SCALE_EXPONENT = MBF_BIAS + SIGNIFICAND_BITS;  // value = M * 2^(E - 184)
constexpr std::uint64_t LEADING_BIT = std::uint64_t{1} << (SIGNIFICAND_BITS - 1);
constexpr int IEEE_FROM_MBF_EXPONENT = 894;               // 1023 - 129
constexpr int IEEE_FRACTION_BITS = 52;
constexpr int MANTISSA_SHIFT = SIGNIFICAND_BITS - 1 - IEEE_FRACTION_BITS;  // 3 bits lost to IEEE
// A value below 2^-50 (E <= 78) is written as zero.
constexpr int SMALLEST_EXPONENT = MBF_BIAS - 50 + 1;
// Reading: E - 129 below -64 is zero, 112 or more overflows.
constexpr int TINY_EXPONENT = -64;
constexpr int HUGE_EXPONENT = 112;
constexpr std::uint8_t ZONE_NEGATIVE = 0xD;
constexpr std::uint8_t SIGN_NEGATIVE = 0xD;
constexpr std::uint8_t SIGN_NEGATIVE_ALTERNATE = 0xB;
constexpr std::uint8_t EBCDIC_BLANK = 0x40;

struct Unpacked {
  bool negative = false;
  bool zero = true;
  int exponent = 0;            // MBF E
  std::uint64_t significand = 0;  // M, leading bit set when not zero
};

int bit_length(Magnitude value) {
  int bits = 0;
  while (value != 0) {
    ++bits;
    value >>= 1;
  }
  return bits;
}

// floor(n * 2^k / p), shifting right first when k is negative (floor of
// floor is floor, so the result is the same).
Magnitude scaled_quotient(Magnitude n, int k, Magnitude p) {
  return k >= 0 ? (n << k) / p : (n >> -k) / p;
}

// n / 10^d truncated to 56 significant bits.
Unpacked from_decimal(Magnitude n, unsigned decimals, bool negative) {
  Unpacked u;
  if (n == 0) return u;
  Magnitude p = host_number_detail::power_of_ten(decimals);
  int k = SIGNIFICAND_BITS - bit_length(n) + bit_length(p) - 1;
  Magnitude q = scaled_quotient(n, k, p);
  while (q >= (Magnitude{1} << SIGNIFICAND_BITS)) q = scaled_quotient(n, --k, p);
  while (q < Magnitude{LEADING_BIT}) q = scaled_quotient(n, ++k, p);
  u.exponent = SCALE_EXPONENT - k;
  if (u.exponent < SMALLEST_EXPONENT) return u;
  u.zero = false;
  u.negative = negative;
  u.significand = static_cast<std::uint64_t>(q);
  return u;
}

void store(const Unpacked& u, DoubleForm form, std::span<std::uint8_t, DOUBLE_BYTES> out) {
  std::array<std::uint8_t, DOUBLE_BYTES> bytes{};
  if (!u.zero) {
    std::uint64_t mantissa = u.significand & (LEADING_BIT - 1);
    std::uint64_t bits = 0;
    if (form == DoubleForm::Mbf) {
      bits = mantissa | (std::uint64_t{u.negative} << 55) |
             (static_cast<std::uint64_t>(u.exponent) << SIGNIFICAND_BITS);
    } else {
      bits = (mantissa >> MANTISSA_SHIFT) |
             (static_cast<std::uint64_t>(u.exponent + IEEE_FROM_MBF_EXPONENT) << IEEE_FRACTION_BITS) |
             (std::uint64_t{u.negative} << 63);
    }
    for (std::size_t i = 0; i < DOUBLE_BYTES; ++i) bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  }
  std::copy(bytes.begin(), bytes.end(), out.begin());
}

Unpacked load(std::span<const std::uint8_t, DOUBLE_BYTES> in, DoubleForm form) {
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < DOUBLE_BYTES; ++i) bits |= std::uint64_t{in[i]} << (8 * i);
  Unpacked u;
  if (form == DoubleForm::Mbf) {
    u.exponent = static_cast<int>(bits >> SIGNIFICAND_BITS);
    if (u.exponent == 0) return u;
    u.negative = (bits >> 55) & 1;
    u.significand = (bits & (LEADING_BIT - 1)) | LEADING_BIT;
  } else {
    // Zero sign-and-exponent bits are zero; so are -0 and the subnormals,
    // whose exponent lies far below anything a field can show.
    int ieee_exponent = static_cast<int>((bits >> IEEE_FRACTION_BITS) & 0x7FF);
    if (ieee_exponent == 0) return u;
    u.exponent = ieee_exponent - IEEE_FROM_MBF_EXPONENT;
    u.negative = bits >> 63;
    u.significand = ((bits & ((std::uint64_t{1} << IEEE_FRACTION_BITS) - 1)) << MANTISSA_SHIFT) | LEADING_BIT;
  }
  u.zero = false;
  return u;
}

// The field's digits as an integer, without validating them.
bool field_magnitude(std::span<const std::uint8_t> field, FieldDescriptor descriptor, Magnitude& value,
                     bool& negative) {
  std::size_t n = descriptor.length();
  value = 0;
  negative = false;
  switch (descriptor.kind()) {
    case FieldKind::Zoned: {
      for (std::size_t i = 0; i < n; ++i) value = value * 10 + (field[i] & 0x0F);
      std::uint8_t zone = field[n - 1] >> 4;
      negative = zone == ZONE_NEGATIVE || zone == SIGN_NEGATIVE_ALTERNATE;
      return true;
    }
    case FieldKind::Packed: {
      if (field[n - 1] == EBCDIC_BLANK) return true;  // a blank packed field is +0
      for (std::size_t i = 0; i < n; ++i) {
        value = value * 10 + (field[i] >> 4);
        if (i + 1 < n) value = value * 10 + (field[i] & 0x0F);
      }
      std::uint8_t sign = field[n - 1] & 0x0F;
      negative = sign == SIGN_NEGATIVE || sign == SIGN_NEGATIVE_ALTERNATE;
      return true;
    }
    case FieldKind::Binary: {
      std::int64_t v = host_number_detail::decode_binary(field, n);
      negative = v < 0;
      value = negative ? ~static_cast<std::uint64_t>(v) + 1 : static_cast<std::uint64_t>(v);
      return true;
    }
    default: return false;
  }
}

}  // namespace

bool host_number_to_double(std::span<const std::uint8_t> field, FieldDescriptor descriptor,
                           DoubleForm form, std::span<std::uint8_t, DOUBLE_BYTES> number) {
  Magnitude value = 0;
  bool negative = false;
  if (!host_number_detail::convertible(descriptor, field.size()) ||
      !field_magnitude(field, descriptor, value, negative)) {
    store(Unpacked{}, form, number);
    return false;
  }
  store(from_decimal(value, descriptor.decimals(), negative), form, number);
  return true;
}

std::size_t double_to_host_number(std::span<const std::uint8_t, DOUBLE_BYTES> number,
                                  DoubleForm form, FieldDescriptor descriptor,
                                  std::span<std::uint8_t> field) {
  if (!host_number_detail::convertible(descriptor, field.size())) return 0;
  Unpacked u = load(number, form);
  Magnitude result = 0;
  bool negative = false;
  if (!u.zero && u.exponent - (MBF_BIAS + 1) >= TINY_EXPONENT) {
    if (u.exponent - (MBF_BIAS + 1) >= HUGE_EXPONENT) return 0;
    Magnitude product = Magnitude{u.significand} * host_number_detail::power_of_ten(descriptor.decimals());
    int shift = u.exponent - SCALE_EXPONENT;
    if (shift >= 0) {
      if (bit_length(product) + shift > 127) return 0;
      result = product << shift;
    } else {
      int k = -shift;
      result = (product >> k) + ((product >> (k - 1)) & 1);  // half up on the first bit dropped
    }
    negative = u.negative;
  }
  if (!host_number_detail::encode_host_number(result, negative, descriptor, field, SIGN_NEGATIVE_ALTERNATE)) {
    return 0;
  }
  return descriptor.length();
}

}  // namespace fvx
