// The command interpreter as the program uses it. Only three command lines
// exist: "copy A B >NUL" (done here, without a shell), "more < F" (the
// pager with F as standard input) and "command" (the user's shell). Any
// other line is refused; nothing the program is given reaches a shell.
#pragma once

#include <string>
#include <vector>

namespace fvx::dos {

// Exit status of the command (0 = success); -1 when the line is not one of
// the three or the command could not be run.
int run_command_line(const std::string& line);

// Directories that hold the files shipped beside the program, searched in
// order: share/ferrovex beside the directory of the running program (an
// installed or unpacked copy, whatever its prefix, or a build tree), then
// the configured install directory.
std::vector<std::string> data_directories();
// The first shipped file of that name, or an empty string.
std::string find_data_file(const std::string& name);

}  // namespace fvx::dos
