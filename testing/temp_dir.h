// A private working directory for one test: made fresh, entered, and left
// and removed again when the object goes, so that tests running side by
// side never see each other's files.
#pragma once

#include <filesystem>
#include <string>

namespace fvx::test {

class ScopedWorkingDirectory {
 public:
  explicit ScopedWorkingDirectory(const std::string& prefix = "fvx-test");
  ~ScopedWorkingDirectory();
  ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
  ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

  const std::filesystem::path& path() const { return dir_; }

 private:
  std::filesystem::path old_;
  std::filesystem::path dir_;
};

}  // namespace fvx::test
