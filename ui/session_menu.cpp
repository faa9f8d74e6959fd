// The log-on sequence, the session menu bar with its pull-downs, and the
// leave sequence.
#include "ui/session_menu.h"

#include <optional>
#include <span>

#include "host/host_link.h"
#include "messages/messages.h"
#include "records/transfer_spec.h"
#include "session/result_codes.h"
#include "specs/logon_state.h"
#include "specs/program_host_link.h"
#include "specs/save_spec.h"
#include "specs/spec_window.h"
#include "toolkit/boxes.h"
#include "toolkit/help.h"
#include "toolkit/item_list.h"
#include "toolkit/menu.h"
#include "toolkit/toolkit.h"
#include "ui/help_topics.h"
#include "ui/log_on_form.h"
#include "ui/menu_bar.h"
#include "ui/run_transfer_menu.h"
#include "ui/screen_frame.h"
#include "ui/session_actions.h"
#include "ui/spec_window_view.h"

namespace fvx {

namespace {

constexpr int SESSION_BAR_ROW = 3;
constexpr int SESSION_BAR_GAP = 2;

// Where a menu's items wait while a menu it opens is current.
constexpr int MAIN_BAR_SLOT = 1;
constexpr int SESSION_BAR_SLOT = 2;
constexpr int EDIT_PULLDOWN_SLOT = 3;

constexpr const char* ONE_BLANK = " ";  // what the waiting boxes' "%s" receives

constexpr BarEntry SESSION_BAR[] = {
    {SESSION_RUN_TRANSFER, Msg::RUN_TRANSFER, 1, Msg::EXECUTE_FILE_TRANSFERS},
    {SESSION_EDIT, Msg::EDIT_TRANSFER_SPEC, 3, Msg::CHANGE_CURRENT_SPECIFICATION},
    {SESSION_CREATE_LOAD, Msg::CREATE_LOAD_TRANSFER_SPEC, 4, Msg::CREATE_OR_LOAD_NEW_SPECIFICATION},
    {SESSION_VIEWS, Msg::CREATE_EDIT_VIEW, 5, Msg::EDIT_OR_CREATE_HOST_VIEW},
};

// A pull-down item: a screen of the table of actions, or (no action) the
// Host Data pull-down.
struct PulldownEntry {
  int value;
  Msg label;
  int help;
  std::optional<SessionAction> action;
};

constexpr PulldownEntry EDIT_ITEMS[] = {
    {1, Msg::HOST_DATA, 6, std::nullopt},
    {2, Msg::PC_DATA, 7, SessionAction::PC_DATA},
    {3, Msg::HOST_LOG_ON_PARAMETERS, 8, SessionAction::HOST_LOG_ON_PARAMETERS},
};

constexpr PulldownEntry HOST_DATA_ITEMS[] = {
    {1, Msg::SELECT_VIEW, 15, SessionAction::SELECT_VIEW},
    {2, Msg::UPDATE_HOST_FILE_LIST, 16, SessionAction::UPDATE_HOST_FILE_LIST},
    {3, Msg::SELECTION_CRITERIA, 17, SessionAction::SELECTION_CRITERIA},
    {4, Msg::NUMERIC_OPTIONS, 18, SessionAction::NUMERIC_OPTIONS},
};

constexpr PulldownEntry CREATE_LOAD_ITEMS[] = {
    {1, Msg::LOAD_TRANSFER_SPECIFICATION, 9, SessionAction::LOAD_SPEC},
    {2, Msg::CREATE_TRANSFER_SPECIFICATION, 10, SessionAction::CREATE_SPEC},
    {3, Msg::DELETE_TRANSFER_SPECIFICATION, 11, SessionAction::DELETE_SPEC},
};

constexpr PulldownEntry VIEW_ITEMS[] = {
    {1, Msg::CREATE_VIEW, 12, SessionAction::CREATE_VIEW},
    {2, Msg::EDIT_VIEW, 13, SessionAction::EDIT_VIEW},
    {3, Msg::DELETE_VIEW, 14, SessionAction::DELETE_VIEW},
};

struct Pulldown {
  std::span<const PulldownEntry> entries;
  int centre_row;
  int centre_col;
};

constexpr Pulldown EDIT_PULLDOWN = {EDIT_ITEMS, 8, 22};
constexpr Pulldown HOST_DATA_PULLDOWN = {HOST_DATA_ITEMS, 10, 22};
constexpr Pulldown CREATE_LOAD_PULLDOWN = {CREATE_LOAD_ITEMS, 8, 45};
constexpr Pulldown VIEW_PULLDOWN = {VIEW_ITEMS, 8, 66};

constexpr Pulldown PULLDOWNS[] = {EDIT_PULLDOWN, HOST_DATA_PULLDOWN, CREATE_LOAD_PULLDOWN, VIEW_PULLDOWN};

void open_pulldown(const Pulldown& menu, int opener_slot);

void run_pulldown_item(const PulldownEntry& entry) {
  if (entry.action) {
    run_session_action(*entry.action);
    return;
  }
  open_pulldown(HOST_DATA_PULLDOWN, EDIT_PULLDOWN_SLOT);
  show_current_spec();
}

// The menu's items become the current list while the opener's wait in
// `opener_slot`; the pull-down stays open after each item until ESC.
void open_pulldown(const Pulldown& menu, int opener_slot) {
  tk::store_item_list(opener_slot);
  tk::ItemList& items = tk::item_list();
  for (const auto& e : menu.entries) items.push_back(tk::Item{message_text(e.label), e.value, e.help});
  tk::PulldownSpec spec;
  spec.place = tk::centred_on(menu.centre_row, menu.centre_col);
  spec.border = tk::BORDER_DOUBLE;
  tk::run_pulldown(items, spec, [&menu](int value) {
    if (value == tk::MENU_ESCAPE) return tk::MENU_END;
    for (const auto& e : menu.entries) {
      if (e.value == value) run_pulldown_item(e);
    }
    show_status(Msg::STATUS_MENU);  // the pull-down waits again
    return tk::MENU_CONTINUE;
  });
  items.clear();
  tk::take_item_list(opener_slot);
}

// A waiting box without a title while a host operation runs.
template <typename Operation>
ResultCode with_waiting_box(MsgFor<const char*> message, Operation operation) {
  const tk::Window box = tk::notice_box(format_message(message, ONE_BLANK));
  return operation();
}

void show_code(MsgFor<int> message, ResultCode code) {
  tk::message_box(format_message(message, result_code_number(code)));
}

// The sign-off with its box; a failure is shown.
void sign_off(const LogonParams& params) {
  const ResultCode rc = with_waiting_box(Msg::LOGGING_OFF_HOST, [&] { return host_link().log_off(params); });
  if (rc != RC_OK) show_code(Msg::LOG_OFF_FAILED, rc);
}

// The log-off question and, on yes, the sign-off; its topic explains a
// failed sign-off as well. True when the user answered yes.
bool offer_sign_off(const LogonParams& params) {
  const tk::HelpScope help(help_of(Topic::LOG_OFF_HOST));
  if (tk::ask_yes_no(message_text(Msg::LOG_OFF_HOST), true) != tk::ANSWER_YES) return false;
  sign_off(params);
  return true;
}

// ESC on the session bar; true when the bar ends.
bool leave_sequence() {
  // No key can come to answer (headless, keys used up): the bar ends and
  // the host is left as it is.
  if (tk::keys_exhausted()) return true;
  // The question's topic also explains the failure box that may follow it.
  const tk::HelpScope help(help_of(Topic::TERMINATE_HOST_APPLICATION));
  if (tk::ask_yes_no(message_text(Msg::TERMINATE_HOST_APPLICATION), true) != tk::ANSWER_YES) return false;
  const ResultCode ended = with_waiting_box(Msg::TERMINATING_HOST_FERROVEX, [] { return host_link().end_app(); });
  if (ended != RC_OK) {
    show_code(Msg::HOST_FERROVEX_FAILED, ended);
    return true;
  }
  if (!offer_sign_off(current_logon)) return true;
  reset_spec(current_spec);
  logged_on = 0;
  return true;
}

int session_bar_handler(int value) {
  switch (value) {
    case SESSION_RUN_TRANSFER:
      run_transfer_sequence();
      show_current_spec();
      break;
    case SESSION_EDIT:
      if (fixed_text(current_spec.name).empty()) {
        tk::message_box(message_text(Msg::CREATE_OR_LOAD_SPECIFICATION_FIRST));
        break;
      }
      open_pulldown(EDIT_PULLDOWN, SESSION_BAR_SLOT);
      show_current_spec();
      break;
    case SESSION_CREATE_LOAD:
      open_pulldown(CREATE_LOAD_PULLDOWN, SESSION_BAR_SLOT);
      show_current_spec();
      break;
    case SESSION_VIEWS:
      if (spec_is_system_36(current_spec)) {
        tk::message_box(message_text(Msg::NOT_SUPPORTED_ON_SYSTEM_36));
        break;
      }
      open_pulldown(VIEW_PULLDOWN, SESSION_BAR_SLOT);
      show_current_spec();
      break;
    case tk::MENU_ESCAPE:
      if (leave_sequence()) return tk::MENU_END;
      break;
    default:
      break;
  }
  show_status(Msg::STATUS_MENU);
  return tk::MENU_CONTINUE;
}

}  // namespace

void run_session_menu() {
  {
    SpecWindowView window;
    window.create();
    save_spec();
    tk::store_item_list(MAIN_BAR_SLOT);
    show_status(Msg::STATUS_MENU);
    run_bar(SESSION_BAR, SESSION_BAR_ROW, SESSION_BAR_GAP, session_bar_handler);
    tk::item_list().clear();
  }
  tk::take_item_list(MAIN_BAR_SLOT);
}

void log_on_sequence() {
  {
    LogonParams params{};
    LogOnForm form(LOG_ON_MODE);
    const int chosen = form.run(params);
    if (chosen != LOG_ON_CHOSEN && chosen != SKIP_HOST_LOG_ON_CHOSEN) return;
    if (chosen == LOG_ON_CHOSEN) {
      const ResultCode signed_on =
          with_waiting_box(Msg::LOGGING_ONTO_HOST, [&] { return host_link().log_on(params); });
      if (signed_on != RC_OK) {
        show_code(Msg::LOG_ON_FAILED, signed_on);
        return;
      }
    }
    const ResultCode started =
        with_waiting_box(Msg::STARTING_HOST_FERROVEX, [&] { return host_link().start_app(params); });
    if (started != RC_OK) {
      show_code(Msg::HOST_FERROVEX_FAILED, started);
      host_link().end_app();
      offer_sign_off(params);
      return;
    }
    logged_on = 1;
    current_logon = params;
  }
  run_session_menu();
}

std::vector<int> session_menu_help_topics() {
  std::vector<int> topics = bar_help_topics(SESSION_BAR);
  for (const auto& menu : PULLDOWNS) {
    for (const auto& e : menu.entries) topics.push_back(e.help);
  }
  return topics;
}

}  // namespace fvx
