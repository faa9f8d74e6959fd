// The shared PC memory file: created and locked by the emulator, mapped by
// the program only when it is fit and an emulator holds it.
#include "dos/pc_memory_image.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace fvx::dos {

namespace {

constexpr const char* RUNTIME_IMAGE_NAME = "ferrovex-pcmem";

// A directory that only this user can enter or change: nobody else can put
// a file in the image's place there or take its name.
bool private_directory(const char* dir) {
  if (dir == nullptr || dir[0] != '/') return false;
  struct stat st {};
  return stat(dir, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
         (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

struct flock lock_request(short type, std::uint32_t start, std::uint32_t length) {
  struct flock request {};
  request.l_type = type;
  request.l_whence = SEEK_SET;
  request.l_start = static_cast<off_t>(start);
  request.l_len = static_cast<off_t>(length);  // 0: to the end and beyond
  return request;
}

bool set_lock(int fd, short type, std::uint32_t start, std::uint32_t length) {
  struct flock request = lock_request(type, start, length);
  return fcntl(fd, F_OFD_SETLK, &request) == 0;
}

// Whether an open other than this one holds a lock that a write lock on the
// range would meet.
bool locked_by_other(int fd, std::uint32_t start, std::uint32_t length) {
  struct flock request = lock_request(F_WRLCK, start, length);
  if (fcntl(fd, F_OFD_GETLK, &request) != 0) return false;
  return request.l_type != F_UNLCK;
}

Result<std::uint8_t*> map_image(int fd, const std::string& path) {
  void* base = mmap(nullptr, PC_MEMORY_SIZE, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (base == MAP_FAILED) return last_error("cannot map " + path);
  return static_cast<std::uint8_t*>(base);
}

Error refused(int fd, Error error) {
  close(fd);
  return error;
}

// Why an existing file is no stale image of ours, or nullptr.
const char* not_a_stale_image(const struct stat& st) {
  if (!S_ISREG(st.st_mode)) return "is not a regular file";
  if (st.st_nlink != 1) return "has other names";
  if (st.st_uid != geteuid()) return "belongs to another user";
  if ((st.st_mode & 07777) != 0600) return "does not have mode 0600";
  if (st.st_size != 0 && st.st_size != static_cast<off_t>(PC_MEMORY_SIZE)) return "has the wrong size";
  return nullptr;
}

}  // namespace

std::string pc_memory_path() {
  const char* env = std::getenv("FERROVEX_PCMEM");
  if (env != nullptr && *env != '\0') return env;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (private_directory(runtime)) return std::string(runtime) + "/" + RUNTIME_IMAGE_NAME;
  return "/dev/shm/ferrovex-pcmem-" + std::to_string(getuid());
}

PcMemoryImage::PcMemoryImage(int fd, std::uint8_t* base, std::string path)
    : fd_(fd), base_(base), path_(std::move(path)) {}

PcMemoryImage::PcMemoryImage(PcMemoryImage&& other) noexcept
    : fd_(other.fd_),
      base_(other.base_),
      path_(std::move(other.path_)),
      owner_(other.owner_),
      device_(other.device_),
      inode_(other.inode_) {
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
    device_ = other.device_;
    inode_ = other.inode_;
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
  if (!owner_ || path_.empty()) return;
  owner_ = false;
  // Another file put in the image's place is not ours to delete.
  struct stat st {};
  if (lstat(path_.c_str(), &st) != 0 || st.st_dev != device_ || st.st_ino != inode_) return;
  unlink(path_.c_str());
}

bool PcMemoryImage::emulator_alive() const {
  return fd_ >= 0 && locked_by_other(fd_, EMULATOR_LOCK_START, EMULATOR_LOCK_LENGTH);
}

bool PcMemoryImage::lock_byte(std::uint32_t address) { return fd_ >= 0 && set_lock(fd_, F_WRLCK, address, 1); }

void PcMemoryImage::unlock_byte(std::uint32_t address) {
  if (fd_ >= 0) set_lock(fd_, F_UNLCK, address, 1);
}

bool PcMemoryImage::byte_locked_by_other(std::uint32_t address) const {
  return fd_ >= 0 && locked_by_other(fd_, address, 1);
}

Result<PcMemoryImage> PcMemoryImage::open_existing(const std::string& path) {
  int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return last_error("cannot open " + path);
  struct stat st {};
  if (fstat(fd, &st) != 0) return refused(fd, last_error("cannot examine " + path));
  const char* unfit = nullptr;
  if (!S_ISREG(st.st_mode)) unfit = "is not a regular file";
  else if (st.st_size != static_cast<off_t>(PC_MEMORY_SIZE)) unfit = "has the wrong size";
  else if (st.st_uid != geteuid()) unfit = "belongs to another user";
  else if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0) unfit = "is open to other users";
  // The image of an emulator that was killed stays behind, unlocked.
  else if (!locked_by_other(fd, EMULATOR_LOCK_START, EMULATOR_LOCK_LENGTH)) unfit = "is held by no emulator";
  if (unfit != nullptr) return refused(fd, Error{0, path + " " + unfit});
  auto base = map_image(fd, path);
  if (!base.ok()) return refused(fd, base.error());
  return PcMemoryImage(fd, base.value(), path);
}

Result<PcMemoryImage> PcMemoryImage::create(const std::string& path) {
  bool created = true;
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0 && errno == EEXIST) {
    created = false;
    fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  }
  if (fd < 0) {
    if (errno == ELOOP) return Error{ELOOP, path + " is a symbolic link, not an image of this emulator"};
    return last_error("cannot create " + path);
  }
  struct stat st {};
  if (fstat(fd, &st) != 0) return refused(fd, last_error("cannot examine " + path));
  if (!created) {
    if (const char* why = not_a_stale_image(st); why != nullptr) {
      return refused(fd, Error{EEXIST, path + " " + why + ": not an image of this emulator, left as it is"});
    }
  }
  if (!set_lock(fd, F_WRLCK, EMULATOR_LOCK_START, EMULATOR_LOCK_LENGTH)) {
    if (errno == EAGAIN || errno == EACCES) return refused(fd, Error{EBUSY, path + " is in use by another emulator"});
    return refused(fd, last_error("cannot lock " + path));
  }
  // A program may still work in a stale image whose emulator died.
  if (!created && locked_by_other(fd, EMULATOR_LOCK_LENGTH, 0)) {
    return refused(fd, Error{EBUSY, path + " is still in use by a program"});
  }
  if (fchmod(fd, 0600) != 0) return refused(fd, last_error("cannot set the mode of " + path));
  if (st.st_size == 0 && ftruncate(fd, static_cast<off_t>(PC_MEMORY_SIZE)) != 0) {
    return refused(fd, last_error("cannot size " + path));
  }
  auto base = map_image(fd, path);
  if (!base.ok()) return refused(fd, base.error());
  // A stale image starts from zeros; it keeps its size throughout, so that
  // a program that maps it meanwhile never reads past its end.
  if (st.st_size != 0) std::memset(base.value(), 0, PC_MEMORY_SIZE);
  PcMemoryImage image(fd, base.value(), path);
  image.owner_ = true;
  image.device_ = st.st_dev;
  image.inode_ = st.st_ino;
  return image;
}

}  // namespace fvx::dos
