// A disk that fills up, for tests: while the object lives no file of this
// process may grow past `bytes` (RLIMIT_FSIZE), and SIGXFSZ is ignored so
// that a write past it fails with EFBIG instead of ending the process.
// Everything the process writes meanwhile is limited, GoogleTest's captured
// output included.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace fvx::test {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = old_;
    limited.rlim_cur = bytes;
    set_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  // Whether the limit is in force.
  bool set() const { return set_; }

 private:
  rlimit old_{};
  void (*old_handler_)(int) = nullptr;
  bool set_ = false;
};

}  // namespace fvx::test
