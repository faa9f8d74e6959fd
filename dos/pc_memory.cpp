// Atomic access to the shared PC memory, bounded to the image: single
// bytes, bulk copies, and the wake-up words with their futex sleeps.
#include "dos/pc_memory.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <thread>

namespace fvx::dos {

namespace {

// Whole words of the image seen through another type than its bytes'.
using ImageWord = std::uint64_t __attribute__((may_alias));
constexpr std::size_t WORD = sizeof(ImageWord);

// Eight-byte words need the low three address bits clear: an address ending in 0x5 fails, one
// ending in 0x8 passes.
bool word_aligned(const std::uint8_t* p) { return (reinterpret_cast<std::uintptr_t>(p) & (WORD - 1)) == 0; }

timespec relative_timespec(std::chrono::microseconds timeout) {
  // A negative timeout becomes zero because the kernel refuses a negative time; 1,500,000
  // microseconds become 1 second and 500,000,000 nanoseconds.
  const auto us = std::max<std::int64_t>(timeout.count(), 0);
  return timespec{static_cast<time_t>(us / 1'000'000), static_cast<long>(us % 1'000'000 * 1000)};
}

// Without futexes (never on this platform's kernels) a sleep of at most the
// polling step stands in.
void sleep_instead(std::chrono::microseconds timeout) {
  std::this_thread::sleep_for(std::min(timeout, std::chrono::microseconds(100)));
}

}  // namespace

std::uint16_t PcMemory::read16(std::uint32_t address) const {
  // Low byte first: 0x34 followed by 0x12 gives 0x1234. The two loads are separate, so together
  // they are not one atomic read.
  return static_cast<std::uint16_t>(read8(address) | read8(address + 1) << 8);
}

void PcMemory::write16(std::uint32_t address, std::uint16_t value) {
  write8(address, static_cast<std::uint8_t>(value & 0xFF));
  write8(address + 1, static_cast<std::uint8_t>(value >> 8));
}

void PcMemory::read_bytes(std::uint32_t address, std::span<std::uint8_t> dest) const {
  // Clamped without overflow: in an image of 0x110000 bytes, 16 bytes asked at 0x10FFF8 leave 8
  // inside, and the fill below zeroes the other 8.
  const std::size_t inside =
      address < bytes_.size() ? std::min<std::size_t>(dest.size(), bytes_.size() - address) : 0;
  std::size_t i = 0;
  if (inside > 0) {
    const std::uint8_t* from = bytes_.data() + address;
    // Single bytes lead up to the first aligned word; from an address ending in 0x5 that takes
    // three.
    for (; i < inside && !word_aligned(from + i); ++i) dest[i] = __atomic_load_n(from + i, __ATOMIC_RELAXED);
    for (; i + WORD <= inside; i += WORD) {
      const std::uint64_t w = __atomic_load_n(reinterpret_cast<const ImageWord*>(from + i), __ATOMIC_RELAXED);
      // Only the image side is aligned, so the word reaches the caller's buffer through memcpy.
      std::memcpy(dest.data() + i, &w, WORD);
    }
    for (; i < inside; ++i) dest[i] = __atomic_load_n(from + i, __ATOMIC_RELAXED);
  }
  std::fill(dest.begin() + static_cast<std::ptrdiff_t>(i), dest.end(), std::uint8_t{0});
  // The fence has to follow the relaxed loads: it keeps later accesses from moving ahead of them.
  std::atomic_thread_fence(std::memory_order_acquire);
}

void PcMemory::write_bytes(std::uint32_t address, std::span<const std::uint8_t> src) {
  // A watched image is told of every byte, in order, as single writes do.
  if (watch_ != nullptr) {
    for (std::size_t i = 0; i < src.size(); ++i) write8(address + static_cast<std::uint32_t>(i), src[i]);
    return;
  }
  // The fence has to come before the relaxed stores, so that whoever sees one of them with acquire
  // order also sees what was written earlier.
  std::atomic_thread_fence(std::memory_order_release);
  const std::size_t inside =
      address < bytes_.size() ? std::min<std::size_t>(src.size(), bytes_.size() - address) : 0;
  if (inside == 0) return;
  std::uint8_t* to = bytes_.data() + address;
  std::size_t i = 0;
  for (; i < inside && !word_aligned(to + i); ++i) __atomic_store_n(to + i, src[i], __ATOMIC_RELAXED);
  for (; i + WORD <= inside; i += WORD) {
    std::uint64_t w;
    std::memcpy(&w, src.data() + i, WORD);
    __atomic_store_n(reinterpret_cast<ImageWord*>(to + i), w, __ATOMIC_RELAXED);
  }
  for (; i < inside; ++i) __atomic_store_n(to + i, src[i], __ATOMIC_RELAXED);
}

std::uint32_t* PcMemory::word(std::uint32_t address) const {
  if (!contains(address, 4)) return nullptr;
  std::uint8_t* p = bytes_.data() + address;
  // The futex call accepts only words aligned to four bytes, so other addresses count as no word
  // at all.
  if ((reinterpret_cast<std::uintptr_t>(p) & 3) != 0) return nullptr;
  return reinterpret_cast<std::uint32_t*>(p);
}

std::uint32_t PcMemory::read32(std::uint32_t address) const {
  std::uint32_t* w = word(address);
  if (w == nullptr) return 0;
  using Word32 = std::uint32_t __attribute__((may_alias));
  return __atomic_load_n(reinterpret_cast<Word32*>(w), __ATOMIC_ACQUIRE);
}

void PcMemory::add32(std::uint32_t address, std::uint32_t n) {
  std::uint32_t* w = word(address);
  if (w == nullptr) return;
  using Word32 = std::uint32_t __attribute__((may_alias));
  // Wakes nobody, so a sleeper on this word notices the new value only after a wake-up or its
  // timeout.
  __atomic_fetch_add(reinterpret_cast<Word32*>(w), n, __ATOMIC_RELEASE);
}

void PcMemory::bump_and_wake(std::uint32_t address) {
  std::uint32_t* w = word(address);
  if (w == nullptr) return;
  using Word32 = std::uint32_t __attribute__((may_alias));
  // The change must precede the wake. A side about to sleep then either finds a new value and
  // stays awake, or is already asleep and gets woken; the other order could leave it sleeping
  // until its timeout.
  __atomic_fetch_add(reinterpret_cast<Word32*>(w), 1u, __ATOMIC_SEQ_CST);
  syscall(SYS_futex, w, FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}

void PcMemory::wake(std::uint32_t address) const {
  std::uint32_t* w = word(address);
  if (w != nullptr) syscall(SYS_futex, w, FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}

void PcMemory::wait_while(std::uint32_t address, std::uint32_t seen, std::chrono::microseconds timeout) const {
  std::uint32_t* w = word(address);
  // Without a usable word there is nothing to sleep on; the short pause keeps a polling caller
  // from spinning.
  if (w == nullptr) return sleep_instead(timeout);
  const timespec ts = relative_timespec(timeout);
  // Not FUTEX_PRIVATE: the sleeper and the waker are two processes mapping
  // the same file.
  if (syscall(SYS_futex, w, FUTEX_WAIT, seen, &ts, nullptr, 0) != 0 && errno == ENOSYS) sleep_instead(timeout);
}

}  // namespace fvx::dos
