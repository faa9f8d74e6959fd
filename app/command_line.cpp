// Reading the batch switch from the command line.
#include "app/command_line.h"

namespace fvx {

CommandLine parse_command_line(int argc, const char* const* argv) {
  CommandLine line;
  if (argc != 2 || argv[1] == nullptr) return line;
  std::string argument = argv[1];
  if (argument.size() >= 2 && argument[0] == '/' && (argument[1] == 'B' || argument[1] == 'b')) {
    line.batch = true;
    line.list_file = argument.substr(2);
  }
  return line;
}

}  // namespace fvx
