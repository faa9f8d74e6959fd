// Credential files: exclusive creation beside the target, then a rename.
#include "dos/private_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace fvx::dos {

namespace {

constexpr int NAME_ATTEMPTS = 100;

// 0 when `name` may be replaced: nothing is there, or a regular file of the
// user's. Else the error number of the refusal.
int refusal(const std::string& name) {
  struct stat st {};
  if (lstat(name.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
  if (S_ISLNK(st.st_mode)) return ELOOP;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISREG(st.st_mode) || st.st_uid != geteuid()) return EPERM;
  return 0;
}

std::string directory_of(const std::string& name) {
  const auto slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

// A hidden name beside `name` whose extension is no program file's.
std::string new_file_name(const std::string& name) {
  static std::atomic<unsigned> counter{0};
  const auto slash = name.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : name.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  return dir + "." + base + ".new-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

struct NewFile {
  int fd = -1;
  std::string name;
};

// The new file, mode 0600 whatever the umask says; fd -1 with errno set.
NewFile open_new_file(const std::string& name) {
  if (const int refused = refusal(name); refused != 0) {
    errno = refused;
    return {};
  }
  for (int attempt = 0; attempt < NAME_ATTEMPTS; ++attempt) {
    NewFile created{-1, new_file_name(name)};
    created.fd = open(created.name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (created.fd < 0) {
      if (errno == EEXIST) continue;
      return {};
    }
    if (fchmod(created.fd, 0600) != 0) {
      const int error = errno;
      close(created.fd);
      unlink(created.name.c_str());
      errno = error;
      return {};
    }
    return created;
  }
  errno = EEXIST;
  return {};
}

// The rename itself on disk too; a failure here loses nothing.
void sync_directory(const std::string& name) {
  const int dir = open(directory_of(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  fsync(dir);
  close(dir);
}

PrivateFileResult failed(PrivateFileResult::Failed step, int error) { return {step, error}; }

}  // namespace

PrivateFileResult replace_private_file(const std::string& name, std::span<const std::uint8_t> bytes) {
  if (name.empty()) return failed(PrivateFileResult::Failed::Opening, ENOENT);
  NewFile created = open_new_file(name);
  if (created.fd < 0) return failed(PrivateFileResult::Failed::Opening, errno);
  File file = File::adopt(created.fd);
  int error = 0;
  errno = 0;
  if (!file.write_all(bytes)) error = errno != 0 ? errno : EIO;
  if (error == 0 && fsync(file.fd()) != 0) error = errno;
  if (const int closed = file.close(); error == 0) error = closed;
  if (error == 0 && rename(created.name.c_str(), name.c_str()) != 0) error = errno;
  if (error != 0) {
    unlink(created.name.c_str());
    return failed(PrivateFileResult::Failed::Writing, error);
  }
  sync_directory(name);
  return {};
}

Result<File> create_private_file(const std::string& name) {
  if (name.empty()) return Error{ENOENT, "cannot create an unnamed file"};
  NewFile created = open_new_file(name);
  if (created.fd < 0) return last_error("cannot create " + name);
  if (rename(created.name.c_str(), name.c_str()) != 0) {
    Error e = last_error("cannot create " + name);
    close(created.fd);
    unlink(created.name.c_str());
    return e;
  }
  return File::adopt(created.fd);
}

}  // namespace fvx::dos
