// Command lines made of arbitrary words (split at zero bytes).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "emu5250/options.h"

// Splits the input at zero bytes into words, parses them as a command line and traps when an
// accepted run or serve has no session or more than seven.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One empty word to begin with, so back() is valid before the first byte.
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) args.emplace_back();
    else args.back() += static_cast<char>(data[i]);
  }
  const emu::ParsedCommandLine parsed = emu::parse_command_line(args);
  if (parsed.ok && (parsed.line.subcommand == emu::Subcommand::Run || parsed.line.subcommand == emu::Subcommand::Serve)) {
    if (parsed.line.setup.sessions.empty() || parsed.line.setup.sessions.size() > 7) __builtin_trap();
  }
  return 0;
}
