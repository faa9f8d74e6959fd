// The shared file that stands for the PC's memory. The resident emulator
// creates it and keeps it locked while it runs; the program maps it and
// treats anything unfit (missing, wrong size, another owner, open to group
// or others) as "no emulator resident".
#pragma once

#include <string>

#include "dos/pc_memory.h"
#include "dos/status.h"

namespace fvx::dos {

// FERROVEX_PCMEM when set and not empty, else /dev/shm/ferrovex-pcmem-UID.
std::string pc_memory_path();

class PcMemoryImage {
 public:
  PcMemoryImage(PcMemoryImage&& other) noexcept;
  PcMemoryImage& operator=(PcMemoryImage&& other) noexcept;
  PcMemoryImage(const PcMemoryImage&) = delete;
  PcMemoryImage& operator=(const PcMemoryImage&) = delete;
  ~PcMemoryImage();

  // The program's side: map an image the emulator made.
  static Result<PcMemoryImage> open_existing(const std::string& path);
  // The emulator's side: create a zeroed image with mode 0600 and hold an
  // exclusive lock on it for as long as the object lives. Refused while
  // another process holds the lock; a stale image left by a dead emulator
  // is taken over.
  static Result<PcMemoryImage> create(const std::string& path);

  PcMemory memory() const { return PcMemory(std::span<std::uint8_t>(base_, PC_MEMORY_SIZE)); }
  const std::string& path() const { return path_; }
  // Remove the file (the emulator on its way out); the mapping stays valid.
  void unlink_file();

 private:
  PcMemoryImage(int fd, std::uint8_t* base, std::string path);
  void release();

  int fd_ = -1;
  std::uint8_t* base_ = nullptr;
  std::string path_;
  bool owner_ = false;
};

}  // namespace fvx::dos
