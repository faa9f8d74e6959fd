// "PC Data": the PC side of the current transfer specification (PC file
// name, PC file operation, file format, skip bad records) in one form.
#pragma once

#include <span>

namespace fvx {

// The help topics of the form's fields.
inline constexpr int HELP_PC_FILENAME = 44;
inline constexpr int HELP_PC_FILE_OPERATION = 45;
inline constexpr int HELP_FILE_FORMAT = 46;
inline constexpr int HELP_SKIP_BAD_RECORDS = 53;

// 0 when the user saved the form's values into current_spec (the menu then
// calls save_spec); -1 when the form was left without changes or its data
// did not collect (message 1).
int pc_data_form();

// The help topics the form pushes, in field order.
std::span<const int> pc_data_form_help_topics();

}  // namespace fvx
