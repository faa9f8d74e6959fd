// Program entry: start-up in its fixed order, then a batch run or the
// interactive shell, and the exit code that DOS gets.
#pragma once

#include <vector>

namespace fvx {

inline constexpr int EXIT_NORMAL = 0;
inline constexpr int EXIT_STARTUP_FAILED = 1;  // also: no emulator resident
inline constexpr int EXIT_NO_DISPLAY_SESSION = 2;

int program_main(int argc, const char* const* argv);

// Every help topic the program can push: the start-up's, the screens' and
// the entry's own, from their tables.
std::vector<int> program_help_topics();

}  // namespace fvx
