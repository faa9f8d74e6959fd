// The DOS file services over POSIX calls, keeping errno for the messages.
#include "dos/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace fvx::dos {

// Each File owns one POSIX descriptor, or -1 when it has none, and a move hands it over so that it
// is closed only once. Opening turns the mode into flags, reading and writing loop over partial
// transfers, and read_whole_file joins opening and reading to collect a file in chunks. Errors
// travel in errno, so no other call may come between a failure and its report.
File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

Result<File> File::open(const std::string& name, OpenMode mode) {
  int flags = O_CLOEXEC;
  constexpr mode_t perms = 0644;
  switch (mode) {
    case OpenMode::Read: flags |= O_RDONLY; break;
    case OpenMode::ReadWrite: flags |= O_RDWR; break;
    case OpenMode::Create: flags |= O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW; break;
    case OpenMode::CreateNew: flags |= O_RDWR | O_CREAT | O_EXCL; break;
    case OpenMode::Append: flags |= O_WRONLY | O_APPEND; break;
  }
  if (name.empty()) {
    // No system call has run yet, so errno is set by hand for last_error to pick up.
    errno = ENOENT;
    return last_error("cannot open an unnamed file");
  }
  int fd = ::open(name.c_str(), flags, perms);
  if (fd < 0) return last_error("cannot open " + name);
  return File(fd);
}

std::int64_t File::read(std::span<std::uint8_t> dest) {
  std::size_t done = 0;
  while (done < dest.size()) {
    ssize_t n = ::read(fd_, dest.data() + done, dest.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Bytes already transferred win over the error: 100 bytes and then a failure return 100, and
      // a lasting error shows as -1 on the next call.
      return done > 0 ? static_cast<std::int64_t>(done) : -1;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<std::int64_t>(done);
}

std::int64_t File::write(std::span<const std::uint8_t> src) {
  std::size_t done = 0;
  while (done < src.size()) {
    ssize_t n = ::write(fd_, src.data() + done, src.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return done > 0 ? static_cast<std::int64_t>(done) : -1;
    }
    // A write that takes nothing would repeat forever; ending here gives a short count with a
    // reason in errno.
    if (n == 0) {
      errno = ENOSPC;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  return static_cast<std::int64_t>(done);
}

bool File::write_all(std::span<const std::uint8_t> src) {
  // A failure gives -1, which equals no size, while an empty span counts as success.
  return write(src) == static_cast<std::int64_t>(src.size());
}

bool File::write_all(const std::string& text) {
  return write_all(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::int64_t File::seek(std::int64_t offset, bool from_end) {
  return lseek(fd_, static_cast<off_t>(offset), from_end ? SEEK_END : SEEK_SET);
}

std::int64_t File::length() {
  struct stat st {};
  if (fstat(fd_, &st) != 0) return -1;
  return st.st_size;
}

bool File::truncate(std::int64_t length) { return ftruncate(fd_, static_cast<off_t>(length)) == 0; }

int File::close() {
  if (fd_ < 0) return 0;
  int rc = ::close(fd_);
  // Cleared even when the close fails, since the number may already belong to another open file; a
  // second close then returns 0.
  fd_ = -1;
  return rc == 0 ? 0 : errno;
}

bool file_exists(const std::string& name) {
  struct stat st {};
  // Directories count too, and a link is followed, so a dangling one counts as absent.
  return stat(name.c_str(), &st) == 0;
}

bool is_plain_file_name(std::string_view name) {
  return !name.empty() && name.find_first_of("/\\") == std::string_view::npos;
}

Result<std::vector<std::uint8_t>> read_whole_file(const std::string& name) {
  auto file = File::open(name, OpenMode::Read);
  if (!file.ok()) return file.error();
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[8192];
  for (;;) {
    std::int64_t n = file.value().read(chunk);
    if (n < 0) return last_error("cannot read " + name);
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  return bytes;
}

}  // namespace fvx::dos
