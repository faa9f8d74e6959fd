// The interactive shell's main menu bar and the exit confirmation.
#pragma once

#include <vector>

namespace fvx {

// Status line 113 and the main menu bar ("Log On", "Run Transfer",
// "Exit Ferrovex") on row 3; returns when the user has confirmed the exit.
void run_main_menu();

// The exit question with its help topic pushed; true when the user wants
// to leave (or the question cannot be asked).
bool confirm_exit();

// The help topics of the bar's items.
std::vector<int> main_menu_help_topics();

// Main menu bar item values.
inline constexpr int MAIN_LOG_ON = 1;
inline constexpr int MAIN_RUN_TRANSFER = 2;
inline constexpr int MAIN_EXIT = 3;

}  // namespace fvx
