// The "Create/Edit View" screen: the current host view record's values in
// a window, with the option menu that changes its type and description,
// adds and deletes its fields, and saves it to the host.
#pragma once

#include <vector>

#include "toolkit/window.h"

namespace fvx {

// Help topics of the screen's option menu.
inline constexpr int HELP_VIEW_TYPE_ITEM = 330;
inline constexpr int HELP_VIEW_DESCRIPTION_ITEM = 331;
inline constexpr int HELP_ADD_VIEW_FIELD_ITEM = 332;
inline constexpr int HELP_DELETE_VIEW_FIELD_ITEM = 333;
inline constexpr int HELP_SAVE_VIEW_ITEM = 334;
inline constexpr int HELP_EXIT_VIEW_ITEM = 335;

// The screen over current_view_record until "Save View To Host" (answered
// yes, whatever the save returned) or the exit question answered yes; the
// record's file field list is dropped at the end. Always 0.
int edit_view_fields();

// Clears `window` and writes the record's name, type, library, file,
// member and description into it.
void show_view_summary(tk::Window& window);

// The help topics of the option menu's items.
std::vector<int> view_screen_help_topics();

}  // namespace fvx
