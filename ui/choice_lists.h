// The fixed choice lists of the forms: what a choice field offers, where its
// list sits, which item it highlights when it opens, which keys end it and
// what the status line shows afterwards.
//
// How a form plugs in: a choice field's handler calls
// choose_from_list(form, field, SOME_LIST) (or a list built by a function
// below), which shows status line 115 while the list is up, uses the
// field's help topic, and puts a chosen value into the field. A form of a
// later screen adds its own lists here (file operations, formats, member
// types: a ChoiceList each, with a HighlightRule when the list highlights
// by a first letter or digit), and a yes/no field takes its placement from
// YES_NO_PLACES by its YesNoField.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "messages/message_table.h"
#include "toolkit/form.h"

namespace fvx {

// What the status line shows once a list has closed.
enum class StatusAfterList {
  PREVIOUS,  // the message shown before it opened
  FORM,      // message 114, the forms' status line
};

// The item a list highlights when it opens, from the field's value.
using HighlightRule = int (*)(std::string_view value, std::span<const std::string> items);
// The item equal to the value; the first when none is.
int highlight_equal(std::string_view value, std::span<const std::string> items);

struct ChoiceList {
  std::optional<Msg> title;
  int centre_row = 0;  // the list's centre on the screen
  int centre_col = 0;
  int rows = 0;  // 0: one row per item
  int width = 0;
  std::vector<std::string> items;
  bool tab_ends = false;  // TAB ends it too, leaving the value
  StatusAfterList after = StatusAfterList::FORM;
  HighlightRule highlight = highlight_equal;
};

// Opens `list` for `field` of `form`; ENTER puts the highlighted item into
// the field (marking the form changed when it differs), ESC (and TAB where
// the list takes it) leaves the value. True when ENTER ended the list.
bool choose_from_list(tk::Form& form, int field, const ChoiceList& list);

// The log-on form's lists.
inline constexpr const char* SYSTEM_36 = "System 36";
inline constexpr const char* SYSTEM_38 = "System 38";
inline constexpr const char* AS_400 = "AS/400";
inline constexpr const char* FIRST_AVAILABLE_SESSION = "1st Avail. Session";
inline constexpr const char* YES = "Yes";
inline constexpr const char* NO = "No";

// "Host Systems": "System 36", "System 38", "AS/400".
ChoiceList host_systems_list();
// "Session X" for every display session of the session table, in session
// order, then "1st Avail. Session".
ChoiceList session_list();
// The session text of display session `number` (1-7).
std::string session_text(int number);

// The forms' yes/no fields, each with its own list placement.
enum class YesNoField {
  FORCE_LOG_ON,      // log-on form
  SKIP_BAD_RECORDS,  // PC data form
  LEADING_ZEROS,     // numeric options form
  TRAILING_ZEROS,    // numeric options form
};

struct YesNoPlace {
  YesNoField field;
  int centre_row;
  int centre_col;
};

inline constexpr YesNoPlace YES_NO_PLACES[] = {
    {YesNoField::FORCE_LOG_ON, 15, 67},
    {YesNoField::SKIP_BAD_RECORDS, 19, 31},
    {YesNoField::LEADING_ZEROS, 16, 57},
    {YesNoField::TRAILING_ZEROS, 18, 57},
};

// "Yes", "No" at the field's placement, 2 x 3, ended by TAB too.
ChoiceList yes_no_list(YesNoField field);

// The transfer specification forms' lists; TAB ends each, leaving the value.
inline constexpr const char* REPLACE_FILE = "Replace File";
inline constexpr const char* APPEND_TO_FILE = "Append to File";
inline constexpr const char* CREATE_FILE = "Create File";
inline constexpr const char* VIEW_TYPE_READ_TEXT = "Read";
inline constexpr const char* VIEW_TYPE_ENTER_TEXT = "Enter";
inline constexpr const char* VIEW_TYPE_LIBRARY_TEXT = "Library";

// "Replace File", "Append to File"; a value "Append to File" or "Create
// File" highlights the second.
ChoiceList pc_file_operation_list();
// "Replace File", then "Create File" on a "System 36" host (system_type of
// current_spec), else "Append to File"; highlighted as above.
ChoiceList host_file_operation_list();
// "File Formats": the eight format texts, highlighted by the value's first
// character (the format digit).
ChoiceList file_format_list();
// "Member Type": "Procedure", "Source" on "System 36", "Program", "System"
// on the other hosts; a value beginning with "S" highlights the second.
ChoiceList member_type_list();
// The view editor form's view types: "Read", "Enter", "Library", 3 x 7.
// After ENTER the view editor makes its member field display only for
// "Library" (also when the value did not change).
ChoiceList view_type_list();

// The record length a library view form proposes for a member type: by the
// host (system_type text) and whether the type begins with "S" (source).
std::string default_record_length(std::string_view system_type, std::string_view member_type);

}  // namespace fvx
