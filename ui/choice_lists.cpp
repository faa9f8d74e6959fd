// The fixed choice lists and the one way every form field opens one.
#include "ui/choice_lists.h"

#include <algorithm>

#include "formats/format.h"
#include "messages/messages.h"
#include "records/transfer_spec.h"
#include "session/session.h"
#include "toolkit/pick_list.h"
#include "ui/screen_frame.h"

namespace fvx {

namespace {

// Width 19 is one more than the 18 characters of "1st Avail. Session", the longest item of that
// list.
constexpr int SESSION_LIST_CENTRE_ROW = 14;
constexpr int SESSION_LIST_CENTRE_COL = 68;
constexpr int SESSION_LIST_WIDTH = 19;

// The file operation lists: "Append to File" and "Create File" are both
// the second item of their list.
int highlight_operation(std::string_view value, std::span<const std::string>) {
  // Both texts count whatever the list offers, so a field holding "Append to File" opens a System
  // 36 list on "Create File". Other values, the empty one included, give 0.
  return value == APPEND_TO_FILE || value == CREATE_FILE ? 1 : 0;
}

// The format lists' items begin with their digit.
int highlight_format_digit(std::string_view value, std::span<const std::string> items) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The empty check comes before front(), which needs a character to read. "7" finds "7- dBase
    // SDF"; "9- none" matches no item and falls through to 0.
    if (!value.empty() && items[i].front() == value.front()) return static_cast<int>(i);
  }
  return 0;
}

// "P..." the first member type, "S..." the second.
int highlight_member_type(std::string_view value, std::span<const std::string>) {
  return value.starts_with('S') ? 1 : 0;
}

struct RecordLengthDefault {
  const char* system_type;
  const char* source;  // member type beginning with "S"
  const char* other;
};

// Anything but the two System names is an AS/400.
constexpr RecordLengthDefault RECORD_LENGTH_DEFAULTS[] = {
    {SYSTEM_36, "96", "120"},
    {SYSTEM_38, "92", "120"},
    {AS_400, "92", "132"},
};

// One centred on its row and column, ended by TAB too, status 114 after.
ChoiceList fixed_list(std::optional<Msg> title, int row, int col, int rows, int width,
                      std::vector<std::string> items, HighlightRule highlight) {
  // `after` is not set here: its default, FORM, is what brings status 114.
  ChoiceList list;
  list.title = title;
  list.centre_row = row;
  list.centre_col = col;
  list.rows = rows;
  list.width = width;
  list.items = std::move(items);
  list.tab_ends = true;
  list.highlight = highlight;
  return list;
}

}  // namespace

int highlight_equal(std::string_view value, std::span<const std::string> items) {
  // The whole text must match, so "L" does not find "Library" and gives 0.
  const auto at = std::find(items.begin(), items.end(), value);
  return at == items.end() ? 0 : static_cast<int>(at - items.begin());
}

bool choose_from_list(tk::Form& form, int field, const ChoiceList& list) {
  // Read before STATUS_LIST goes up, or PREVIOUS would bring back the list's own message.
  const std::optional<Msg> before = current_status_message();
  tk::PickListSpec spec;
  if (list.title) spec.title = message_text(*list.title);
  spec.place = tk::centred_on(list.centre_row, list.centre_col);
  // With rows left at 0, a session list of three sessions and the last item opens four rows high.
  spec.rows = list.rows > 0 ? list.rows : static_cast<int>(list.items.size());
  spec.width = list.width;
  spec.end_keys = tk::END_ESC | tk::END_ENTER | (list.tab_ends ? tk::END_TAB : 0u);
  spec.help = form.field(field).help;
  const int start = list.highlight(form.text(field), list.items);
  show_status(Msg::STATUS_LIST);
  const tk::PickResult result = tk::choose_for_field(form, field, list.items, spec, start);
  show_status(list.after == StatusAfterList::FORM ? std::optional<Msg>(Msg::STATUS_FORM) : before);
  // By now choose_for_field has dealt with the field's text; the result only tells the caller how
  // the list ended.
  return result.key == tk::K_ENTER && result.index >= 0;
}

ChoiceList host_systems_list() {
  ChoiceList list;
  list.title = Msg::HOST_SYSTEMS;
  list.centre_row = 14;
  list.centre_col = 34;
  list.rows = 3;
  list.width = 12;
  list.items = {SYSTEM_36, SYSTEM_38, AS_400};
  list.tab_ends = true;
  list.after = StatusAfterList::PREVIOUS;
  return list;
}

std::string session_text(int number) {
  std::string text = "Session X";
  // "Session " takes indexes 0 to 7, so the digit replaces the X at 8. There is room for one digit
  // only: 3 gives "Session 3", while 10 would give a colon.
  text[8] = static_cast<char>('0' + number);
  return text;
}

ChoiceList session_list() {
  ChoiceList list;
  list.centre_row = SESSION_LIST_CENTRE_ROW;
  list.centre_col = SESSION_LIST_CENTRE_COL;
  list.width = SESSION_LIST_WIDTH;
  for (std::size_t k = 0; k < session_table.entries.size(); ++k) {
    // Index k is session k + 1, and a zero entry is skipped without renumbering the rest: entries
    // set at 0, 2 and 3 give sessions 1, 3 and 4.
    if (session_table.entries[k] != 0) list.items.push_back(session_text(static_cast<int>(k) + 1));
  }
  list.items.push_back(FIRST_AVAILABLE_SESSION);
  list.after = StatusAfterList::PREVIOUS;
  return list;
}

ChoiceList yes_no_list(YesNoField field) {
  ChoiceList list;
  // A new YesNoField needs its row in YES_NO_PLACES; without one the centre stays at 0, 0.
  for (const auto& place : YES_NO_PLACES) {
    if (place.field != field) continue;
    list.centre_row = place.centre_row;
    list.centre_col = place.centre_col;
  }
  list.rows = 2;
  list.width = 3;
  list.items = {YES, NO};
  list.tab_ends = true;
  return list;
}

ChoiceList pc_file_operation_list() {
  return fixed_list(std::nullopt, 15, 35, 2, 15, {REPLACE_FILE, APPEND_TO_FILE}, highlight_operation);
}

ChoiceList host_file_operation_list() {
  // The host is read when the list is built, so a list kept across a change of system_type would
  // offer the wrong second item.
  return fixed_list(std::nullopt, 15, 61, 2, 15,
                    {REPLACE_FILE, spec_is_system_36(current_spec) ? CREATE_FILE : APPEND_TO_FILE},
                    highlight_operation);
}

ChoiceList file_format_list() {
  std::vector<std::string> items;
  for (int n = 0; n < FORMAT_COUNT; ++n) items.emplace_back(find_format(n)->menu_text);
  return fixed_list(Msg::FILE_FORMATS, 17, 34, FORMAT_COUNT, 27, std::move(items), highlight_format_digit);
}

ChoiceList member_type_list() {
  // Each pair keeps the "S" type second, as highlight_member_type returns a position without
  // looking at the items.
  std::vector<std::string> items = spec_is_system_36(current_spec) ? std::vector<std::string>{"Procedure", "Source"}
                                                                   : std::vector<std::string>{"Program", "System"};
  return fixed_list(Msg::MEMBER_TYPE, 13, 67, 2, 11, std::move(items), highlight_member_type);
}

ChoiceList view_type_list() {
  return fixed_list(std::nullopt, 16, 24, 3, 7, {VIEW_TYPE_READ_TEXT, VIEW_TYPE_ENTER_TEXT, VIEW_TYPE_LIBRARY_TEXT},
                    highlight_equal);
}

std::string default_record_length(std::string_view system_type, std::string_view member_type) {
  // The search starts on the last row, which therefore has to stay the AS/400 one: an empty or
  // unknown host keeps it, and "" with "S" gives "92".
  const RecordLengthDefault* row = &RECORD_LENGTH_DEFAULTS[std::size(RECORD_LENGTH_DEFAULTS) - 1];
  for (const auto& d : RECORD_LENGTH_DEFAULTS) {
    if (system_type == d.system_type) row = &d;
  }
  return member_type.starts_with('S') ? row->source : row->other;
}

}  // namespace fvx
