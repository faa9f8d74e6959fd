// The fixed choice lists and the one way every form field opens one.
#include "ui/choice_lists.h"

#include <algorithm>

#include "messages/messages.h"
#include "session/session.h"
#include "toolkit/pick_list.h"
#include "ui/screen_frame.h"

namespace fvx {

namespace {

constexpr int SESSION_LIST_CENTRE_ROW = 14;
constexpr int SESSION_LIST_CENTRE_COL = 68;
constexpr int SESSION_LIST_WIDTH = 19;

}  // namespace

int highlight_equal(std::string_view value, std::span<const std::string> items) {
  const auto at = std::find(items.begin(), items.end(), value);
  return at == items.end() ? 0 : static_cast<int>(at - items.begin());
}

bool choose_from_list(tk::Form& form, int field, const ChoiceList& list) {
  const std::optional<Msg> before = current_status_message();
  tk::PickListSpec spec;
  if (list.title) spec.title = message_text(*list.title);
  spec.place = tk::centred_on(list.centre_row, list.centre_col);
  spec.rows = list.rows > 0 ? list.rows : static_cast<int>(list.items.size());
  spec.width = list.width;
  spec.end_keys = tk::END_ESC | tk::END_ENTER | (list.tab_ends ? tk::END_TAB : 0u);
  spec.help = form.field(field).help;
  const int start = list.highlight(form.text(field), list.items);
  show_status(Msg::STATUS_LIST);
  const tk::PickResult result = tk::choose_for_field(form, field, list.items, spec, start);
  show_status(list.after == StatusAfterList::FORM ? std::optional<Msg>(Msg::STATUS_FORM) : before);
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
  text[8] = static_cast<char>('0' + number);
  return text;
}

ChoiceList session_list() {
  ChoiceList list;
  list.centre_row = SESSION_LIST_CENTRE_ROW;
  list.centre_col = SESSION_LIST_CENTRE_COL;
  list.width = SESSION_LIST_WIDTH;
  for (std::size_t k = 0; k < session_table.entries.size(); ++k) {
    if (session_table.entries[k] != 0) list.items.push_back(session_text(static_cast<int>(k) + 1));
  }
  list.items.push_back(FIRST_AVAILABLE_SESSION);
  list.after = StatusAfterList::PREVIOUS;
  return list;
}

ChoiceList yes_no_list(YesNoField field) {
  ChoiceList list;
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

ChoiceList view_type_list() {
  ChoiceList list;
  list.centre_row = 16;
  list.centre_col = 24;
  list.rows = 3;
  list.width = 7;
  list.items = {VIEW_TYPE_READ_TEXT, VIEW_TYPE_ENTER_TEXT, VIEW_TYPE_LIBRARY_TEXT};
  return list;
}

}  // namespace fvx
