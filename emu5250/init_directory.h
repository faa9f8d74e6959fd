// `emu5250 init DIR`: a ready working directory for a new user, filled with
// the files that ship beside the program.
#pragma once

#include <string>

namespace emu {

// Copies every shipped file (from the data directories, the first of a name
// wins) into dir, which is made when missing; files already in dir are
// kept. Reports on standard output and standard error; the exit status.
int init_directory(const std::string& dir);

}  // namespace emu
