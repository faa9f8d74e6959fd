// The PC's memory as the program and the resident emulator share it: one
// image of PC_MEMORY_SIZE bytes, byte A at absolute address A, an address
// being segment * 16 + offset. 16-bit values are little-endian.
//
// Both sides touch single bytes atomically. Reads and writes outside the
// image are refused: a read gives 0, a write is dropped. Every address the
// program follows comes from the emulator's memory, so nothing here trusts
// a pointer field.
#pragma once

#include <cstdint>
#include <span>

namespace fvx::dos {

inline constexpr std::uint32_t PC_MEMORY_SIZE = 0x110000;
// Segment word of interrupt vector 0x0D.
inline constexpr std::uint32_t VECTOR_0D_SEGMENT_ADDRESS = 0x36;

constexpr std::uint32_t linear_address(std::uint16_t segment, std::uint16_t offset) {
  return std::uint32_t{segment} * 16u + offset;
}

// Told of every byte written through a PcMemory that has one: a test's
// emulator double sees the program's writes in the order they are made.
class WriteWatch {
 public:
  virtual ~WriteWatch() = default;
  virtual void written(std::uint32_t address, std::uint8_t value) = 0;
};

class PcMemory {
 public:
  PcMemory() = default;  // no memory at all: every read gives 0
  explicit PcMemory(std::span<std::uint8_t> bytes, WriteWatch* watch = nullptr)
      : bytes_(bytes), watch_(watch) {}

  bool contains(std::uint32_t address, std::uint32_t count = 1) const {
    return address <= bytes_.size() && count <= bytes_.size() - address;
  }

  // Acquire loads and release stores, so that the order of the program's
  // writes before a key is the order the emulator sees.
  std::uint8_t read8(std::uint32_t address) const;
  void write8(std::uint32_t address, std::uint8_t value);
  std::uint16_t read16(std::uint32_t address) const;
  void write16(std::uint32_t address, std::uint16_t value);

  std::span<std::uint8_t> bytes() const { return bytes_; }
  bool empty() const { return bytes_.empty(); }

 private:
  std::span<std::uint8_t> bytes_;
  WriteWatch* watch_ = nullptr;
};

}  // namespace fvx::dos
