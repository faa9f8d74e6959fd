// Errors made from errno, with what was being done.
#include "dos/status.h"

#include <cerrno>
#include <cstring>

namespace fvx::dos {

Error last_error(const std::string& what) {
  int code = errno;
  return Error{code, what + ": " + std::strerror(code)};
}

}  // namespace fvx::dos
