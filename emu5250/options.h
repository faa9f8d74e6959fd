// The emulator's command line: a subcommand (run, serve, show, attach,
// init, help) and the options that set up the sessions and their host.
#pragma once

#include <string>
#include <vector>

#include "emu5250/emulator.h"
#include "hostsim/host_interface.h"

namespace emu {

enum class Subcommand { Help, Run, Serve, Show, Attach, Init };

struct CommandLine {
  Subcommand subcommand = Subcommand::Help;
  EmulatorSetup setup;            // run, serve
  std::string database_path;      // run, serve; empty: the default
  hostsim::HostFaults faults;     // run, serve
  std::vector<std::string> command;  // run: the program and its arguments
  int session = 0;                // show, attach
  std::string directory;          // init
};

struct ParsedCommandLine {
  bool ok = false;
  CommandLine line;
  std::string error;  // when not ok: what was wrong, for the usage message
};

inline constexpr const char* DEFAULT_SESSIONS = "display,printer,display";
inline constexpr const char* DEFAULT_DATABASE = "host.db";

// args without the program name.
ParsedCommandLine parse_command_line(const std::vector<std::string>& args);
std::string usage_text();

}  // namespace emu
