// A 16-bit little-endian value inside a byte-layout record: two bytes,
// no alignment, the low byte first whatever the machine.
#pragma once

#include <cstdint>

namespace fvx {

struct Le16 {
  std::uint8_t bytes[2];

  constexpr std::uint16_t get() const {
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
  }
  constexpr void set(std::uint16_t value) {
    bytes[0] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[1] = static_cast<std::uint8_t>(value >> 8);
  }
};
static_assert(sizeof(Le16) == 2 && alignof(Le16) == 1);

}  // namespace fvx
