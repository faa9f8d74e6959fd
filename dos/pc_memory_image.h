// The shared file that stands for the PC's memory. The resident emulator
// creates it and holds a lock on it while it lives; the program maps it and
// treats anything unfit (missing, wrong size, another owner, open to group
// or others, held by no emulator) as "no emulator resident".
//
// Locks are open-file-description locks (fcntl F_OFD_SETLK): released when
// their holder closes the image or dies, and in conflict between two opens
// of the file even within one process.
//   bytes 0 to 1023 (the interrupt vector table)  the emulator's write lock
//   the first byte of a session control block      a program's write lock on
//                                                  the session it works in
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

#include "dos/pc_memory.h"
#include "dos/status.h"

namespace fvx::dos {

inline constexpr std::uint32_t EMULATOR_LOCK_START = 0;
inline constexpr std::uint32_t EMULATOR_LOCK_LENGTH = 0x400;

// FERROVEX_PCMEM when set and not empty; else XDG_RUNTIME_DIR/ferrovex-pcmem
// when that is an absolute path to a directory of the user's own, closed to
// group and others; else /dev/shm/ferrovex-pcmem-UID.
std::string pc_memory_path();

class PcMemoryImage {
 public:
  PcMemoryImage(PcMemoryImage&& other) noexcept;
  PcMemoryImage& operator=(PcMemoryImage&& other) noexcept;
  PcMemoryImage(const PcMemoryImage&) = delete;
  PcMemoryImage& operator=(const PcMemoryImage&) = delete;
  ~PcMemoryImage();

  // The program's side: map an image a living emulator holds.
  static Result<PcMemoryImage> open_existing(const std::string& path);
  // The emulator's side: create a zeroed image with mode 0600 and hold the
  // emulator's lock on it for as long as the object lives. Refused while
  // another emulator holds it. An existing file is taken over only when it
  // is a stale image of this user's (a regular file with one link, mode
  // 0600, of size 0 or the image's size, locked by nobody); any other file
  // is refused and left as it is.
  static Result<PcMemoryImage> create(const std::string& path);

  PcMemory memory() const { return PcMemory(std::span<std::uint8_t>(base_, PC_MEMORY_SIZE)); }
  const std::string& path() const { return path_; }
  // Remove the file (the emulator on its way out) when the path still names
  // the file this image created; the mapping stays valid.
  void unlink_file();

  // Whether another open of the image holds the emulator's lock.
  bool emulator_alive() const;
  // A write lock on the byte at `address` for this open; false when another
  // open holds it (or the lock cannot be had). Taking it again is harmless.
  bool lock_byte(std::uint32_t address);
  void unlock_byte(std::uint32_t address);
  // Whether another open holds a lock on the byte at `address`.
  bool byte_locked_by_other(std::uint32_t address) const;

 private:
  PcMemoryImage(int fd, std::uint8_t* base, std::string path);
  void release();

  int fd_ = -1;
  std::uint8_t* base_ = nullptr;
  std::string path_;
  bool owner_ = false;
  dev_t device_ = 0;
  ino_t inode_ = 0;
};

}  // namespace fvx::dos
