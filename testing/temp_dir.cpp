/*
 * Creates a uniquely named directory under the system's temporary one, makes it the process's
 * working directory, and on destruction returns to the old one before deleting it.
 */
#include "testing/temp_dir.h"

#include <stdlib.h>

#include <stdexcept>
#include <vector>

namespace fvx::test {

ScopedWorkingDirectory::ScopedWorkingDirectory(const std::string& prefix)
    : old_(std::filesystem::current_path()) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  // mkdtemp overwrites the X characters in place, so it needs a writable, null-ended copy.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
  dir_ = name.data();
  std::filesystem::current_path(dir_);
}

ScopedWorkingDirectory::~ScopedWorkingDirectory() {
  // With an error code these calls report failure without throwing, as a destructor must not
  // throw.
  std::error_code ec;
  std::filesystem::current_path(old_, ec);
  std::filesystem::remove_all(dir_, ec);
}

}  // namespace fvx::test
