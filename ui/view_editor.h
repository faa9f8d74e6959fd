// The view editor of the View pull-down: host views created, their field
// lists and descriptions edited, and views deleted, all on the host through
// the catalogue services. Nothing is kept on the PC but the values last
// typed into the "Create View" form.
#pragma once

#include <array>
#include <cstddef>
#include <span>

namespace fvx {

// Help topics of the "Create View" form's fields.
inline constexpr int HELP_VIEW_NAME_FIELD = 320;
inline constexpr int HELP_VIEW_TYPE_FIELD = 321;
inline constexpr int HELP_VIEW_DESCRIPTION_FIELD = 322;
inline constexpr int HELP_VIEW_LIBRARY_FIELD = 323;
inline constexpr int HELP_VIEW_FILE_FIELD = 324;
inline constexpr int HELP_VIEW_MEMBER_FIELD = 325;

// The "Create View" form, then the checks with the host; a Library view is
// saved at once, a Read or Enter view goes on to the view screen with its
// file's fields. 0 when done (or the user declined to overwrite a view of
// that name), -1 when left or refused (its message shown).
int create_view();

// A Read or Enter view chosen from the host's list, on the view screen.
// 0, or -1 after a message.
int edit_view();

// A view chosen from the host's list and deleted after the question. 0, or
// -1 when no record could be had.
int delete_view();

// The help topics of the "Create View" form's fields.
std::span<const int> create_view_form_help_topics();

// The "Create View" form's values as they were last saved from it: view
// name (7 bytes), view type (8), description (52), library, file and
// member (11 each), each NUL-terminated.
inline constexpr std::size_t CREATE_VIEW_FORM_SIZE = 100;
using CreateViewValues = std::array<char, CREATE_VIEW_FORM_SIZE>;
CreateViewValues& kept_create_view_values();

}  // namespace fvx
