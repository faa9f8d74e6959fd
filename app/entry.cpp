#include "app/entry.h"

#include <cstdio>

#include "app/command_line.h"
#include "session/session.h"
#include "toolkit/messages.h"

namespace fvx {

namespace {

void show_startup_failure(int message) { std::fprintf(stderr, "%s\n", tk::message_text(message)); }

}  // namespace

int program_main(int argc, const char* const* argv) {
  const CommandLine command_line = parse_command_line(argc, argv);

  if (find_emulator() != 0) {
    show_startup_failure(131);
    return EXIT_STARTUP_FAILED;
  }
  if (display_session_count == 0) {
    show_startup_failure(132);
    return EXIT_NO_DISPLAY_SESSION;
  }
  if (command_line.batch) {
    std::fprintf(stderr, "Batch runs are not available in this build.\n");
    return EXIT_STARTUP_FAILED;
  }
  std::fprintf(stderr, "The interactive shell is not available in this build.\n");
  return EXIT_NORMAL;
}

}  // namespace fvx
