// The shared PC memory file: created and locked by the emulator, mapped by
// the program only when it is fit.
#include "dos/pc_memory_image.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace fvx::dos {

std::string pc_memory_path() {
  const char* env = std::getenv("FERROVEX_PCMEM");
  if (env != nullptr && *env != '\0') return env;
  return "/dev/shm/ferrovex-pcmem-" + std::to_string(getuid());
}

PcMemoryImage::PcMemoryImage(int fd, std::uint8_t* base, std::string path)
    : fd_(fd), base_(base), path_(std::move(path)) {}

PcMemoryImage::PcMemoryImage(PcMemoryImage&& other) noexcept
    : fd_(other.fd_), base_(other.base_), path_(std::move(other.path_)), owner_(other.owner_) {
  other.fd_ = -1;
  other.base_ = nullptr;
  other.owner_ = false;
}

PcMemoryImage& PcMemoryImage::operator=(PcMemoryImage&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = other.fd_;
    base_ = other.base_;
    path_ = std::move(other.path_);
    owner_ = other.owner_;
    other.fd_ = -1;
    other.base_ = nullptr;
    other.owner_ = false;
  }
  return *this;
}

PcMemoryImage::~PcMemoryImage() { release(); }

void PcMemoryImage::release() {
  if (base_ != nullptr) munmap(base_, PC_MEMORY_SIZE);
  if (fd_ >= 0) close(fd_);
  base_ = nullptr;
  fd_ = -1;
}

void PcMemoryImage::unlink_file() {
  if (owner_ && !path_.empty()) unlink(path_.c_str());
  owner_ = false;
}

namespace {

Result<std::uint8_t*> map_image(int fd, const std::string& path) {
  void* base = mmap(nullptr, PC_MEMORY_SIZE, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (base == MAP_FAILED) return last_error("cannot map " + path);
  return static_cast<std::uint8_t*>(base);
}

}  // namespace

Result<PcMemoryImage> PcMemoryImage::open_existing(const std::string& path) {
  int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return last_error("cannot open " + path);
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    Error e = last_error("cannot examine " + path);
    close(fd);
    return e;
  }
  const char* unfit = nullptr;
  if (!S_ISREG(st.st_mode)) unfit = "is not a regular file";
  else if (st.st_size != static_cast<off_t>(PC_MEMORY_SIZE)) unfit = "has the wrong size";
  else if (st.st_uid != geteuid()) unfit = "belongs to another user";
  else if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0) unfit = "is open to other users";
  if (unfit != nullptr) {
    close(fd);
    return Error{0, path + " " + unfit};
  }
  auto base = map_image(fd, path);
  if (!base.ok()) {
    close(fd);
    return base.error();
  }
  return PcMemoryImage(fd, base.value(), path);
}

Result<PcMemoryImage> PcMemoryImage::create(const std::string& path) {
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return last_error("cannot create " + path);
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    Error e = errno == EWOULDBLOCK ? Error{EBUSY, path + " is in use by another emulator"}
                                   : last_error("cannot lock " + path);
    close(fd);
    return e;
  }
  // A stale image of a dead emulator: start from zeros with our own mode.
  if (fchmod(fd, 0600) != 0 || ftruncate(fd, 0) != 0 ||
      ftruncate(fd, static_cast<off_t>(PC_MEMORY_SIZE)) != 0) {
    Error e = last_error("cannot size " + path);
    close(fd);
    return e;
  }
  auto base = map_image(fd, path);
  if (!base.ok()) {
    close(fd);
    return base.error();
  }
  PcMemoryImage image(fd, base.value(), path);
  image.owner_ = true;
  return image;
}

}  // namespace fvx::dos
