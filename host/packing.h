// 7-in-8 packing: binary data travels in groups of 7 data bytes in 8 screen
// bytes so that no screen byte has its top bit clear.
//
//   byte 0     mask: 0x80 + (0x40 >> i) for each data byte i (0-6) whose
//              top bit was set
//   bytes 1-7  the data bytes, each with its top bit set
//
// The last group is filled up with zero bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace fvx {

inline constexpr std::size_t PACK_GROUP_DATA = 7;
inline constexpr std::size_t PACK_GROUP_SIZE = 8;

constexpr std::size_t packed_size(std::size_t n) {
  return PACK_GROUP_SIZE * ((n + PACK_GROUP_DATA - 1) / PACK_GROUP_DATA);
}

// Packs the first n bytes of buffer in place and returns the packed length
// 8 * ceil(n / 7); remainder gets n mod 7. The buffer must hold
// packed_size(n) bytes; when it does not, nothing is changed and 0 returned.
std::size_t pack_7in8(std::size_t n, std::span<std::uint8_t> buffer, std::size_t& remainder);

// Unpacks in place, one group of 8 for every started 8 bytes of n, and
// returns 7 * groups. Bytes a short last group lacks read as zero; nothing
// is read or written outside buffer.
std::size_t unpack_7in8(std::size_t n, std::span<std::uint8_t> buffer);

}  // namespace fvx
