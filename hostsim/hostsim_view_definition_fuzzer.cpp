// Fuzzes the reading of view definitions saved by the PC, in parts split
// where the input's first byte says.
#include <cstddef>
#include <cstdint>

#include "hostsim/view_definition.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  std::size_t part = 1 + data[0] * 8u;
  hostsim::ReceivedDefinition definition;
  for (std::size_t at = 1; at < size; at += part) {
    std::size_t n = std::min(part, size - at);
    if (!hostsim::read_definition_part(std::span<const std::uint8_t>(data + at, n), definition)) break;
  }
  return 0;
}
