// The signed-on part of the shell: the log-on sequence of the main bar's
// "Log On", the session menu bar with its pull-downs (Edit, Create/Load,
// View, Host Data) over the specification window, and the leave sequence
// that ends the host application and offers the sign-off.
//
// How the next screens plug in: not here. The pull-downs reach their
// screens through the table of actions (session_actions.h).
#pragma once

#include <vector>

namespace fvx {

// "Log On" on the main bar: the log-on form, the sign-on and the host
// application start with their boxes, and on success the session menu bar
// until the user leaves it. Failures are shown (messages 18, 134, 135) and
// the main bar goes on.
void log_on_sequence();

// The session menu bar over the specification window, with the main bar's
// items kept in list slot 1 while it runs; returns when the user has left
// it through the leave sequence.
void run_session_menu();

// Session menu bar item values.
inline constexpr int SESSION_RUN_TRANSFER = 1;
inline constexpr int SESSION_EDIT = 2;
inline constexpr int SESSION_CREATE_LOAD = 3;
inline constexpr int SESSION_VIEWS = 4;

// The help topics of the session bar's and its pull-downs' items.
std::vector<int> session_menu_help_topics();

}  // namespace fvx
