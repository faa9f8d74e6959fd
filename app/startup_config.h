// Start-up configuration: before the emulator is looked for, the default
// host system type from "signon.dat" and the key table from "scancode.tbl".
// A missing file is made with the user's help: a choice of system type
// copies the matching sign-on description into place, a choice among the
// emulator's keyboard files (".cfs") compiles one into "scancode.tbl".
#pragma once

#include <functional>

namespace fvx {

// 0 when both files are in place and scan_code_table is loaded; -1 after
// its own message. current_spec is reset with the default system_type.
int load_startup_config();
// 0 after a choice (its copy command has been run), -1 when the list was
// left without one.
int choose_default_system_type();
// 0 when "scancode.tbl" has been written and the table is in memory, -1
// otherwise (after a message, except when the list was left with ESC or
// the chosen file cannot be opened).
int build_scan_code_table();

// Clears the remembered values of the "Create View" form; the view editor
// puts its own here. Without one nothing is cleared.
void set_create_view_values_reset(std::function<void()> reset);

}  // namespace fvx
