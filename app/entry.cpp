// Program entry: the toolkit, the emulator and its display sessions, then a
// batch run or the menus, and the exit code.
#include "app/entry.h"

#include <sys/prctl.h>

#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/startup_config.h"
#include "dos/command.h"
#include "dos/termination.h"
#include "host/catalogue.h"
#include "host/host_messages.h"
#include "messages/messages.h"
#include "records/transfer_spec.h"
#include "session/session.h"
#include "specs/batch_runner.h"
#include "specs/program_host_link.h"
#include "toolkit/boxes.h"
#include "toolkit/help.h"
#include "toolkit/keys.h"
#include "toolkit/toolkit.h"
#include "ui/help_topics.h"
#include "ui/main_menu.h"

namespace fvx {

namespace {

constexpr const char* HELP_FILE = "frvexhlp.hlp";

struct HotKeyCommand {
  int key;
  const char* command;
  bool wait_for_key;  // a pager's output stays until a key is pressed
};

constexpr HotKeyCommand HOT_KEYS[] = {
    {tk::K_F8, "command", false},
    {tk::K_F9, "more < errors.txt", true},
    {tk::K_F10, "more < ferrovex.log", true},
};

// Leaves the screen for a DOS command and puts it back exactly as it was;
// the interrupted screen then goes on where it was.
void run_hot_key_command(const HotKeyCommand& hot_key) {
  const tk::ScreenImage saved = tk::save_screen();
  tk::fill_screen(' ', tk::ATTR_BLANK);
  // A pager's output, or the line that says why there is none, stays under
  // the toolkit's line that asks for a key.
  const auto command = [&] { dos::run_command_line(hot_key.command); };
  if (hot_key.wait_for_key) tk::run_external_then_wait(command);
  else tk::run_external(command);
  tk::restore_screen(saved);
}

// Alt-F10: the exit question from anywhere; yes ends the program at once.
void exit_at_once() {
  if (!confirm_exit()) return;
  tk::end();
  std::exit(EXIT_NORMAL);
}

void bind_hot_keys() {
  for (const auto& hot_key : HOT_KEYS) {
    tk::bind_hot_key(hot_key.key, [&hot_key] { run_hot_key_command(hot_key); });
  }
  tk::bind_hot_key(tk::K_ALT_F10, exit_at_once);
}

// A start-up failure: its box (with a help topic of its own for F1 when
// given), the toolkit ended, and the exit code.
int end_with_message(Msg message, std::optional<Topic> help, int exit_code) {
  const tk::HelpScope scope(help ? help_of(*help) : tk::NO_HELP);
  tk::message_box(message_text(message));
  tk::end();
  return exit_code;
}

constexpr int STARTED = -1;

// The start-up files, the emulator and its display sessions, each failure
// with its box; STARTED, or the exit code.
int start_up() {
  // The start-up's boxes without a topic of their own are explained by
  // this one.
  const tk::HelpScope help(help_of(Topic::STARTING));
  // "signon.dat" and "scancode.tbl", before the emulator is looked for; a
  // failure has shown its own message already.
  if (load_startup_config() != 0) {
    return end_with_message(Msg::PROGRAM_INITIALIZATION_ERROR, std::nullopt, EXIT_STARTUP_FAILED);
  }
  if (find_emulator() != 0) {
    return end_with_message(Msg::EMULATION_NOT_RUNNING, Topic::EMULATION_NOT_RUNNING, EXIT_STARTUP_FAILED);
  }
  if (display_session_count == 0) {
    return end_with_message(Msg::NO_ACTIVE_DISPLAY_SESSIONS, Topic::NO_DISPLAY_SESSIONS, EXIT_NO_DISPLAY_SESSION);
  }
  return STARTED;
}

// The host layer's own messages ("signon.dat" missing or not in proper
// format) are boxes of the toolkit like every other, while the program runs
// in either mode; headless the toolkit also puts them on standard error.
class HostMessagesInBoxes {
 public:
  HostMessagesInBoxes() {
    set_host_message_box([](const std::string& text) { tk::message_box(text); });
  }
  ~HostMessagesInBoxes() { set_host_message_box(nullptr); }
  HostMessagesInBoxes(const HostMessagesInBoxes&) = delete;
  HostMessagesInBoxes& operator=(const HostMessagesInBoxes&) = delete;
};

// After a termination signal, at a wait for a key or at the end of a
// batch: the terminal given back, then the signal's own end.
[[noreturn]] void end_by_signal() {
  tk::end();
  dos::end_by_termination_signal();
}

}  // namespace

int program_main(int argc, const char* const* argv) {
  // Host passwords are in memory from the first specification or log-on
  // on: no core file is to hold them, and no other process of the user's
  // may read this one's memory.
  prctl(PR_SET_DUMPABLE, 0);
  dos::install_termination_handlers();
  const CommandLine command_line = parse_command_line(argc, argv);

  tk::StartOptions options;
  options.help_file = HELP_FILE;
  options.program_name_message = Msg::FERROVEX;
  options.banner = {"File transfer between this PC and a System/36, System/38 or AS/400",
                    "through a display session of the 5250 emulator"};
  if (tk::start(options) != 0) return EXIT_STARTUP_FAILED;
  const HostMessagesInBoxes host_messages;
  tk::set_termination_action(end_by_signal);

  if (const int failed = start_up(); failed != STARTED) return failed;
  if (command_line.batch) {
    // The runner's result is the exit code: -1 reaches the shell as 255.
    BatchSummary summary;
    int result;
    {
      const tk::HelpScope help(help_of(Topic::BATCH_RUN));
      result = run_batch(command_line.list_file, host_link(), summary);
    }
    if (dos::termination_signal() != 0) end_by_signal();
    tk::end();
    // Scripts that ask for it learn of failed transfers from the status.
    const char* wanted = std::getenv(FAILED_TRANSFER_STATUS);
    if (result == 0 && summary.failed > 0 && wanted != nullptr && std::string_view(wanted) == "1") {
      return EXIT_TRANSFERS_FAILED;
    }
    return result;
  }

  bind_hot_keys();
  run_main_menu();
  if (dos::termination_signal() != 0) end_by_signal();
  tk::end();
  current_view_record.reset();
  release_catalogue_buffers();
  std::vector<SelectionCriterion>().swap(current_criteria);
  return EXIT_NORMAL;
}

}  // namespace fvx
