// The host pick lists: the user chooses a host view, member, library or
// file from the host's catalogue instead of typing its name.
//
// pick_view is called as an operation. The other four are form-field
// handlers: ENTER on the field opens the list, any other editing key edits
// the field's text. They work on the host view record that the screen
// holding the form owns (passed in; the library view form and the view
// editor pass theirs): the member list asks for the members of its file and
// library, the file list for the files of its library, and the library,
// file and view editor member fields keep the record's library, file and
// member in step with the field. Each host call runs under the working
// notice; a host error is shown once in a message box and the list does
// not open. While a list waits the status line shows message 115 (or the
// file list's paging line), afterwards message 114 of the form.
//
//   tk::FieldSpec f{...};
//   f.handler = library_field_handler(record);  // or member / file / ...
#pragma once

#include <string>

#include "host/view_record.h"
#include "toolkit/form.h"
#include "ui/host_list_items.h"
#include "ui/pick_chosen.h"

namespace fvx {

// pick_view modes.
inline constexpr int VIEWS_ALL = 0;
inline constexpr int VIEWS_WITHOUT_LIBRARY = 1;

// The chosen view's name (6 characters, blank-padded) and type letter.
using ViewChoice = ViewEntry;

// The host's views as "NAME   (Read)" items ("(Enter)", "(Library)"),
// library views left out in mode VIEWS_WITHOUT_LIBRARY; titled "Select
// View" in mode 0 and "Edit View" in mode 1; the view of current_spec
// (name and type letter) highlighted. PICK_CHOSEN with `choice` filled
// when ENTER ended it; -1 after message 140 (host error) or 67 (no views);
// otherwise the key that ended the list.
int pick_view(int mode, ViewChoice& choice);

// The member field of the library view form: the members of the record's
// file, centred on `list_centre`, the record's member highlighted; ESC,
// ENTER and TAB end the list and ENTER puts the name into the field. The
// key that ended the list; 0 after an editing key or message 77 (no
// members); the host's result after message 142.
int pick_member(tk::Form& form, int field, int key, const ViewRecord& record, tk::Placement list_centre);

// The view editor's member field: the record's file must be set (else
// message 105 and -1); editing keys and a choice from the list (centred on
// the screen) also go into the record's member.
int pick_view_editor_member(tk::Form& form, int field, int key, ViewRecord& record);

// The host libraries, the field's library highlighted; ENTER puts the name
// into the field and the record. 0 after the list or an editing key; -1
// after message 123 (host error) or 124 (no libraries), which leave the
// field and the record's library empty.
int pick_library(tk::Form& form, int field, int key, ViewRecord& record);

// The files of the record's library (else message 145 and -1, for editing
// keys too). ENTER first asks for the name to start the list from (ESC:
// -1); the list pages with the arrow keys the host's more-indicator
// enables. ENTER in the list puts the name into the field and the record.
// 0 after the list or an editing key; -1 after ESC in the start box, or
// after message 127 (host error) or 128 (no files).
int pick_file(tk::Form& form, int field, int key, ViewRecord& record);

// The list of the host's libraries as both the library field and the file
// list update show it: titled "Host Libraries", centred, 10 rows, as wide
// as its title.
tk::PickListSpec host_libraries_list_spec();

// The handlers above as form-field handlers; `record` must outlive the form.
tk::FieldHandler member_field_handler(const ViewRecord& record, tk::Placement list_centre);
tk::FieldHandler view_editor_member_field_handler(ViewRecord& record);
tk::FieldHandler library_field_handler(ViewRecord& record);
tk::FieldHandler file_field_handler(ViewRecord& record);

}  // namespace fvx
