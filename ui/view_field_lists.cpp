// Adding fields of the host file to the view and taking them out again.
// A view field's number is the place of its name in the file field list
// (from 1), which is what the save looks the field up by.
#include "ui/view_field_lists.h"

#include <new>
#include <string>
#include <vector>

#include "host/view_record.h"
#include "messages/messages.h"
#include "toolkit/boxes.h"
#include "toolkit/help.h"
#include "toolkit/pick_list.h"
#include "ui/help_topics.h"
#include "ui/screen_frame.h"

namespace fvx {

namespace {

// Both add lists are 11 rows by 14 columns with their borders.
constexpr int ADD_LIST_ROWS = 11 - 2;
// 14 - 4 leaves 10 columns for the names, and 11 - 2 above leaves 9 rows; longer lists scroll.
constexpr int ADD_LIST_WIDTH = 14 - 4;
constexpr tk::Placement FILE_FIELDS_PLACE = tk::at(13, 10);
constexpr tk::Placement VIEW_FIELDS_PLACE = tk::at(13, 56);
constexpr int DELETE_LIST_ROWS = 12 - 2;
constexpr int DELETE_LIST_WIDTH = 14 - 4;
constexpr tk::Placement DELETE_LIST_PLACE = tk::at(11, 60);

// Dereferences the pointer without a test, so add_view_fields() and delete_view_fields() check it
// for null before anything here runs.
ViewRecord& record() { return *current_view_record; }

// A name as the lists compare it: cut at its first blank or zero.
std::string bare_name(std::string_view text) { return std::string(text.substr(0, text.find_first_of(std::string_view(" \0", 2)))); }

// Cuts the list into slots of HOST_NAME_WIDTH bytes. A blank slot still gives an (empty) name, so
// that every later name keeps its place and with it its field number.
std::vector<std::string> file_field_names() {
  const std::vector<char>& list = record().file_field_list;
  std::vector<std::string> names;
  // The bound asks for a whole slot: a shorter tail is dropped instead of being read past the end,
  // and an empty list gives no names.
  for (std::size_t at = 0; at + HOST_NAME_WIDTH <= list.size(); at += HOST_NAME_WIDTH) {
    names.push_back(bare_name(std::string_view(list.data() + at, HOST_NAME_WIDTH)));
  }
  return names;
}

// Compares names, not numbers. A name that the file lists twice therefore counts as present in
// both places.
bool in_view(const std::string& name) {
  for (const ViewField& field : record().fields) {
    if (bare_name(fixed_text(field.name)) == name) return true;
  }
  return false;
}

// Items follow the order of the record's fields, so a picked index can go straight to add_field()
// or remove_field(). The empty end line has the index fields.size(), which as an insert place
// means behind the last field.
tk::ItemList view_field_items(bool end_line) {
  tk::ItemList items;
  for (const ViewField& field : record().fields) items.push_back(tk::Item{std::string(fixed_text(field.name))});
  if (end_line) items.push_back(tk::Item{""});
  return items;
}

tk::PickListSpec list_spec(Msg title, tk::Placement place, int rows, int width, unsigned end_keys, Topic help) {
  tk::PickListSpec spec;
  spec.title = message_text(title);
  spec.place = place;
  spec.rows = rows;
  spec.width = width;
  spec.end_keys = end_keys;
  spec.help = help_of(help);
  return spec;
}

// Puts the file's field `index` (from 0) in front of view field `at`;
// false after its message when it cannot go in.
bool insert_field(const std::string& name, std::size_t index, std::size_t at) {
  ViewField field{};
  // The list index counts from 0 and the number from 1: the third name, index 2, is stored as 3.
  field.number.set(static_cast<std::uint16_t>(index + 1));
  set_fixed_text(field.name, name);
  try {
    if (record().add_field(field, at)) return true;
    // A field kept from an older file can hold the number already.
    tk::message_box(message_text(Msg::FIELD_ALREADY_IN_VIEW));
  } catch (const std::bad_alloc&) {
    tk::message_box(message_text(Msg::MEMORY_ERROR));
  }
  return false;
}

// Holds one run of the add dialogue. names_ is read once and matches the items of file_list_ index
// for index, so one picked index serves both; view_list_ is rebuilt from the record after each
// insertion.
class AddFields {
 public:
  AddFields()
      : names_(file_field_names()),
        file_list_({}, list_spec(Msg::FILE_FIELDS, FILE_FIELDS_PLACE, ADD_LIST_ROWS, ADD_LIST_WIDTH,
                                 tk::END_ESC | tk::END_ENTER, Topic::FILE_FIELDS_LIST)),
        view_list_({}, list_spec(Msg::VIEW_FIELDS, VIEW_FIELDS_PLACE, ADD_LIST_ROWS, ADD_LIST_WIDTH,
                                 tk::END_ESC | tk::END_INS, Topic::VIEW_FIELDS_LIST)) {
    file_list_.open();
    view_list_.open();
  }

  int run() {
    if (names_.empty()) {
      tk::message_box(message_text(Msg::NO_FIELDS_IN_FILE));
      return -1;
    }
    for (const auto& name : names_) file_list_.items().push_back(tk::Item{name, 0, tk::NO_HELP, "", in_view(name)});
    file_list_.redraw();
    // With the end line even an empty view has a line to press INS on.
    view_list_.items() = view_field_items(true);
    view_list_.redraw();
    if (record().fields.empty()) offer_all();
    for (;;) {
      show_status(Msg::STATUS_SELECT_FIELD);
      const tk::PickResult file_pick = file_list_.run();
      if (file_pick.key != tk::K_ENTER || file_pick.index < 0) break;
      // The reference holds for the whole round, because nothing in the loop adds or removes items
      // of file_list_.
      tk::Item& chosen = file_list_.items()[static_cast<std::size_t>(file_pick.index)];
      if (chosen.marked) {
        tk::message_box(message_text(Msg::FIELD_ALREADY_IN_VIEW));
        continue;
      }
      // Marked before the place is chosen, so that the file list shows which field is being
      // placed.
      chosen.marked = true;
      file_list_.redraw();
      show_status(Msg::STATUS_INSERT_FIELD);
      const tk::PickResult view_pick = view_list_.run();
      // Another key than INS ends the whole dialogue here, not just this round.
      if (view_pick.key != tk::K_INS || view_pick.index < 0) break;
      const auto at = static_cast<std::size_t>(view_pick.index);
      if (!insert_field(names_[static_cast<std::size_t>(file_pick.index)], static_cast<std::size_t>(file_pick.index), at)) {
        // Takes the early mark back unless the name is in the view anyway. With file fields A and
        // B and a view holding GONE as number 2, B is refused for its number and loses its mark.
        chosen.marked = in_view(chosen.text);
        continue;
      }
      view_list_.items() = view_field_items(true);
      // The cursor stays on the line the field went in front of.
      view_list_.set_cursor(view_pick.index + 1);
      view_list_.redraw();
    }
    return 0;
  }

 private:
  // Appends the fields in file order. The first failure stops the loop, so the user gets one
  // message and not one for each remaining name; fields added before it stay in the view.
  void offer_all() {
    int answer;
    {
      // The block ends the question's help topic as soon as it is answered.
      const tk::HelpScope help(help_of(Topic::ADD_ALL_FIELDS_QUESTION));
      answer = tk::ask_yes_no(message_text(Msg::ADD_ALL_FIELDS_QUESTION), false);
    }
    if (answer != tk::ANSWER_YES) return;
    for (std::size_t i = 0; i < names_.size(); ++i) {
      if (!insert_field(names_[i], i, SIZE_MAX)) break;
      file_list_.items()[i].marked = true;
    }
    file_list_.redraw();
    view_list_.items() = view_field_items(true);
    view_list_.redraw();
  }

  std::vector<std::string> names_;
  tk::PickList file_list_;
  tk::PickList view_list_;
};

}  // namespace

int add_view_fields() {
  if (current_view_record == nullptr) return -1;
  AddFields dialogue;
  return dialogue.run();
}

int delete_view_fields() {
  if (current_view_record == nullptr) return 0;
  tk::PickList list(view_field_items(false), list_spec(Msg::VIEW_FIELDS, DELETE_LIST_PLACE, DELETE_LIST_ROWS,
                                                       DELETE_LIST_WIDTH, tk::END_ESC | tk::END_DEL,
                                                       Topic::DELETE_FIELDS_LIST));
  list.open();
  for (;;) {
    // Tested before each round, so deleting the last field ends with the message instead of a run
    // over an empty list.
    if (record().fields.empty()) {
      tk::message_box(message_text(Msg::NO_FIELDS_IN_VIEW));
      break;
    }
    show_status(Msg::STATUS_DELETE_FIELD);
    const tk::PickResult picked = list.run();
    if (picked.key != tk::K_DEL || picked.index < 0) break;
    record().remove_field(static_cast<std::size_t>(picked.index));
    list.items() = view_field_items(false);
    // The same index now holds the field that followed: after B is taken out of A, B, C at index
    // 1, the cursor is on C.
    list.set_cursor(picked.index);
    list.redraw();
  }
  return 0;
}

}  // namespace fvx
