// The table of actions: the screens that the session menu's pull-downs
// open, each with the refusal rules that run before it and what follows
// its result (the save of the specification, the criteria reload).
//
// How a screen plugs in: write it as `int screen()` returning 0 when its
// changes were accepted, 1 when the user left it without them (criteria
// editor) and -1 otherwise, and put the function into its entry of
// SESSION_ACTIONS in session_actions.cpp.
#pragma once

#include <span>

namespace fvx {

enum class SessionAction {
  PC_DATA,
  HOST_LOG_ON_PARAMETERS,
  SELECT_VIEW,
  UPDATE_HOST_FILE_LIST,
  SELECTION_CRITERIA,
  NUMERIC_OPTIONS,
  LOAD_SPEC,
  CREATE_SPEC,
  DELETE_SPEC,
  CREATE_VIEW,
  EDIT_VIEW,
  DELETE_VIEW,
};

using ScreenFunction = int (*)();

// Rules that refuse an action before its screen opens.
enum Refusal : unsigned {
  REFUSE_NONE = 0,
  REFUSE_ON_SYSTEM_36 = 1u << 0,      // message 150 while system_type is "System 36"
  REFUSE_UNLESS_READ_VIEW = 1u << 1,  // message 172 unless view_type begins with "R"
};

// What follows the screen's result.
enum class AfterResult {
  NOTHING,
  SAVE_ON_ACCEPT,           // 0: save_spec
  SAVE_OR_RELOAD_CRITERIA,  // 0: save_spec; 1: the criteria read back from the file
};

struct SessionActionEntry {
  SessionAction action;
  ScreenFunction run;
  unsigned refusals;
  AfterResult after;
};

std::span<const SessionActionEntry> session_actions();
const SessionActionEntry& session_action(SessionAction action);

// Runs the action: its refusals (a box with the message, nothing opened),
// then its screen, then what follows the result. The screen's result, or
// -1 when refused.
int run_session_action(SessionAction action);

// After the criteria editor was left without saving: current_criteria read
// back from the specification's file (criteria_count records behind the
// header), or released when the count is 0. A failure shows message 62, 63
// or 71 and leaves current_criteria as it was.
void reload_criteria();

}  // namespace fvx
