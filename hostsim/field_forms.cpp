// Encoding and decoding zoned, packed and binary fields and character fields.
#include "hostsim/field_forms.h"

#include <algorithm>

#include "hostsim/ebcdic.h"

namespace hostsim {
namespace {

using UInt128 = unsigned __int128;

// Converts between typed values and the bytes of character, zoned, packed and binary fields. To
// encode a number, it is first brought to the field's decimals and checked against its digits,
// then written from the last byte backwards; decoding reads forwards and attaches the field's
// decimals as the scale. Digits are worked on as an unsigned magnitude with the sign kept apart. A
// refused value leaves the output at its old length, so fields can be appended one after another
// to the same buffer.
constexpr int MAX_BINARY_BYTES = 8;
constexpr int MAX_PACKED_BYTES = 16;  // 31 digits

// In packed form the sign takes one nibble, so 4 bytes hold 7 digits. Binary fields get only the
// general digit limit here; their real range is checked in encode_field.
int digit_capacity(const FieldDef& field) {
  if (field.type == FIELD_ZONED) return field.length;
  if (field.type == FIELD_PACKED) return 2 * field.length - 1;
  return MAX_DECIMAL_DIGITS;
}

// Negates in unsigned arithmetic, because the lowest __int128 has no positive counterpart.
UInt128 magnitude(__int128 v) { return v < 0 ? UInt128(0) - static_cast<UInt128>(v) : static_cast<UInt128>(v); }

// Clears valid on a bad nibble but does not set it otherwise, so the caller has to start with
// true.
bool sign_negative(std::uint8_t nibble, bool& valid) {
  switch (nibble) {
    case 0xB:
    case 0xD: return true;
    case 0xA:
    case 0xC:
    case 0xE:
    case 0xF: return false;
    default: valid = false; return false;
  }
}

// The value's units at the field's decimal positions, within the field's
// digits; empty when it does not fit.
std::optional<Decimal> fitted(const FieldDef& field, const Decimal& value) {
  auto scaled = value.rescaled(field.decimals);
  if (!scaled) return std::nullopt;
  // The check follows the rounding, which can add a digit: 99.995 in a zoned field of 4 bytes with
  // 2 decimals becomes 10000 units and is refused.
  UInt128 m = magnitude(scaled->units);
  UInt128 limit = 1;
  for (int i = 0; i < digit_capacity(field); ++i) limit *= 10;
  if (m >= limit) return std::nullopt;
  return scaled;
}

}  // namespace

std::array<std::uint8_t, 2> FieldDef::descriptor() const {
  std::uint8_t kind = 0;
  if (type == FIELD_ZONED) kind = 0x80;
  if (type == FIELD_PACKED) kind = 0xC0;
  if (type == FIELD_BINARY) kind = 0xA0;
  std::uint8_t d = type == FIELD_CHARACTER ? 0 : static_cast<std::uint8_t>(decimals & 0x0F);
  return {static_cast<std::uint8_t>(length - 1), static_cast<std::uint8_t>(kind | d)};
}

// Decimals stop at 15 because the descriptor has four bits for them, and lengths at 256 because it
// stores length - 1 in one byte.
bool valid_field(const FieldDef& field) {
  if (field.length < 1 || field.length > 256 || field.decimals < 0) return false;
  switch (field.type) {
    case FIELD_CHARACTER: return field.decimals == 0;
    case FIELD_ZONED: return field.length <= MAX_DECIMAL_DIGITS && field.decimals <= std::min(15, field.length);
    case FIELD_PACKED:
      return field.length <= MAX_PACKED_BYTES && field.decimals <= std::min(15, 2 * field.length - 1);
    case FIELD_BINARY: return field.length <= MAX_BINARY_BYTES && field.decimals <= 15;
    default: return false;
  }
}

bool encode_field(const FieldDef& field, const HostValue& value, std::vector<std::uint8_t>& out) {
  auto n = static_cast<std::size_t>(field.length);
  if (!field.numeric()) {
    if (value.is_number) return false;
    append_ebcdic_field(value.text, n, out);
    return true;
  }
  if (!value.is_number) return false;
  auto number = fitted(field, value.number);
  if (!number) return false;
  UInt128 m = magnitude(number->units);
  bool negative = number->units < 0;
  std::size_t start = out.size();
  out.resize(start + n);
  std::uint8_t* bytes = out.data() + start;
  switch (field.type) {
    case FIELD_ZONED:
      for (std::size_t i = n; i-- > 0;) {
        bytes[i] = static_cast<std::uint8_t>(0xF0 + static_cast<int>(m % 10));
        m /= 10;
      }
      if (negative) bytes[n - 1] = static_cast<std::uint8_t>(0xD0 | (bytes[n - 1] & 0x0F));
      return true;
    case FIELD_PACKED: {
      // The last byte pairs the lowest digit with the sign. For -12.34 in 3 bytes with 2 decimals,
      // 1234 gives 0x4D here, then 0x23 and 0x01 from the loop.
      bytes[n - 1] = static_cast<std::uint8_t>(static_cast<int>(m % 10) << 4 | (negative ? 0x0D : 0x0F));
      m /= 10;
      for (std::size_t i = n - 1; i-- > 0;) {
        int low = static_cast<int>(m % 10);
        m /= 10;
        int high = static_cast<int>(m % 10);
        m /= 10;
        bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
      }
      return true;
    }
    case FIELD_BINARY: {
      unsigned bits = 8 * static_cast<unsigned>(n);
      UInt128 limit = UInt128(1) << (bits - 1);  // values -limit .. limit - 1
      // Two's complement reaches one further below zero: 2 bytes take -32768 but not 32768.
      if (negative ? m > limit : m >= limit) {
        out.resize(start);
        return false;
      }
      // The low bytes of the wrapped 128-bit value are already the shorter two's complement: -2
      // ends in 0xFF 0xFE.
      UInt128 pattern = negative ? (UInt128(0) - m) : m;
      for (std::size_t i = n; i-- > 0;) {
        bytes[i] = static_cast<std::uint8_t>(pattern & 0xFF);
        pattern >>= 8;
      }
      return true;
    }
    default: out.resize(start); return false;
  }
}

std::optional<Decimal> decode_number(const FieldDef& field, std::span<const std::uint8_t> bytes) {
  // The valid_field check also bounds the arithmetic below: at most 31 digits or 64 bits fit the
  // 128-bit accumulator.
  if (static_cast<int>(bytes.size()) != field.length || !valid_field(field)) return std::nullopt;
  std::size_t n = bytes.size();
  UInt128 m = 0;
  bool negative = false;
  bool valid = true;
  switch (field.type) {
    case FIELD_ZONED:
      for (std::size_t i = 0; i < n; ++i) {
        std::uint8_t zone = bytes[i] >> 4;
        std::uint8_t digit = bytes[i] & 0x0F;
        if (digit > 9) return std::nullopt;
        // Only the last byte may carry a sign in its zone; requiring 0xF before it also refuses
        // embedded blanks (0x40).
        if (i + 1 < n) {
          if (zone != 0xF) return std::nullopt;
        } else {
          negative = sign_negative(zone, valid);
        }
        m = m * 10 + digit;
      }
      break;
    case FIELD_PACKED:
      for (std::size_t i = 0; i < n; ++i) {
        std::uint8_t high = bytes[i] >> 4;
        std::uint8_t low = bytes[i] & 0x0F;
        if (high > 9) return std::nullopt;
        m = m * 10 + high;
        if (i + 1 < n) {
          if (low > 9) return std::nullopt;
          m = m * 10 + low;
        } else {
          negative = sign_negative(low, valid);
        }
      }
      break;
    case FIELD_BINARY: {
      UInt128 pattern = 0;
      for (std::uint8_t b : bytes) pattern = pattern << 8 | b;
      unsigned bits = 8 * static_cast<unsigned>(n);
      negative = (bytes[0] & 0x80) != 0;
      // 0xFF 0xFE gives 65536 - 65534 = 2, negated further down.
      m = negative ? (UInt128(1) << bits) - pattern : pattern;
      break;
    }
    default: return std::nullopt;
  }
  if (!valid) return std::nullopt;
  Decimal value;
  value.units = negative ? -static_cast<__int128>(m) : static_cast<__int128>(m);
  value.scale = field.decimals;
  return value;
}

std::optional<HostValue> decode_field(const FieldDef& field, std::span<const std::uint8_t> bytes) {
  if (static_cast<int>(bytes.size()) != field.length) return std::nullopt;
  if (!field.numeric()) return HostValue::of_text(trim_right(ebcdic_to_ascii(bytes)));
  auto number = decode_number(field, bytes);
  if (!number) return std::nullopt;
  return HostValue::of_number(*number);
}

}  // namespace hostsim
