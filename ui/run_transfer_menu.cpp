// "Run Transfer": the sign-on screen search, the marking list, the list file
// and the batch run.
#include "ui/run_transfer_menu.h"

#include <cstring>
#include <string>

#include "dos/files.h"
#include "host/signon_config.h"
#include "messages/messages.h"
#include "session/charset.h"
#include "session/session.h"
#include "specs/batch_runner.h"
#include "specs/logon_state.h"
#include "toolkit/boxes.h"
#include "toolkit/help.h"
#include "ui/help_topics.h"
#include "ui/spec_file_list.h"

namespace fvx {

namespace {

constexpr const char* RUN_LIST_DISPLAY_NAME = "FERROVEX.TRN";

bool screen_shows(std::int32_t position, const char* signature) {
  const std::size_t length = std::strlen(signature);
  char shown[SIGNON_TEXT_SIZE] = {};
  if (read_screen(position, length, reinterpret_cast<std::uint8_t*>(shown)) != length) return false;
  if (to_ascii(shown, length) != length) return false;
  return std::memcmp(shown, signature, length) == 0;
}

// Writes one line per name, each ended by CR LF; false after the message.
bool write_run_list(const std::vector<std::string>& names) {
  auto opened = dos::File::open(RUN_LIST_FILE, dos::OpenMode::Create);
  if (!opened.ok()) {
    tk::message_box(format_message(Msg::ERROR_OPENING_FILE, opened.error().code, RUN_LIST_DISPLAY_NAME));
    return false;
  }
  std::string text;
  for (const auto& name : names) text += name + "\r\n";
  errno = 0;
  bool written = opened.value().write_all(text);
  int error = errno;
  if (const int closed = opened.value().close(); written && closed != 0) {
    written = false;
    error = closed;
  }
  if (!written) {
    // A list cut short would run only some of the marked specifications.
    tk::message_box(format_message(Msg::ERROR_WRITING_FILE, error, RUN_LIST_DISPLAY_NAME));
    return false;
  }
  return true;
}

}  // namespace

bool find_signon_screen_session(bool& config_failed) {
  config_failed = false;
  char signature[SIGNON_TEXT_SIZE] = {};
  std::int32_t position = NO_POSITION;
  bool config_read = false;
  for (int number = 1; number <= static_cast<int>(session_table.entries.size()); ++number) {
    if (session_table.entries[static_cast<std::size_t>(number - 1)] == 0) continue;
    if (select_session(number) != RC_OK) continue;
    if (!config_read) {
      if (read_signon_config(SIGNON_READ_SIGNATURE, SYSTEM_TYPE_ANY, signature, position) != 0) {
        config_failed = true;
        return false;
      }
      config_read = true;
    }
    if (screen_shows(position, signature)) return true;
  }
  return false;
}

void run_transfer_from_main_bar() {
  if (logged_on == 0) {
    bool config_failed = false;
    if (!find_signon_screen_session(config_failed)) {
      if (config_failed) return;
      tk::HelpScope help(help_of(Topic::NOT_ON_SIGNON_SCREEN));
      tk::message_box(message_text(Msg::NOT_ON_SIGNON_SCREEN));
      return;
    }
  }
  run_transfer_sequence();
}

void run_transfer_sequence() {
  SpecFilePick pick;
  {
    tk::HelpScope help(help_of(Topic::RUN_TRANSFER_LIST));
    if (pick_spec_file(Msg::EXECUTE_FILE_TRANSFERS, pick, true) != PICK_CHOSEN) return;
  }
  if (!write_run_list(pick.marked)) return;
  run_batch(RUN_LIST_FILE);
}

}  // namespace fvx
