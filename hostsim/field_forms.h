// Host fields and their forms on the wire: character fields in EBCDIC,
// numbers as zoned decimal, packed decimal or binary, built from and read
// back into typed values.
//
//   zoned   n bytes, 0xF0 + digit each; the last byte's zone 0xD when negative
//   packed  n bytes, two digits a byte, the last low nibble the sign (0xD -, 0xF +)
//   binary  n bytes (1-8), big-endian two's complement
//   descriptor  byte 0: length - 1;  byte 1: 0 character, 0x80 zoned,
//               0xC0 packed, 0xA0 binary, plus the decimal positions
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "hostsim/decimal.h"

namespace hostsim {

// Type letters as view definitions and the database spell them.
inline constexpr char FIELD_CHARACTER = 'A';
inline constexpr char FIELD_ZONED = 'N';
inline constexpr char FIELD_PACKED = 'P';
inline constexpr char FIELD_BINARY = 'B';

struct FieldDef {
  std::string name;
  char type = FIELD_CHARACTER;
  int length = 1;    // bytes on the wire
  int decimals = 0;
  bool available = true;
  std::string text;  // description

  bool numeric() const { return type != FIELD_CHARACTER; }
  std::array<std::uint8_t, 2> descriptor() const;
};

// Whether a definition can be encoded at all (lengths and digits in range).
bool valid_field(const FieldDef& field);

// A field's value: text for character fields, an exact number otherwise.
struct HostValue {
  bool is_number = false;
  std::string text;
  Decimal number;

  static HostValue of_text(std::string t) { return {false, std::move(t), {}}; }
  static HostValue of_number(Decimal d) { return {true, {}, d}; }
};

// Appends the field's host form. False when a number does not fit the
// field or the value is of the wrong kind; nothing is appended then.
bool encode_field(const FieldDef& field, const HostValue& value, std::vector<std::uint8_t>& out);
// Reads one field's host form (exactly field.length bytes); empty when the
// bytes are not a valid form of the field's kind. Character fields come
// back without trailing blanks.
std::optional<HostValue> decode_field(const FieldDef& field, std::span<const std::uint8_t> bytes);

// The number in a numeric field's bytes, at the field's decimal positions.
std::optional<Decimal> decode_number(const FieldDef& field, std::span<const std::uint8_t> bytes);

}  // namespace hostsim
