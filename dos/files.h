// DOS file services on POSIX: files of the current directory opened and
// closed within one operation, with the system error number kept for the
// program's messages ("Error %d Opening File %s").
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dos/status.h"

namespace fvx::dos {

// Files that hold credentials are written through dos/private_file.h.
enum class OpenMode {
  Read,       // existing file, read only
  ReadWrite,  // existing file, read and write
  Create,     // the program's own file, created or truncated, read and
              // write, mode 0644; never through a symbolic link (ELOOP)
  CreateNew,  // a file that is not there yet, read and write, mode 0644;
              // anything at the name, a dangling link included, is EEXIST
  Append,     // existing file opened for writing at its end
};

class File {
 public:
  File() = default;
  File(File&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File() { close(); }

  static Result<File> open(const std::string& name, OpenMode mode);
  // Takes over an open file descriptor, and gives it up again.
  static File adopt(int fd) { return File(fd); }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

  bool is_open() const { return fd_ >= 0; }
  // Bytes read (0 at the end of the file), or -1 with errno set.
  std::int64_t read(std::span<std::uint8_t> dest);
  // Bytes written; short or -1 with errno set when the disk is full.
  std::int64_t write(std::span<const std::uint8_t> src);
  // Whole write: true when every byte went out.
  bool write_all(std::span<const std::uint8_t> src);
  bool write_all(const std::string& text);
  // Absolute position, or from the end when from_end; -1 on failure.
  std::int64_t seek(std::int64_t offset, bool from_end = false);
  std::int64_t length();
  bool truncate(std::int64_t length);
  // 0, or the errno of the failing close (a full disk shows up here too).
  int close();
  int fd() const { return fd_; }

 private:
  explicit File(int fd) : fd_(fd) {}
  int fd_ = -1;
};

bool file_exists(const std::string& name);
// True when name names a file of the current directory itself: not empty,
// and without "/" or the DOS path separator "\".
bool is_plain_file_name(std::string_view name);
// The whole file, or the error of opening or reading it.
Result<std::vector<std::uint8_t>> read_whole_file(const std::string& name);

}  // namespace fvx::dos
