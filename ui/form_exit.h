// The form exit query that the data-entry forms share: when the user leaves
// a form (ESC, "ESC= Exit/Save" on the status line) it offers to save, to
// leave without changes or to go on editing.
//
// How a form plugs in: pass form_exit_handler() (or a lambda calling
// ask_form_exit with the form's kind) to tk::Form::run. The form ends with 0
// (save: the screen stores its values and the menu then calls save_spec)
// or 1 (leave without changes); -1 keeps it running.
#pragma once


#include "toolkit/form.h"

namespace fvx {

inline constexpr int FORM_EXIT_SAVE = 0;
inline constexpr int FORM_EXIT_NO_CHANGES = 1;
inline constexpr int FORM_EXIT_STAY = tk::FORM_STAY;

enum class FormKind {
  ORDINARY,     // "Save Changes & Exit"; no query when nothing was changed
  HOST_DATA,    // the host data form: asks even when nothing was changed
  VIEW_EDITOR,  // "Assign View Fields", or "Save View to Host" for a Library view
};

// The query for `form`: 1 at once when no field was changed (except for
// the host data form); otherwise the list titled "Exit or Continue?" with
// its first item preselected and that item's help topic pushed. ESC and
// "Continue" give -1. For the view editor, `view_type_field` is the field
// whose text beginning with "L" makes the first item "Save View to Host".
int ask_form_exit(const tk::Form& form, FormKind kind = FormKind::ORDINARY, int view_type_field = -1);

// ask_form_exit as a form's exit handler.
tk::FormExitHandler form_exit_handler(FormKind kind = FormKind::ORDINARY, int view_type_field = -1);

}  // namespace fvx
