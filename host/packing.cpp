// 7-in-8 packing of binary data for the screen.
#include "host/packing.h"

namespace fvx {

namespace {

constexpr std::uint8_t TOP_BIT = 0x80;
constexpr std::uint8_t FIRST_MASK_BIT = 0x40;

}  // namespace

std::size_t pack_7in8(std::size_t n, std::span<std::uint8_t> buffer, std::size_t& remainder) {
  const std::size_t packed = packed_size(n);
  if (buffer.size() < packed) return 0;
  remainder = n % PACK_GROUP_DATA;
  const std::size_t groups = packed / PACK_GROUP_SIZE;
  for (std::size_t i = n; i < groups * PACK_GROUP_DATA; ++i) buffer[i] = 0;
  // From the last group to the first, so that no group overwrites data not
  // yet moved: group g's data starts at 7g and lands at 8g + 1.
  for (std::size_t g = groups; g-- > 0;) {
    std::uint8_t data[PACK_GROUP_DATA];
    for (std::size_t i = 0; i < PACK_GROUP_DATA; ++i) data[i] = buffer[g * PACK_GROUP_DATA + i];
    std::uint8_t mask = TOP_BIT;
    for (std::size_t i = 0; i < PACK_GROUP_DATA; ++i) {
      if (data[i] & TOP_BIT) mask = static_cast<std::uint8_t>(mask | (FIRST_MASK_BIT >> i));
      buffer[g * PACK_GROUP_SIZE + 1 + i] = static_cast<std::uint8_t>(data[i] | TOP_BIT);
    }
    buffer[g * PACK_GROUP_SIZE] = mask;
  }
  return packed;
}

std::size_t unpack_7in8(std::size_t n, std::span<std::uint8_t> buffer) {
  auto at = [&](std::size_t i) -> std::uint8_t { return i < buffer.size() ? buffer[i] : 0; };
  std::size_t groups = 0;
  for (std::size_t read = 0; read < n; read += PACK_GROUP_SIZE, ++groups) {
    const std::uint8_t mask = at(read);
    for (std::size_t i = 0; i < PACK_GROUP_DATA; ++i) {
      std::uint8_t byte = at(read + 1 + i);
      if ((mask & (FIRST_MASK_BIT >> i)) == 0) byte = static_cast<std::uint8_t>(byte & ~TOP_BIT);
      // The write index 7g + i stays behind the read index 8g + 1 + i.
      const std::size_t write = groups * PACK_GROUP_DATA + i;
      if (write < buffer.size()) buffer[write] = byte;
    }
  }
  return groups * PACK_GROUP_DATA;
}

}  // namespace fvx
