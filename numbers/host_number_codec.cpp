// Encoding a sign and a magnitude into zoned, packed and binary host fields.
#include "numbers/host_number_codec.h"

#include <algorithm>
#include <array>

#include "numbers/host_number.h"

namespace fvx::host_number_detail {

namespace {

constexpr std::uint8_t ZONE_DIGIT = 0xF0;
constexpr std::uint8_t ZONE_NEGATIVE = 0xD0;
constexpr std::uint8_t SIGN_POSITIVE = 0x0F;

// 39 entries are as many as the type can hold: 10^38 is below 2^128, about 3.4 * 10^38, and 10^39
// is not.
constexpr std::array<Magnitude, 39> make_powers() {
  std::array<Magnitude, 39> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}
constexpr auto POWERS_OF_TEN = make_powers();

// The digit loops run in 64 bits whenever the value allows: 128-bit
// division is a library call per digit.
template <typename Value>
bool encode_zoned(Value m, bool negative, std::span<std::uint8_t> out) {
  // Digits are written from the last byte backwards, which pads with leading zeros: -45 in three
  // bytes becomes F0 F4 D5.
  for (std::size_t i = out.size(); i-- > 0;) {
    out[i] = static_cast<std::uint8_t>(ZONE_DIGIT | static_cast<unsigned>(m % 10));
    m /= 10;
  }
  // Digits left over mean overflow: 123 in two bytes writes F2 F3 and leaves 1. `out` has been
  // overwritten by then, so callers pass a scratch buffer.
  if (m != 0) return false;
  if (negative) out.back() = static_cast<std::uint8_t>(ZONE_NEGATIVE | (out.back() & 0x0F));
  return true;
}

// The last byte holds one digit and the sign, the others two digits each: -123 in two bytes with
// sign 0xB becomes 12 3B. `out` must have at least one byte.
template <typename Value>
bool encode_packed(Value m, bool negative, std::span<std::uint8_t> out, std::uint8_t negative_sign) {
  std::size_t last = out.size() - 1;
  out[last] = static_cast<std::uint8_t>((static_cast<unsigned>(m % 10) << 4) |
                                        (negative ? negative_sign : SIGN_POSITIVE));
  m /= 10;
  for (std::size_t i = last; i-- > 0;) {
    unsigned low = static_cast<unsigned>(m % 10);
    m /= 10;
    unsigned high = static_cast<unsigned>(m % 10);
    m /= 10;
    out[i] = static_cast<std::uint8_t>((high << 4) | low);
  }
  return m == 0;
}

bool fits_64_bits(Magnitude m) { return (m >> 64) == 0; }

bool encode_binary(Magnitude m, bool negative, std::span<std::uint8_t> out) {
  unsigned bits = static_cast<unsigned>(out.size()) * 8;
  // One byte gives a limit of 128, so -128 is accepted and +128 refused.
  Magnitude limit = Magnitude{1} << (bits - 1);  // |most negative|; most positive is limit - 1
  if (negative ? m > limit : m >= limit) return false;
  // The range check must come first: it caps m at 2^63, so this cast loses nothing.
  std::uint64_t value = static_cast<std::uint64_t>(m);
  if (negative) value = ~value + 1;
  for (std::size_t i = out.size(); i-- > 0;) {
    out[i] = static_cast<std::uint8_t>(value & 0xFF);
    value >>= 8;
  }
  return true;
}

}  // namespace

// The exponent is not checked; above 38 it reads past the table.
Magnitude power_of_ten(unsigned exponent) { return POWERS_OF_TEN[exponent]; }

bool encode_host_number(Magnitude magnitude, bool negative, FieldDescriptor descriptor,
                        std::span<std::uint8_t> field, std::uint8_t packed_negative_sign) {
  // This also bounds the length to 31 or less, which the scratch span below depends on.
  if (!convertible(descriptor, field.size())) return false;
  // Encoding into scratch keeps a failed attempt from altering the caller's field.
  std::array<std::uint8_t, MAX_NUMBER_DIGITS> scratch{};
  std::span<std::uint8_t> out(scratch.data(), descriptor.length());
  bool fits = false;
  switch (descriptor.kind()) {
    case FieldKind::Zoned:
      fits = fits_64_bits(magnitude) ? encode_zoned(static_cast<std::uint64_t>(magnitude), negative, out)
                                     : encode_zoned(magnitude, negative, out);
      break;
    case FieldKind::Packed:
      fits = fits_64_bits(magnitude)
                 ? encode_packed(static_cast<std::uint64_t>(magnitude), negative, out, packed_negative_sign)
                 : encode_packed(magnitude, negative, out, packed_negative_sign);
      break;
    case FieldKind::Binary: fits = encode_binary(magnitude, negative, out); break;
    default: break;
  }
  if (fits) std::copy(out.begin(), out.end(), field.begin());
  return fits;
}

std::int64_t decode_binary(std::span<const std::uint8_t> field, std::size_t n) {
  // FF FE starts from all ones and gives -2; with eight bytes the initial fill is shifted out
  // entirely.
  std::uint64_t value = (field[0] & 0x80) ? ~std::uint64_t{0} : 0;  // sign extension
  for (std::size_t i = 0; i < n; ++i) value = (value << 8) | field[i];
  return static_cast<std::int64_t>(value);
}

}  // namespace fvx::host_number_detail
