// The host pick lists behind form fields: members, libraries and files,
// each over the host view record of the screen that holds the form.
#include <string>
#include <vector>

#include "messages/messages.h"
#include "specs/program_host_link.h"
#include "toolkit/boxes.h"
#include "toolkit/pick_list.h"
#include "ui/host_list_items.h"
#include "ui/host_pick_lists.h"
#include "ui/screen_frame.h"

namespace fvx {

namespace {

// Handles keys in form fields that name a host member, library or file. Once any required library
// or file is set, a key other than Enter edits the field, while Enter fetches names through the
// host link and offers them by way of pick_name. The library, file and view editor member
// functions also copy the name into the ViewRecord, which later member and file requests are
// given. The handlers at the end keep a reference to that record, so it must outlive the form's
// use of them.
constexpr int NAME_LIST_ROWS = 10;
constexpr int NAME_LIST_WIDTH = 13;

struct Paging {
  int more;
  unsigned arrows;
  Msg status;
};

// What the file list's more-indicator enables, and the status line that
// says so.
constexpr Paging PAGING[] = {
    {MORE_NONE, 0, Msg::STATUS_LIST},
    {MORE_NEXT, tk::END_RIGHT, Msg::STATUS_FILES_NEXT_GROUP},
    {MORE_PREVIOUS, tk::END_LEFT, Msg::STATUS_FILES_PREVIOUS_GROUP},
    {MORE_BOTH, tk::END_LEFT | tk::END_RIGHT, Msg::STATUS_FILES_BOTH_GROUPS},
};

// A more-indicator outside 0-3 pages nowhere.
const Paging& paging_for(int more) {
  for (const auto& p : PAGING) {
    if (p.more == more) return p;
  }
  // Relies on the MORE_NONE row standing first in the table.
  return PAGING[0];
}

// A list of names for a form field; the form is redrawn first, so that the
// list opens over a current picture of it.
tk::PickResult pick_name(tk::Form& form, const std::vector<std::string>& names, const std::string& highlighted,
                         tk::PickListSpec spec) {
  tk::ItemList items;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The comparison is exact, so the caller must pass the highlighted name padded or cut like the
    // list's names. Without a match, spec.start keeps the value it came with; with duplicates, the
    // last one wins.
    if (names[i] == highlighted) spec.start = static_cast<int>(i);
    items.push_back(tk::Item{names[i], 0});
  }
  form.redraw();
  return tk::pick_from_list(items, spec);
}

// The field takes a chosen name; the form counts as changed.
void take_name(tk::Form& form, int field, const std::string& name) {
  form.set_text(field, name);
  form.field_text_changed(field);
}

std::string record_member(const ViewRecord& record) { return std::string(fixed_text(record.head.member)); }

}  // namespace

// Returns 0 after an edit or an empty list, the host's code when the request fails, and otherwise
// the key that closed the list. The record is only read here; storing the member is left to the
// caller.
int pick_member(tk::Form& form, int field, int key, const ViewRecord& record, tk::Placement list_centre) {
  if (key != tk::K_ENTER) {
    form.edit_field(field, key);
    return 0;
  }
  HostList reply;
  ResultCode rc;
  {
    // The inner block ends the notice as soon as the host call returns, before a message box or
    // the list opens.
    tk::WorkingNotice working;
    rc = host_link().member_list(record, reply);
  }
  if (rc != RC_OK) {
    tk::message_box(format_message(Msg::ERROR_GETTING_MEMBER_LIST, static_cast<int>(rc)));
    return rc;
  }
  const std::vector<std::string> names = host_names(reply);
  if (names.empty()) {
    tk::message_box(message_text(Msg::NO_MEMBERS_IN_VIEW));
    return 0;
  }
  tk::PickListSpec spec;
  spec.title = message_text(Msg::MEMBERS);
  spec.place = list_centre;
  spec.rows = NAME_LIST_ROWS;
  spec.width = NAME_LIST_WIDTH;
  spec.end_keys = tk::END_ESC | tk::END_ENTER | tk::END_TAB;
  show_status(Msg::STATUS_LIST);
  const tk::PickResult result =
      pick_name(form, names, padded_name(record_member(record), HOST_NAME_WIDTH), spec);
  show_status(Msg::STATUS_FORM);
  if (result.key == tk::K_ENTER && result.index >= 0) {
    const std::string name = cut_at_blank(names[static_cast<std::size_t>(result.index)]);
    // Picking the name already in the field does not count as a change to the form.
    if (name != form.text(field)) take_name(form, field, name);
  }
  form.redraw();
  return result.key;
}

int pick_view_editor_member(tk::Form& form, int field, int key, ViewRecord& record) {
  if (fixed_text(record.head.file).empty()) {
    tk::message_box(message_text(Msg::HOST_FILE_MUST_BE_SPECIFIED));
    return -1;
  }
  const int result = pick_member(form, field, key, record, tk::centred());
  // The record follows the field after an edit or a pick made with Enter; closing the list with
  // ESC or Tab leaves the record's member as it was.
  if (key != tk::K_ENTER || result == tk::K_ENTER) set_fixed_text(record.head.member, form.text(field));
  return result;
}

// Returns -1 when there is no list to show and 0 otherwise, even if the user left the list without
// choosing.
int pick_library(tk::Form& form, int field, int key, ViewRecord& record) {
  if (key != tk::K_ENTER) {
    form.edit_field(field, key);
    set_fixed_text(record.head.library, form.text(field));
    return 0;
  }
  HostList reply;
  ResultCode rc;
  {
    tk::WorkingNotice working;
    rc = host_link().library_list(reply);
  }
  // A failed request is treated as an empty list, so both cases share the clearing below and only
  // the message differs.
  const std::vector<std::string> names = rc == RC_OK ? host_names(reply) : std::vector<std::string>{};
  if (names.empty()) {
    tk::message_box(message_text(rc != RC_OK ? Msg::ERROR_GETTING_LIBRARY_LIST : Msg::NO_HOST_LIBRARIES));
    // The field and the record stay in step: both lose the library.
    form.set_text(field, "");
    set_fixed_text(record.head.library, "");
    return -1;
  }
  show_status(Msg::STATUS_LIST);
  const tk::PickResult result =
      pick_name(form, names, padded_name(form.text(field), HOST_NAME_WIDTH), host_libraries_list_spec());
  show_status(Msg::STATUS_FORM);
  if (result.key == tk::K_ENTER && result.index >= 0) {
    const std::string name = cut_at_blank(names[static_cast<std::size_t>(result.index)]);
    take_name(form, field, name);
    set_fixed_text(record.head.library, name);
  }
  form.redraw();
  return 0;
}

tk::PickListSpec host_libraries_list_spec() {
  tk::PickListSpec spec;
  spec.title = message_text(Msg::HOST_LIBRARIES);
  spec.rows = NAME_LIST_ROWS;
  spec.width = tk::width_for(spec.title);
  return spec;
}

// The library is checked before the key, so even typing into the field is refused while the record
// has none. Enter first asks for a name to start the list from; leaving that box with another key
// returns -1 and changes nothing.
int pick_file(tk::Form& form, int field, int key, ViewRecord& record) {
  if (fixed_text(record.head.library).empty()) {
    tk::message_box(message_text(Msg::HOST_LIBRARY_MUST_BE_SPECIFIED));
    return -1;
  }
  if (key != tk::K_ENTER) {
    form.edit_field(field, key);
    set_fixed_text(record.head.file, form.text(field));
    return 0;
  }
  show_status(Msg::STATUS_TEXT_ENTRY);
  tk::EntryBoxSpec box;
  box.title = message_text(Msg::START_FILE_LIST_FROM_PROMPT);
  box.max_length = static_cast<int>(HOST_NAME_WIDTH);
  box.upper_case = true;  // host names are upper case; the host compares them exactly
  const tk::EntryResult start = tk::entry_box(box);
  if (start.key != tk::K_ENTER) {
    show_status(Msg::STATUS_FORM);
    return -1;
  }

  int group_mode = FILE_LIST_FIRST;
  // Each pass fetches and shows one group of files. Right or Left sets the direction and asks
  // again with the same start text; any other closing key ends the loop. For example, MORE_NEXT
  // enables only Right among the arrows, so the list cannot be paged back from there.
  for (;;) {
    HostList reply;
    int more = MORE_NONE;
    ResultCode rc;
    {
      tk::WorkingNotice working;
      rc = host_link().file_list(start.text, group_mode, record, reply, more);
    }
    if (rc != RC_OK) {
      tk::message_box(message_text(Msg::ERROR_GETTING_FILE_LIST));
      show_status(Msg::STATUS_FORM);
      return -1;
    }
    const Paging& paging = paging_for(more);
    show_status(paging.status);
    std::vector<std::string> names = host_names(reply);
    if (names.empty()) {
      tk::message_box(message_text(Msg::NO_HOST_FILES_IN_LIBRARY));
      show_status(Msg::STATUS_FORM);
      return -1;
    }
    // Cut before the list is shown, so that the names can match the field's text in pick_name and
    // be stored as they are.
    for (auto& name : names) name = cut_at_blank(name);

    tk::PickListSpec spec;
    spec.title = message_text(Msg::HOST_FILES);
    spec.rows = NAME_LIST_ROWS;
    spec.width = NAME_LIST_WIDTH;
    spec.end_keys = tk::END_ESC | tk::END_ENTER | paging.arrows;
    const tk::PickResult result = pick_name(form, names, form.text(field), spec);
    if (result.key == tk::K_RIGHT) {
      group_mode = FILE_LIST_NEXT;
      continue;
    }
    if (result.key == tk::K_LEFT) {
      group_mode = FILE_LIST_PREVIOUS;
      continue;
    }
    if (result.key == tk::K_ENTER && result.index >= 0) {
      const std::string& name = names[static_cast<std::size_t>(result.index)];
      take_name(form, field, name);
      set_fixed_text(record.head.file, name);
    }
    show_status(Msg::STATUS_FORM);
    form.redraw();
    return 0;
  }
}

// Drops pick_member's result and leaves the record alone, so a picked or typed member reaches only
// the form field.
tk::FieldHandler member_field_handler(const ViewRecord& record, tk::Placement list_centre) {
  return [&record, list_centre](tk::Form& form, int field, int key) {
    pick_member(form, field, key, record, list_centre);
  };
}

tk::FieldHandler view_editor_member_field_handler(ViewRecord& record) {
  return [&record](tk::Form& form, int field, int key) { pick_view_editor_member(form, field, key, record); };
}

tk::FieldHandler library_field_handler(ViewRecord& record) {
  return [&record](tk::Form& form, int field, int key) { pick_library(form, field, key, record); };
}

tk::FieldHandler file_field_handler(ViewRecord& record) {
  return [&record](tk::Form& form, int field, int key) { pick_file(form, field, key, record); };
}

}  // namespace fvx
