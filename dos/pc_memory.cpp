// Single-byte atomic access to the shared PC memory, bounded to the image.
#include "dos/pc_memory.h"

#include <atomic>

namespace fvx::dos {

std::uint8_t PcMemory::read8(std::uint32_t address) const {
  if (!contains(address)) return 0;
  return std::atomic_ref<std::uint8_t>(bytes_[address]).load(std::memory_order_acquire);
}

void PcMemory::write8(std::uint32_t address, std::uint8_t value) {
  if (!contains(address)) return;
  std::atomic_ref<std::uint8_t>(bytes_[address]).store(value, std::memory_order_release);
  if (watch_ != nullptr) watch_->written(address, value);
}

std::uint16_t PcMemory::read16(std::uint32_t address) const {
  return static_cast<std::uint16_t>(read8(address) | read8(address + 1) << 8);
}

void PcMemory::write16(std::uint32_t address, std::uint16_t value) {
  write8(address, static_cast<std::uint8_t>(value & 0xFF));
  write8(address + 1, static_cast<std::uint8_t>(value >> 8));
}

}  // namespace fvx::dos
