// The PC's memory as the program and the resident emulator share it: one
// image of PC_MEMORY_SIZE bytes, byte A at absolute address A, an address
// being segment * 16 + offset. 16-bit values are little-endian.
//
// Both sides touch single bytes atomically. Reads and writes outside the
// image are refused: a read gives 0, a write is dropped. Every address the
// program follows comes from the emulator's memory, so nothing here trusts
// a pointer field.
//
// A wake-up word is a 32-bit word of the image that one side changes after
// every change the other side may be waiting for, waking whoever sleeps on
// it (a futex of the shared mapping); sleeping on it replaces sleeping a
// fixed step.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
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
  std::uint8_t read8(std::uint32_t address) const {
    if (!contains(address)) return 0;
    return std::atomic_ref<std::uint8_t>(bytes_[address]).load(std::memory_order_acquire);
  }
  void write8(std::uint32_t address, std::uint8_t value) {
    if (!contains(address)) return;
    std::atomic_ref<std::uint8_t>(bytes_[address]).store(value, std::memory_order_release);
    if (watch_ != nullptr) watch_->written(address, value);
  }
  std::uint16_t read16(std::uint32_t address) const;
  void write16(std::uint32_t address, std::uint16_t value);

  // Many bytes in one copy, each byte still read or written atomically
  // (aligned runs go eight at a time). The copy as a whole is ordered like
  // one acquire load (read) or one release store (write): what the other
  // side wrote before the flag this side saw is read, and what this side
  // writes is seen by whoever sees its next flag. Bytes outside the image
  // read as 0 and are not written.
  void read_bytes(std::uint32_t address, std::span<std::uint8_t> dest) const;
  void write_bytes(std::uint32_t address, std::span<const std::uint8_t> src);

  // Wake-up words: 4-byte aligned and inside the image, else every read
  // gives 0 and nothing is changed or waited for.
  std::uint32_t read32(std::uint32_t address) const;
  // Adds n (release); a counter, not a wake-up.
  void add32(std::uint32_t address, std::uint32_t n);
  // Adds one (release) and wakes every sleeper on the word.
  void bump_and_wake(std::uint32_t address);
  // Wakes the sleepers on the word without changing it.
  void wake(std::uint32_t address) const;
  // Sleeps until the word no longer holds `seen`, a wake-up, or `timeout`;
  // returns at once when it already differs.
  void wait_while(std::uint32_t address, std::uint32_t seen, std::chrono::microseconds timeout) const;

  std::span<std::uint8_t> bytes() const { return bytes_; }
  bool empty() const { return bytes_.empty(); }

 private:
  std::uint32_t* word(std::uint32_t address) const;

  std::span<std::uint8_t> bytes_;
  WriteWatch* watch_ = nullptr;
};

// The processor's hint that this is a spin-wait loop (x86 `pause`).
inline void cpu_relax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

}  // namespace fvx::dos
