// The table of actions of the session menu's pull-downs, their refusal
// rules, and the criteria reload after an abandoned criteria edit.
#include "ui/session_actions.h"

#include <string>

#include "messages/messages.h"
#include "records/transfer_spec.h"
#include "specs/save_spec.h"
#include "specs/spec_file.h"
#include "toolkit/boxes.h"
#include "ui/criteria_editor.h"
#include "ui/file_list_update.h"
#include "ui/log_on_form.h"
#include "ui/numeric_options_form.h"
#include "ui/pc_data_form.h"
#include "ui/select_view.h"
#include "ui/spec_operations.h"
#include "ui/view_editor.h"

namespace fvx {

namespace {

// One entry per action, in the order of SessionAction.
constexpr SessionActionEntry SESSION_ACTIONS[] = {
    {SessionAction::PC_DATA, pc_data_form, REFUSE_NONE, AfterResult::SAVE_ON_ACCEPT},
    {SessionAction::HOST_LOG_ON_PARAMETERS, edit_log_on_parameters, REFUSE_NONE, AfterResult::SAVE_ON_ACCEPT},
    {SessionAction::SELECT_VIEW, select_view, REFUSE_NONE, AfterResult::SAVE_ON_ACCEPT},
    {SessionAction::UPDATE_HOST_FILE_LIST, update_host_file_list, REFUSE_ON_SYSTEM_36, AfterResult::NOTHING},
    {SessionAction::SELECTION_CRITERIA, edit_criteria, REFUSE_ON_SYSTEM_36 | REFUSE_UNLESS_READ_VIEW,
     AfterResult::SAVE_OR_RELOAD_CRITERIA},
    {SessionAction::NUMERIC_OPTIONS, edit_numeric_options, REFUSE_NONE, AfterResult::SAVE_ON_ACCEPT},
    {SessionAction::LOAD_SPEC, load_spec, REFUSE_NONE, AfterResult::SAVE_ON_ACCEPT},
    {SessionAction::CREATE_SPEC, create_spec, REFUSE_NONE, AfterResult::SAVE_ON_ACCEPT},
    {SessionAction::DELETE_SPEC, delete_spec, REFUSE_NONE, AfterResult::SAVE_ON_ACCEPT},
    {SessionAction::CREATE_VIEW, create_view, REFUSE_NONE, AfterResult::NOTHING},
    {SessionAction::EDIT_VIEW, edit_view, REFUSE_NONE, AfterResult::NOTHING},
    {SessionAction::DELETE_VIEW, delete_view, REFUSE_NONE, AfterResult::NOTHING},
};

constexpr bool in_action_order() {
  for (std::size_t i = 0; i < std::size(SESSION_ACTIONS); ++i) {
    if (static_cast<std::size_t>(SESSION_ACTIONS[i].action) != i) return false;
  }
  return true;
}
static_assert(in_action_order(), "SESSION_ACTIONS holds one entry per action, in the order of SessionAction");

struct RefusalRule {
  Refusal refusal;
  bool (*applies)(const TransferSpec& spec);
  Msg message;
};

// In the order they are checked.
constexpr RefusalRule REFUSAL_RULES[] = {
    {REFUSE_ON_SYSTEM_36, [](const TransferSpec& spec) { return spec_is_system_36(spec); },
     Msg::NOT_SUPPORTED_ON_SYSTEM_36},
    {REFUSE_UNLESS_READ_VIEW, [](const TransferSpec& spec) { return !spec_is_read_view(spec); },
     Msg::CRITERIA_FOR_READ_VIEW_ONLY},
};

// The first rule of `refusals` that holds shows its message: true.
bool refused(unsigned refusals) {
  for (const auto& rule : REFUSAL_RULES) {
    if ((refusals & rule.refusal) != 0 && rule.applies(current_spec)) {
      tk::message_box(message_text(rule.message));
      return true;
    }
  }
  return false;
}

}  // namespace

std::span<const SessionActionEntry> session_actions() { return SESSION_ACTIONS; }

const SessionActionEntry& session_action(SessionAction action) {
  return SESSION_ACTIONS[static_cast<std::size_t>(action)];
}

int run_session_action(SessionAction action) {
  const SessionActionEntry& entry = session_action(action);
  if (refused(entry.refusals)) return -1;
  const int result = entry.run();
  if (result == 0 && entry.after != AfterResult::NOTHING) save_spec();
  if (result == 1 && entry.after == AfterResult::SAVE_OR_RELOAD_CRITERIA) reload_criteria();
  return result;
}

void reload_criteria() {
  const int count = spec_criteria_count(current_spec);
  if (count <= 0) {
    std::vector<SelectionCriterion>().swap(current_criteria);
    return;
  }
  const std::string file = existing_spec_file_name(fixed_text(current_spec.name));
  const SpecFileResult result = read_spec_criteria(file, count, current_criteria);
  if (!result.ok()) tk::message_box(spec_file_failure_text(result, file));
}

}  // namespace fvx
