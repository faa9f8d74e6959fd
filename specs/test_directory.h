// A private, empty working directory for one test: created and entered in
// the constructor, left and removed in the destructor.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace fvx::testing {

class TestDirectory {
 public:
  TestDirectory() {
    old_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "ferrovex-specs-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    std::filesystem::current_path(path_);
  }
  ~TestDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(old_, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TestDirectory(const TestDirectory&) = delete;
  TestDirectory& operator=(const TestDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path old_;
  std::filesystem::path path_;
};

}  // namespace fvx::testing
