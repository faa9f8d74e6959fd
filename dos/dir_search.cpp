// The DOS-style directory search: regular files by extension, case ignored.
#include "dos/dir_search.h"

#include <strings.h>

#include <algorithm>
#include <filesystem>

namespace fvx::dos {

// Looks at one directory without entering its subdirectories, keeps the regular files whose text
// after the last dot matches, and sorts the names because directory iteration has no fixed order.
std::vector<std::string> find_files_with_extension(const std::string& extension,
                                                   const std::string& directory) {
  std::vector<std::string> names;
  std::error_code ec;
  // With the error code, a directory that cannot be opened gives an empty list.
  for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
    std::error_code type_ec;
    if (!entry.is_regular_file(type_ec)) continue;
    std::string name = entry.path().filename().string();
    auto dot = name.rfind('.');
    // A name such as ".xfr" counts as having no extension.
    if (dot == std::string::npos || dot == 0) continue;
    if (strcasecmp(name.c_str() + dot + 1, extension.c_str()) == 0) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace fvx::dos
