// emu5250: the resident 5250 emulator the program runs beside.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "dos/pc_memory_image.h"
#include "emu5250/emulator.h"
#include "emu5250/host_wiring.h"
#include "emu5250/init_directory.h"
#include "emu5250/options.h"
#include "emu5250/resident.h"
#include "emu5250/terminal_view.h"

namespace {

constexpr int EXIT_USAGE = 2;
constexpr int EXIT_NO_COMMAND = 127;

std::string own_path() {
  std::error_code ec;
  auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : path.string();
}

int serve(const emu::CommandLine& line) {
  std::string executable;
  if (line.subcommand == emu::Subcommand::Run) {
    auto found = emu::find_command(line.command.front(), own_path());
    if (!found) {
      std::fprintf(stderr, "emu5250: %s: command not found\n", line.command.front().c_str());
      return EXIT_NO_COMMAND;
    }
    executable = *found;
  }
  emu::block_termination_signals();
  auto hosts = emu::make_database_hosts(
      line.database_path.empty() ? emu::DEFAULT_DATABASE : line.database_path, line.faults);
  if (!hosts.ok()) {
    std::fprintf(stderr, "emu5250: %s\n", hosts.error().message.c_str());
    return 1;
  }
  std::error_code ec;
  const std::string image_path = std::filesystem::absolute(fvx::dos::pc_memory_path(), ec).string();
  auto emulator = emu::Emulator::start(image_path, line.setup, hosts.value());
  if (!emulator.ok()) {
    std::fprintf(stderr, "emu5250: %s\n", emulator.error().message.c_str());
    return 1;
  }
  int status = 0;
  if (line.subcommand == emu::Subcommand::Serve) {
    std::fprintf(stderr, "emu5250: serving %zu sessions at %s (Ctrl-C ends)\n", line.setup.sessions.size(),
                 image_path.c_str());
    status = emu::serve_until_signal();
  } else {
    status = emu::run_beside(executable, line.command, image_path);
  }
  emulator.value()->stop();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const emu::ParsedCommandLine parsed = emu::parse_command_line(args);
  if (!parsed.ok) {
    std::fprintf(stderr, "emu5250: %s\n%s", parsed.error.c_str(), emu::usage_text().c_str());
    return EXIT_USAGE;
  }
  const emu::CommandLine& line = parsed.line;
  switch (line.subcommand) {
    case emu::Subcommand::Help: std::fputs(emu::usage_text().c_str(), stdout); return 0;
    case emu::Subcommand::Init: return emu::init_directory(line.directory);
    case emu::Subcommand::Show: return emu::view_session(line.session, false);
    case emu::Subcommand::Attach: return emu::view_session(line.session, true);
    case emu::Subcommand::Run:
    case emu::Subcommand::Serve: return serve(line);
  }
  return EXIT_USAGE;
}
