// `emu5250 init`: the shipped files copied into a working directory.
#include "emu5250/init_directory.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>

#include "dos/command.h"

namespace emu {

namespace {

namespace fs = std::filesystem;

// The build file of the source tree's data/ directory does not ship.
bool ships(const fs::directory_entry& entry) {
  const std::string name = entry.path().filename().string();
  return entry.is_regular_file() && name != "CMakeLists.txt" && !name.empty() && name[0] != '.';
}

std::string lower_case(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Transfer specifications and the log-on defaults hold sign-on values:
// readable by the user only, like every such file the program writes.
bool holds_credentials(const std::string& name) {
  const std::string lower = lower_case(name);
  return lower == "logon.dat" || (lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".xfr") == 0);
}

}  // namespace

int init_directory(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir)) {
    std::fprintf(stderr, "emu5250: cannot make the directory %s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  std::set<std::string> done;
  int copied = 0;
  for (const std::string& source_dir : fvx::dos::data_directories()) {
    if (!fs::is_directory(source_dir, ec)) continue;
    for (const auto& entry : fs::directory_iterator(source_dir, ec)) {
      const std::string name = entry.path().filename().string();
      if (!ships(entry) || !done.insert(name).second) continue;
      const fs::path target = fs::path(dir) / name;
      if (fs::exists(target, ec)) {
        std::printf("kept   %s\n", target.c_str());
        continue;
      }
      if (!fs::copy_file(entry.path(), target, ec)) {
        std::fprintf(stderr, "emu5250: cannot copy %s to %s: %s\n", entry.path().c_str(), target.c_str(),
                     ec.message().c_str());
        return 1;
      }
      fs::permissions(target, holds_credentials(name) ? fs::perms::owner_read | fs::perms::owner_write
                                                      : fs::perms::owner_read | fs::perms::owner_write |
                                                            fs::perms::group_read | fs::perms::others_read,
                      ec);
      std::printf("copied %s\n", target.c_str());
      ++copied;
    }
  }
  if (done.empty()) {
    std::fprintf(stderr, "emu5250: no shipped files found\n");
    return 1;
  }
  std::printf("%d files copied into %s\n", copied, dir.c_str());
  return 0;
}

}  // namespace emu
