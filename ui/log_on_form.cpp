// The log-on form: its fields, its three choice lists, the log-on exit list
// with "Save As Defaults", and the values it leaves behind.
#include "ui/log_on_form.h"

#include <cstring>
#include <string>
#include <string_view>

#include "messages/messages.h"
#include "records/transfer_spec.h"
#include "specs/request_fill.h"
#include "toolkit/boxes.h"
#include "toolkit/help.h"
#include "toolkit/item_list.h"
#include "toolkit/pick_list.h"
#include "toolkit/toolkit.h"
#include "ui/choice_lists.h"
#include "ui/form_exit.h"
#include "ui/form_positions.h"
#include "ui/form_table.h"
#include "ui/help_topics.h"
#include "ui/logon_defaults.h"
#include "ui/screen_frame.h"

namespace fvx {

namespace {

enum Field : int {
  SYSTEM_TYPE, USER_ID, PASSWORD, USER_MENU, SIGNON_LIBRARY, PROCEDURE, SESSION, FORCE_LOG_ON, APP_USER_ID,
  APP_PASSWORD, FIELD_COUNT
};

enum class Kind { TEXT, HIDDEN_TEXT, SYSTEM_TYPES, SESSIONS, YES_NO };

using SpecField = std::span<char> (*)(TransferSpec& spec);

struct LogOnField {
  Field field;
  Msg label;
  int label_row;
  int label_col;
  int row;
  int col;
  int width;
  int max;
  Kind kind;
  int help;
  SpecField spec_field;
};

// Positions counted from the form's outer corner (form_positions.h).
constexpr LogOnField LOG_ON_FIELDS[] = {
    {SYSTEM_TYPE, Msg::HOST_SYSTEM_TYPE_LABEL, 2, 5, 4, 7, 12, 12, Kind::SYSTEM_TYPES, 28,
     [](TransferSpec& s) { return std::span<char>(s.system_type); }},
    {USER_ID, Msg::USER_ID_LABEL, 7, 5, 7, 16, 11, 10, Kind::TEXT, 29,
     [](TransferSpec& s) { return std::span<char>(s.user_id); }},
    {PASSWORD, Msg::PASSWORD_LABEL, 8, 5, 8, 16, 11, 10, Kind::HIDDEN_TEXT, 30,
     [](TransferSpec& s) { return std::span<char>(s.password); }},
    {USER_MENU, Msg::USER_MENU_LABEL, 9, 5, 9, 16, 11, 10, Kind::TEXT, 31,
     [](TransferSpec& s) { return std::span<char>(s.user_menu); }},
    {SIGNON_LIBRARY, Msg::LIBRARY_LABEL, 10, 5, 10, 16, 11, 10, Kind::TEXT, 32,
     [](TransferSpec& s) { return std::span<char>(s.signon_library); }},
    {PROCEDURE, Msg::PROCEDURE_LABEL, 11, 5, 11, 16, 11, 10, Kind::TEXT, 33,
     [](TransferSpec& s) { return std::span<char>(s.procedure); }},
    {SESSION, Msg::HOST_SESSION_LABEL, 2, 43, 2, 57, 19, 18, Kind::SESSIONS, 34,
     [](TransferSpec& s) { return std::span<char>(s.session); }},
    {FORCE_LOG_ON, Msg::FORCE_LOG_ON_LABEL, 4, 43, 4, 57, 4, 4, Kind::YES_NO, 35,
     [](TransferSpec& s) { return std::span<char>(s.force_log_on); }},
    {APP_USER_ID, Msg::FERROVEX_ID_LABEL, 7, 37, 7, 56, 5, 4, Kind::TEXT, 36,
     [](TransferSpec& s) { return std::span<char>(s.app_user_id); }},
    {APP_PASSWORD, Msg::FERROVEX_PASSWORD_LABEL, 8, 37, 8, 56, 5, 4, Kind::HIDDEN_TEXT, 37,
     [](TransferSpec& s) { return std::span<char>(s.app_password); }},
};
static_assert(std::size(LOG_ON_FIELDS) == FIELD_COUNT);

static_assert(fields_in_order(LOG_ON_FIELDS), "LOG_ON_FIELDS holds the fields in their order");

constexpr std::size_t LOG_ON_IMAGE_SIZE = 102;
static_assert(form_image_size(LOG_ON_FIELDS) == LOG_ON_IMAGE_SIZE);

constexpr auto HELP_TOPICS = form_help_topics(LOG_ON_FIELDS);

constexpr std::size_t APP_FIELD_WIDTH = 4;  // what the host application takes, blank-padded

// What a field of the record shows on the form: its text up to the first
// byte that is no printable character (the form can hold nothing else),
// and no longer than the field takes.
std::string readable_text(std::span<const char> field, int max) {
  std::string text;
  for (char c : field) {
    if (c < 32 || c > 126 || static_cast<int>(text.size()) >= max) break;
    text += c;
  }
  return text;
}

void store_text(std::span<char> field, std::string_view text) {
  const std::size_t n = std::min(text.size(), field.size() - 1);
  std::memcpy(field.data(), text.data(), n);
  std::memset(field.data() + n, 0, field.size() - n);
}

void pad_with_blanks(std::span<char> field) {
  std::size_t n = strnlen(field.data(), field.size());
  for (; n < APP_FIELD_WIDTH && n < field.size() - 1; ++n) field[n] = ' ';
}

void open_choice(tk::Form& form, int field, int /*key*/) {
  switch (LOG_ON_FIELDS[field].kind) {
    case Kind::SYSTEM_TYPES: choose_from_list(form, field, host_systems_list()); break;
    case Kind::SESSIONS: choose_from_list(form, field, session_list()); break;
    case Kind::YES_NO: choose_from_list(form, field, yes_no_list(YesNoField::FORCE_LOG_ON)); break;
    default: break;
  }
}

// Blanks alone count as empty: leaving the form pads an empty ID with
// blanks, and the host application would only refuse those.
bool filled(const std::string& text) { return text.find_first_not_of(' ') != std::string::npos; }

bool app_log_on_given(const tk::Form& form) {
  if (filled(form.text(APP_USER_ID)) && filled(form.text(APP_PASSWORD))) return true;
  tk::message_box(message_text(Msg::FERROVEX_ID_AND_PASSWORD_REQUIRED));
  return false;
}

// The exit list's items, recognised by their first four characters.
enum class ExitItem { LOG_ON, SKIP, EXIT, CONTINUE, SAVE };

struct ExitListItem {
  const char* text;
  ExitItem item;
};

constexpr ExitListItem EXIT_LIST[] = {
    {"Log On", ExitItem::LOG_ON}, {"Skip Host Log On", ExitItem::SKIP}, {"Exit", ExitItem::EXIT},
    {"Continue", ExitItem::CONTINUE}, {"Save As Defaults", ExitItem::SAVE},
};

struct ExitPrefix {
  const char* prefix;
  ExitItem item;
};

constexpr ExitPrefix EXIT_PREFIXES[] = {
    {"Log ", ExitItem::LOG_ON}, {"Skip", ExitItem::SKIP}, {"Exit", ExitItem::EXIT}, {"Save", ExitItem::SAVE},
};

ExitItem recognised(std::string_view text) {
  for (const auto& p : EXIT_PREFIXES) {
    if (text.substr(0, 4) == p.prefix) return p.item;
  }
  return ExitItem::CONTINUE;
}

}  // namespace

LogOnForm::LogOnForm(int mode)
    : mode_(mode),
      form_(program_form(
          message_text(mode == LOG_ON_MODE ? Msg::LOG_ONTO_HOST_SYSTEM : Msg::HOST_LOG_ON_PARAMETERS_TITLE))) {}

void LogOnForm::apply_system_38_rule() {
  const bool system_38 = form_.text(SYSTEM_TYPE) == SYSTEM_38;
  for (int field : {USER_MENU, SIGNON_LIBRARY, PROCEDURE}) form_.set_display_only(field, system_38);
}

int LogOnForm::run(LogonParams& params) {
  if (mode_ == LOG_ON_MODE) read_logon_defaults(current_spec);
  for (const auto& f : LOG_ON_FIELDS) {
    tk::FieldSpec spec;
    spec.label = message_text(f.label);
    place_field(spec, f.label_row, f.label_col, f.row, f.col);
    spec.width = f.width;
    spec.max_length = f.max;
    spec.text = readable_text(f.spec_field(current_spec), f.max);
    spec.help = f.help;
    if (f.kind == Kind::TEXT) spec.flags = tk::FIELD_UPPER;
    if (f.kind == Kind::HIDDEN_TEXT) spec.flags = tk::FIELD_UPPER | tk::FIELD_HIDDEN;
    if (f.kind == Kind::SYSTEM_TYPES) {
      spec.handler = [this](tk::Form& form, int field, int key) {
        open_choice(form, field, key);
        apply_system_38_rule();
      };
    } else if (f.kind == Kind::SESSIONS || f.kind == Kind::YES_NO) {
      spec.handler = open_choice;
    }
    if (f.field == FORCE_LOG_ON && mode_ == LOG_ON_MODE) spec.flags |= tk::FIELD_DISPLAY_ONLY;
    form_.add_field(std::move(spec));
  }
  apply_system_38_rule();

  show_status(mode_ == LOG_ON_MODE ? Msg::STATUS_LOG_ON_FORM : Msg::STATUS_FORM);
  const int result = mode_ == LOG_ON_MODE ? form_.run([this](tk::Form&) { return exit_list(); })
                                          : form_.run(form_exit_handler());
  return end(result, params);
}

int LogOnForm::exit_list() {
  // No key can come to choose an item (headless, keys used up): as "Exit".
  if (tk::keys_exhausted()) return EXIT_CHOSEN;
  // The list's topic also explains the boxes its items may show.
  const tk::HelpScope help(help_of(Topic::LOG_ON_EXIT_LIST));
  const std::optional<Msg> before = current_status_message();
  tk::ItemList items;
  for (const auto& item : EXIT_LIST) items.push_back(tk::Item{item.text, static_cast<int>(item.item)});
  const std::string title = message_text(Msg::LOG_ON_OR_CONTINUE);
  tk::PickListSpec spec;
  spec.title = title;
  spec.rows = static_cast<int>(items.size());
  spec.width = tk::width_for(title);
  show_status(Msg::STATUS_LIST);
  const tk::PickResult picked = tk::pick_from_list(items, spec);
  show_status(before);
  if (picked.key != tk::K_ENTER || picked.index < 0) return tk::FORM_STAY;

  switch (recognised(items[static_cast<std::size_t>(picked.index)].text)) {
    case ExitItem::LOG_ON:
      return app_log_on_given(form_) ? LOG_ON_CHOSEN : tk::FORM_STAY;
    case ExitItem::SKIP:
      if (form_.text(SESSION).starts_with('1')) {
        const tk::HelpScope session_help(help_of(Topic::LOGGED_ON_SESSION));
        tk::message_box(message_text(Msg::LOGGED_ON_SESSION_REQUIRED));
        return tk::FORM_STAY;
      }
      return app_log_on_given(form_) ? SKIP_HOST_LOG_ON_CHOSEN : tk::FORM_STAY;
    case ExitItem::EXIT:
      return EXIT_CHOSEN;
    case ExitItem::SAVE:
      save_as_defaults();
      return tk::FORM_STAY;
    case ExitItem::CONTINUE:
      break;
  }
  return tk::FORM_STAY;
}

void LogOnForm::save_as_defaults() {
  reset_spec(current_spec);
  for (const auto& f : LOG_ON_FIELDS) {
    if (f.field != FORCE_LOG_ON) store_text(f.spec_field(current_spec), form_.text(f.field));
  }
  const SpecFileResult written = write_logon_defaults(current_spec);
  if (!written.ok()) tk::message_box(spec_file_failure_text(written, LOGON_DEFAULTS_FILE));
}

int LogOnForm::end(int result, LogonParams& params) {
  if (mode_ == EDIT_MODE && result != 0) {
    form_.close();
    return result;
  }
  const std::vector<char> image = form_.field_data();
  if (image.size() != LOG_ON_IMAGE_SIZE) {
    tk::message_box(message_text(Msg::FORM_DATA_SIZE_MISMATCH));
    if (mode_ == EDIT_MODE) form_.close();
    return -1;
  }
  std::size_t at = 0;
  for (const auto& f : LOG_ON_FIELDS) {
    const std::size_t slot = static_cast<std::size_t>(f.max) + 1;
    if (f.field != FORCE_LOG_ON || mode_ == EDIT_MODE) {
      store_text(f.spec_field(current_spec), std::string_view(image.data() + at, strnlen(image.data() + at, slot)));
    }
    at += slot;
  }
  pad_with_blanks(current_spec.app_user_id);
  pad_with_blanks(current_spec.app_password);
  fill_logon_params(current_spec, params);
  if (mode_ == EDIT_MODE) form_.close();
  return result;
}

int log_on_form(int mode, LogonParams& params) {
  LogOnForm form(mode);
  return form.run(params);
}

int edit_log_on_parameters() {
  LogonParams params{};
  return log_on_form(EDIT_MODE, params);
}

std::span<const int> log_on_form_help_topics() { return HELP_TOPICS; }

}  // namespace fvx
