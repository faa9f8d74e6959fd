// Pieces the text and the double conversions share: the field limits, the
// 128-bit magnitude and its encoding into a host field. Internal to the
// field conversion library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "numbers/host_number.h"
#include "records/field_descriptor.h"

namespace fvx::host_number_detail {

using Magnitude = unsigned __int128;

// 10^exponent for exponent 0-38.
Magnitude power_of_ten(unsigned exponent);

// Whether the field is a numeric kind within the limits of host_number.h,
// and the data given holds all of it. Inline: every field conversion asks.
inline bool convertible(FieldDescriptor descriptor, std::size_t available) {
  constexpr std::size_t MAX_PACKED_BYTES = (MAX_NUMBER_DIGITS + 1) / 2;  // 16
  const std::size_t n = descriptor.length();
  if (n > available) return false;
  switch (descriptor.kind()) {
    case FieldKind::Zoned: return n <= MAX_NUMBER_DIGITS;
    case FieldKind::Packed: return n <= MAX_PACKED_BYTES;
    case FieldKind::Binary: return n <= MAX_BINARY_BYTES;
    default: return false;
  }
}

// Encodes sign and magnitude into the field's n bytes: zoned with zone 0xD
// on the last byte when negative, packed with `packed_negative_sign` (or
// 0xF), binary in two's complement. False, with the field untouched, when
// the value does not fit.
bool encode_host_number(Magnitude magnitude, bool negative, FieldDescriptor descriptor,
                        std::span<std::uint8_t> field, std::uint8_t packed_negative_sign);

// The field's n bytes as a big-endian two's complement number (n <= 8).
std::int64_t decode_binary(std::span<const std::uint8_t> field, std::size_t n);

}  // namespace fvx::host_number_detail
