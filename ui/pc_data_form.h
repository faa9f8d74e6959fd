// "PC Data": the PC side of the current transfer specification (PC file
// name, PC file operation, file format, skip bad records) in one form.
#pragma once

namespace fvx {

// 0 when the user saved the form's values into current_spec (the menu then
// calls save_spec); -1 when the form was left without changes or its data
// did not collect (message 1).
int pc_data_form();

}  // namespace fvx
