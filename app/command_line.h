// The program's one command-line switch: a single argument "/B" (either
// case) directly followed by a list file name asks for a batch run.
#pragma once

#include <string>

namespace fvx {

struct CommandLine {
  bool batch = false;
  std::string list_file;  // may be empty: the runner reports it
};

// Any other command line starts the interactive shell. The argument is
// taken whole, whatever its length.
CommandLine parse_command_line(int argc, const char* const* argv);

}  // namespace fvx
