// Conversion of the host's numeric fields (zoned decimal, packed decimal,
// binary) to and from PC text and 8-byte floating point numbers. Magnitudes
// are held in 128 bits, so every field of up to 31 digits converts exactly;
// what a field or that arithmetic cannot hold is a failure, never a wrong
// number.
//
// Host forms of a field of n bytes with d decimal positions:
//   zoned   n digits, one per byte as 0xF0 + digit; the last byte's zone
//           is the sign (0xD negative, 0xC or 0xF positive)
//   packed  2n - 1 digits, two per byte; the last byte's low nibble is
//           the sign (0xD or 0xB negative, otherwise positive)
//   binary  big-endian two's complement
//
// MBF double (fixed length fields format), 8 bytes:
//   bytes 0-6  mantissa, least significant byte first; bit 7 of byte 6 is
//              the sign, the leading 1 bit is implied
//   byte 7     exponent E; value = (0.1mmm...)b * 2^(E - 128); E = 0 is zero
// IEEE double (worksheet format): binary64, least significant byte first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "records/field_descriptor.h"
#include "records/numeric_options.h"

namespace fvx {

// Widest numeric field of any kind: zoned 31 bytes, packed 16 bytes,
// binary 8 bytes. Longer numeric fields do not convert.
inline constexpr std::size_t MAX_NUMBER_DIGITS = 31;
inline constexpr std::size_t MAX_BINARY_BYTES = 8;
// Longest text host_number_to_text writes: sign, 31 digits, decimal point.
inline constexpr std::size_t HOST_NUMBER_TEXT_MAX = MAX_NUMBER_DIGITS + 2;
inline constexpr std::size_t DOUBLE_BYTES = 8;

enum class DoubleForm { Mbf, Ieee };

// Writes the field's value as text into `text`: '-' for a negative value
// (or a blank with sign_column), the digits padded to the field's digit
// count and to at least d + 1 digits and shaped by the zero options, the
// decimal point before the last d digits. Returns the characters written,
// or 0 when the field is not a valid number of its kind (or is wider than
// the limits above, or `text` is too small).
std::size_t host_number_to_text(std::span<const std::uint8_t> field, std::span<char> text,
                                FieldDescriptor descriptor, const NumericOptions& options);

// Parses `text` ('-' first or last, digits, one decimal point, thousands
// separators with a multiple of three digits to their right, nothing else;
// empty is 0), rounds it half up to the field's decimals and encodes it
// into the field's first n bytes. With no decimal point character (0) the
// digits carry the decimals, as host_number_to_text writes them. Returns n, or 0 when the text is not a
// number or its value does not fit the field.
std::size_t text_to_host_number(std::string_view text, std::span<std::uint8_t> field,
                                FieldDescriptor descriptor, const NumericOptions& options);

// The field's value as a double truncated to the MBF mantissa (and, for
// IEEE, from there to 52 bits). Digits are not validated: a nibble above 9
// counts with its value, and a packed field ending in an EBCDIC blank is
// +0. Never fails for the caller: a field that cannot be converted gives
// eight zero bytes and the result false.
bool host_number_to_double(std::span<const std::uint8_t> field, FieldDescriptor descriptor,
                           DoubleForm form, std::span<std::uint8_t, DOUBLE_BYTES> number);

// The double scaled by 10^d, rounded half up to an integer and encoded
// into the field's first n bytes (negative packed values get sign 0xB).
// Returns n, or 0 on overflow: a value the field cannot hold, an infinity
// or a NaN.
std::size_t double_to_host_number(std::span<const std::uint8_t, DOUBLE_BYTES> number,
                                  DoubleForm form, FieldDescriptor descriptor,
                                  std::span<std::uint8_t> field);

}  // namespace fvx
