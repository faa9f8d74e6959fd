// Directory search as DOS does it for "*.xfr" and "*.cfs": the normal files
// of the current directory whose extension matches, case ignored.
#pragma once

#include <string>
#include <vector>

namespace fvx::dos {

// Names (with their extension) of the regular files in `directory` whose
// extension equals `extension` (without the dot) regardless of case, sorted.
std::vector<std::string> find_files_with_extension(const std::string& extension,
                                                   const std::string& directory = ".");

}  // namespace fvx::dos
