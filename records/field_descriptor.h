// One host field of a record layout, as the open reply describes it, and
// the questions every converter asks of it (length, kind, decimals).
//
//   byte 0  field length - 1 (lengths 1-256)
//   byte 1  0 = character field; otherwise high nibble = numeric kind
//           (0x80 zoned, 0xA0 binary, 0xC0 packed), low nibble = decimal
//           positions 0-15
//
// Conversions also take the two bytes as one 16-bit word:
// (length - 1) * 256 + type byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace fvx {

inline constexpr std::uint8_t FIELD_CHARACTER = 0x00;
inline constexpr std::uint8_t FIELD_ZONED = 0x80;
inline constexpr std::uint8_t FIELD_BINARY = 0xA0;
inline constexpr std::uint8_t FIELD_PACKED = 0xC0;
inline constexpr std::uint8_t FIELD_KIND_MASK = 0xF0;
inline constexpr std::uint8_t FIELD_DECIMALS_MASK = 0x0F;
// Bits that size a numeric field: packed and binary; neither means zoned.
inline constexpr std::uint8_t FIELD_PACKED_BIT = 0x40;
inline constexpr std::uint8_t FIELD_BINARY_BIT = 0x20;

// The most descriptors an open reply may carry; more are refused.
inline constexpr int MAX_HOST_FIELDS = 125;

enum class FieldKind { Character, Zoned, Binary, Packed, Invalid };

struct FieldDescriptor {
  std::uint8_t length_minus_1;
  std::uint8_t type;

  static constexpr FieldDescriptor from_word(std::uint16_t word) {
    return {static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word & 0xFF)};
  }
  static constexpr FieldDescriptor make(std::size_t length, std::uint8_t kind, unsigned decimals = 0) {
    return {static_cast<std::uint8_t>(length - 1),
            static_cast<std::uint8_t>(kind == FIELD_CHARACTER ? 0 : (kind | (decimals & 0x0F)))};
  }
  constexpr std::uint16_t word() const {
    return static_cast<std::uint16_t>((length_minus_1 << 8) | type);
  }
  constexpr std::size_t length() const { return std::size_t{length_minus_1} + 1; }
  constexpr bool is_character() const { return type == FIELD_CHARACTER; }
  constexpr bool is_numeric() const { return type != FIELD_CHARACTER; }
  constexpr unsigned decimals() const { return type & FIELD_DECIMALS_MASK; }
  // The kind the conversions accept; a numeric type with another high
  // nibble is Invalid and converts to nothing.
  constexpr FieldKind kind() const {
    if (type == FIELD_CHARACTER) return FieldKind::Character;
    switch (type & FIELD_KIND_MASK) {
      case FIELD_ZONED: return FieldKind::Zoned;
      case FIELD_BINARY: return FieldKind::Binary;
      case FIELD_PACKED: return FieldKind::Packed;
      default: return FieldKind::Invalid;
    }
  }
  friend constexpr bool operator==(FieldDescriptor, FieldDescriptor) = default;
};
static_assert(sizeof(FieldDescriptor) == 2 && alignof(FieldDescriptor) == 1);
static_assert(offsetof(FieldDescriptor, length_minus_1) == 0);
static_assert(offsetof(FieldDescriptor, type) == 1);

// The record length a layout describes: the sum of its field lengths.
constexpr std::size_t fields_length(std::span<const FieldDescriptor> fields) {
  std::size_t total = 0;
  for (FieldDescriptor f : fields) total += f.length();
  return total;
}

}  // namespace fvx
