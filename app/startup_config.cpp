// Start-up configuration: the default system type, the system type choice
// and the scan-code table loaded or built from a keyboard file.
#include "app/startup_config.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "dos/command.h"
#include "dos/dir_search.h"
#include "dos/files.h"
#include "keyscan/keyscan.h"
#include "lists/list_reader.h"
#include "messages/messages.h"
#include "records/transfer_spec.h"
#include "session/control_block.h"
#include "session/scan_codes.h"
#include "toolkit/boxes.h"
#include "toolkit/help.h"
#include "toolkit/item_list.h"
#include "toolkit/pick_list.h"
#include "ui/help_topics.h"
#include "ui/screen_frame.h"

namespace fvx {

namespace {

constexpr const char* SIGNON_FILE = "signon.dat";
constexpr const char* SIGNON_FILE_SHOWN = "SIGNON.DAT";
constexpr const char* SCAN_CODE_FILE = "scancode.tbl";
constexpr const char* SCAN_CODE_FILE_SHOWN = "SCANCODE.TBL";
constexpr const char* KEYBOARD_EXTENSION = "cfs";

constexpr int SCAN_CODE_LIST_ROWS = 14;
constexpr std::size_t SHOWN_NAME_LIMIT = 12;

struct SystemTypeChoice {
  const char* item;          // the list item, also current_spec.system_type
  const char* signon_line;   // how "signon.dat" names it
  const char* copy_command;
};

constexpr SystemTypeChoice SYSTEM_TYPES[] = {
    {"System 36", "SYSTEM 36", "copy signon.36 signon.dat >NUL"},
    {"System 38", "SYSTEM 38", "copy signon.38 signon.dat >NUL"},
    {"AS/400", "AS/400", "copy signon.400 signon.dat >NUL"},
};

std::function<void()> create_view_values_reset;

void show_message(const std::string& text) { tk::message_box(text); }

void show_file_error(MsgFor<int, const char*> message, int error, const char* file) {
  show_message(format_message(message, error, file));
}

// The system type of the first line that names one, or null when an empty
// line or the end of the file comes first.
const SystemTypeChoice* default_system_type(dos::File& file) {
  FileLineSource source(file);
  ListLine line;
  while (read_list_line(source, line) > 0) {
    for (const auto& type : SYSTEM_TYPES) {
      if (std::strncmp(line, type.signon_line, std::strlen(type.signon_line)) == 0) return &type;
    }
  }
  return nullptr;
}

// The list item of a keyboard file: its name up to the first "." among its
// first 12 characters.
std::string shown_name(const std::string& file_name) {
  const std::size_t dot = file_name.substr(0, SHOWN_NAME_LIMIT).find('.');
  return dot == std::string::npos ? file_name : file_name.substr(0, dot);
}

// The list of keyboard files; the chosen file's name, or "" after ESC.
std::string pick_keyboard_file(const std::vector<std::string>& files) {
  tk::FreshItemList fresh;
  for (std::size_t i = 0; i < files.size(); ++i) {
    tk::item_list().push_back(tk::Item{shown_name(files[i]), static_cast<int>(i + 1)});
  }
  show_status(Msg::STATUS_LIST);
  tk::PickListSpec spec;
  spec.title = message_text(Msg::SELECT_SCAN_CODE_TABLE);
  spec.rows = SCAN_CODE_LIST_ROWS;
  spec.width = tk::width_for(spec.title);
  spec.end_keys = tk::END_ESC | tk::END_ENTER;
  tk::PickResult result;
  {
    const tk::HelpScope help(help_of(Topic::SCAN_CODE_TABLE));
    result = tk::pick_from_list(tk::item_list(), spec);
  }
  if (result.key != tk::K_ENTER || result.index < 0) return "";
  // The file found is the one opened: its own name keeps the case of its
  // extension, which "NAME" + ".cfs" would not.
  return files[static_cast<std::size_t>(result.index)];
}

int write_scan_code_table() {
  auto file = dos::File::open(SCAN_CODE_FILE, dos::OpenMode::Create);
  if (!file.ok()) {
    show_file_error(Msg::ERROR_OPENING_FILE, file.error().code, SCAN_CODE_FILE_SHOWN);
    return -1;
  }
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(scan_code_table.data());
  errno = 0;
  const std::int64_t written = file.value().write({bytes, sizeof(ScanCodeTable)});
  const int write_error = errno;
  const int close_error = file.value().close();
  if (written != static_cast<std::int64_t>(sizeof(ScanCodeTable)) || close_error != 0) {
    show_file_error(Msg::ERROR_WRITING_FILE, close_error != 0 ? close_error : write_error, SCAN_CODE_FILE_SHOWN);
    return -1;
  }
  return 0;
}

}  // namespace

void set_create_view_values_reset(std::function<void()> reset) { create_view_values_reset = std::move(reset); }

int choose_default_system_type() {
  const std::optional<Msg> kept_status = current_status_message();
  int result = -1;
  {
    tk::FreshItemList fresh;
    for (const auto& type : SYSTEM_TYPES) tk::item_list().push_back(tk::Item{type.item});
    tk::PickListSpec spec;
    spec.title = message_text(Msg::SELECT_DEFAULT_SYSTEM_TYPE);
    spec.rows = static_cast<int>(std::size(SYSTEM_TYPES));
    spec.width = tk::width_for(spec.title);
    spec.end_keys = tk::END_ESC | tk::END_ENTER | tk::END_TAB;
    tk::PickResult picked;
    {
      const tk::HelpScope help(help_of(Topic::DEFAULT_SYSTEM_TYPE));
      show_status(Msg::STATUS_LIST);
      picked = tk::pick_from_list(tk::item_list(), spec);
    }
    if (picked.key == tk::K_ENTER && picked.index >= 0) {
      dos::run_command_line(SYSTEM_TYPES[picked.index].copy_command);
      result = 0;
    }
  }
  show_status(kept_status);
  return result;
}

int build_scan_code_table() {
  const std::vector<std::string> files = dos::find_files_with_extension(KEYBOARD_EXTENSION);
  if (files.empty()) {
    show_message(message_text(Msg::NO_CFS_FILES_LOADED));
    return -1;
  }
  const std::string chosen = pick_keyboard_file(files);
  if (chosen.empty()) return -1;

  for (auto& entry : scan_code_table) entry = {KEY_UNDEFINED, 0};
  auto file = dos::File::open(chosen, dos::OpenMode::Read);
  if (!file.ok()) return -1;
  FileLineSource source(file.value());
  if (!parse_keyscan_section(source, scan_code_table)) {
    show_message(message_text(Msg::CFS_FILE_FORMAT_ERROR));
    return -1;
  }
  file.value().close();
  return write_scan_code_table();
}

int load_startup_config() {
  auto signon = dos::File::open(SIGNON_FILE, dos::OpenMode::Read);
  if (!signon.ok()) {
    choose_default_system_type();
    signon = dos::File::open(SIGNON_FILE, dos::OpenMode::Read);
    if (!signon.ok()) {
      show_file_error(Msg::ERROR_OPENING_FILE, signon.error().code, SIGNON_FILE_SHOWN);
      return -1;
    }
  }
  const SystemTypeChoice* type = default_system_type(signon.value());
  signon.value().close();
  if (type == nullptr) {
    show_message(message_text(Msg::SIGNON_DAT_FORMAT_ERROR));
    return -1;
  }
  set_fixed_text(current_spec.system_type, type->item);
  reset_spec(current_spec);
  if (create_view_values_reset) create_view_values_reset();

  auto table = dos::File::open(SCAN_CODE_FILE, dos::OpenMode::Read);
  if (!table.ok()) return build_scan_code_table() == 0 ? 0 : -1;
  // Exactly the table: a longer file is not one either.
  ScanCodeTable loaded{};
  auto* bytes = reinterpret_cast<std::uint8_t*>(loaded.data());
  const std::int64_t got = table.value().read({bytes, sizeof loaded});
  const int read_error = got < 0 ? errno : 0;
  std::uint8_t extra = 0;
  const bool longer = got == static_cast<std::int64_t>(sizeof loaded) && table.value().read({&extra, 1}) > 0;
  table.value().close();
  if (got != static_cast<std::int64_t>(sizeof loaded) || longer) {
    show_file_error(Msg::ERROR_READING_FILE, read_error, SCAN_CODE_FILE_SHOWN);
    return -1;
  }
  scan_code_table = loaded;
  return 0;
}

}  // namespace fvx
