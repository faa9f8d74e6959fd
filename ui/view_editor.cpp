// Create, edit and delete host views. Each operation holds its own current
// host view record from start to end; the host is asked nothing that a
// check on the PC can refuse first.
//
// The "Create View" form's data image, kept between calls:
//   0 view name(7)   7 view type(8)   15 description(52)
//   67 library(11)   78 file(11)      89 member(11)
#include "ui/view_editor.h"

#include <string>
#include <string_view>
#include <vector>

#include "messages/messages.h"
#include "specs/program_host_link.h"
#include "toolkit/boxes.h"
#include "toolkit/form.h"
#include "toolkit/help.h"
#include "ui/choice_lists.h"
#include "ui/current_view.h"
#include "ui/form_exit.h"
#include "ui/form_table.h"
#include "ui/help_topics.h"
#include "ui/host_pick_lists.h"
#include "ui/pick_chosen.h"
#include "ui/screen_frame.h"
#include "ui/view_field_lists.h"
#include "ui/view_fields_screen.h"

namespace fvx {

namespace {

struct Slot {
  std::size_t at;
  std::size_t size;
};
constexpr Slot NAME_SLOT{0, 7};
constexpr Slot TYPE_SLOT{7, 8};
constexpr Slot DESCRIPTION_SLOT{15, 52};
constexpr Slot LIBRARY_SLOT{67, 11};
constexpr Slot FILE_SLOT{78, 11};
constexpr Slot MEMBER_SLOT{89, 11};
static_assert(MEMBER_SLOT.at + MEMBER_SLOT.size == CREATE_VIEW_FORM_SIZE);

enum Field : int { NAME, TYPE, DESCRIPTION, LIBRARY, FILE_NAME, MEMBER };

// With the form centred on row 12 the view type sits on row 10 of the
// screen, so that its list (centred on row 16, column 24) opens below it.
constexpr int VIEW_FORM_CENTRE_ROW = 12;
constexpr int LABEL_COL = 4;
constexpr int ENTRY_COL = 18;

std::string slot_text(const CreateViewValues& values, Slot slot) {
  const char* begin = values.data() + slot.at;
  return std::string(begin, strnlen(begin, slot.size));
}

ResultCode on_host(const auto& call) {
  tk::WorkingNotice working;
  return call();
}

void show(Msg message) { tk::message_box(message_text(message)); }

struct FieldLayout {
  Msg label;
  int row;
  int label_col;
  int col;
  Slot slot;
  unsigned flags;
  int help;
};

// Interior rows and columns of the form window.
constexpr FieldLayout FIELD_LAYOUT[] = {
    {Msg::VIEW_NAME_LABEL, 1, LABEL_COL, ENTRY_COL, NAME_SLOT, tk::FIELD_UPPER, HELP_VIEW_NAME_FIELD},
    {Msg::VIEW_TYPE_LABEL, 3, LABEL_COL, ENTRY_COL, TYPE_SLOT, 0, HELP_VIEW_TYPE_FIELD},
    {Msg::DESCRIPTION_LABEL, 5, LABEL_COL, ENTRY_COL, DESCRIPTION_SLOT, 0, HELP_VIEW_DESCRIPTION_FIELD},
    {Msg::LIBRARY_LABEL, 7, LABEL_COL, ENTRY_COL, LIBRARY_SLOT, tk::FIELD_UPPER, HELP_VIEW_LIBRARY_FIELD},
    {Msg::FILE_LABEL, 8, LABEL_COL, ENTRY_COL, FILE_SLOT, tk::FIELD_UPPER, HELP_VIEW_FILE_FIELD},
    {Msg::MEMBER_LABEL, 9, LABEL_COL, ENTRY_COL, MEMBER_SLOT, tk::FIELD_UPPER, HELP_VIEW_MEMBER_FIELD},
};

// The member field takes keys only for a view type that has members; a
// library view stores none, so its field shows none.
void view_type_handler(tk::Form& form, int field, int key) {
  if (key != tk::K_ENTER) return;
  if (choose_from_list(form, field, view_type_list())) {
    const bool library_view = form.text(field) == VIEW_TYPE_LIBRARY_TEXT;
    if (library_view) form.set_text(MEMBER, "");
    form.set_display_only(MEMBER, library_view);
  }
}

// What a field does with ENTER and the editing keys; the pick fields keep
// `record` in step with what they show.
tk::FieldHandler handler_for(Field field, ViewRecord& record) {
  switch (field) {
    case TYPE: return view_type_handler;
    case LIBRARY: return library_field_handler(record);
    case FILE_NAME: return file_field_handler(record);
    case MEMBER: return view_editor_member_field_handler(record);
    default: return {};
  }
}

// The form over `record`, filled from the kept values.
void build_form(tk::Form& form, ViewRecord& record, const CreateViewValues& kept) {
  for (const auto& layout : FIELD_LAYOUT) {
    tk::FieldSpec f;
    f.label = message_text(layout.label);
    f.label_row = f.row = layout.row;
    f.label_col = layout.label_col;
    f.col = layout.col;
    f.max_length = static_cast<int>(layout.slot.size) - 1;
    f.width = f.max_length + 1;
    f.text = slot_text(kept, layout.slot);
    f.flags = layout.flags;
    f.help = layout.help;
    f.handler = handler_for(static_cast<Field>(form.field_count()), record);
    form.add_field(std::move(f));
  }
  if (slot_text(kept, TYPE_SLOT) == VIEW_TYPE_LIBRARY_TEXT) {
    form.set_text(MEMBER, "");
    form.set_display_only(MEMBER, true);
  }
}

// The record filled from the form's data: what the checks and the host
// see.
void fill_record(ViewRecord& record, const CreateViewValues& values) {
  const std::string type = slot_text(values, TYPE_SLOT);
  const std::uint16_t code = view_type_code(type.empty() ? '\0' : type[0]);
  set_view_identity(record, slot_text(values, NAME_SLOT), code);
  set_fixed_text(record.head.description, slot_text(values, DESCRIPTION_SLOT));
  set_fixed_text(record.head.library, slot_text(values, LIBRARY_SLOT));
  set_fixed_text(record.head.file, slot_text(values, FILE_SLOT));
  set_fixed_text(record.head.member, slot_text(values, MEMBER_SLOT));
  record.fields.clear();
  record.set_file_field_list({});
}

// The PC's checks and then the host's, each failure with its message.
bool checks_pass(const ViewRecord& record) {
  const bool library_view = record.head.type_code.get() == VIEW_TYPE_LIBRARY;
  if (fixed_text(record.head.library).empty()) {
    show(Msg::HOST_LIBRARY_MUST_BE_SPECIFIED);
  } else if (fixed_text(record.head.file).empty()) {
    show(Msg::HOST_FILE_MUST_BE_SPECIFIED);
  } else if (!library_view && fixed_text(record.head.member).empty()) {
    show(Msg::FILE_MEMBER_MUST_BE_SPECIFIED);
  } else if (on_host([&] { return host_link().library_exists(record); }) != RC_OK) {
    show(Msg::LIBRARY_NOT_FOUND_ON_HOST);
  } else if (on_host([&] { return host_link().file_exists(record); }) != RC_OK) {
    show(Msg::FILE_NOT_FOUND_ON_HOST);
  } else {
    return true;
  }
  return false;
}

// The form until it ends; true with `values` when the user chose to go on.
bool run_form(ViewRecord& record, CreateViewValues& values) {
  tk::Form form(program_form(message_text(Msg::CREATE_VIEW), VIEW_FORM_CENTRE_ROW));
  build_form(form, record, kept_create_view_values());
  show_status(Msg::STATUS_FORM);
  if (form.run(form_exit_handler(FormKind::VIEW_EDITOR, TYPE)) != FORM_EXIT_SAVE) return false;
  const std::vector<char> data = form.field_data();
  if (data.size() != CREATE_VIEW_FORM_SIZE) {
    show(Msg::FORM_DATA_SIZE_MISMATCH);
    return false;
  }
  std::copy(data.begin(), data.end(), values.begin());
  return true;
}

// The view's fields are picked on the view screen, which saves it.
int go_to_view_screen(ViewRecord& record) {
  const ResultCode rc = on_host([&] { return host_link().file_fields(record); });
  if (rc != RC_OK) {
    tk::message_box(format_message(Msg::ERROR_GETTING_FIELD_LIST, rc));
    return -1;
  }
  return edit_view_fields();
}

int save_library_view(ViewRecord& record) {
  const ResultCode rc = on_host([&] { return host_link().save_view(record); });
  if (rc == RC_OK) return 0;
  tk::message_box(format_message(Msg::ERROR_SAVING_VIEW, rc));
  return -1;
}

int create_view_from_form() {
  ViewRecord* record = renew_current_view_record();
  if (record == nullptr) return -1;
  fill_record(*record, kept_create_view_values());
  CreateViewValues values{};
  if (!run_form(*record, values)) return -1;
  kept_create_view_values() = values;
  fill_record(*record, values);

  const std::string host_name(fixed_text(record->head.view_name));
  int exists = 0;
  on_host([&] { return host_link().view_exists(host_name.substr(0, VIEW_NAME_WIDTH), exists); });
  if (exists != 0) {
    const tk::HelpScope help(help_of(Topic::OVERWRITE_VIEW_QUESTION));
    if (tk::ask_yes_no(format_message(Msg::VIEW_EXISTS_OVERWRITE_QUESTION, host_name), false) != tk::ANSWER_YES) {
      return 0;
    }
  }
  if (!checks_pass(*record)) return -1;
  if (record->head.type_code.get() == VIEW_TYPE_LIBRARY) return save_library_view(*record);
  return go_to_view_screen(*record);
}

// Puts each view field's number to the place of its name in the file's
// field list; a name the list no longer has keeps its number.
void renumber_view_fields(ViewRecord& record) {
  const std::vector<char>& list = record.file_field_list;
  for (ViewField& field : record.fields) {
    const std::string name = padded_name(fixed_text(field.name), HOST_NAME_WIDTH);
    for (std::size_t at = 0; at + HOST_NAME_WIDTH <= list.size(); at += HOST_NAME_WIDTH) {
      if (padded_name(std::string_view(list.data() + at, HOST_NAME_WIDTH), HOST_NAME_WIDTH) == name) {
        field.number.set(static_cast<std::uint16_t>(at / HOST_NAME_WIDTH + 1));
        break;
      }
    }
  }
}

int edit_chosen_view(const ViewChoice& choice) {
  ViewRecord* record = renew_current_view_record();
  if (record == nullptr) return -1;
  set_view_identity(*record, choice.name, view_type_code(choice.type));
  ResultCode rc = on_host([&] { return host_link().get_view(*record); });
  if (rc != RC_OK) {
    tk::message_box(format_message(Msg::ERROR_GETTING_VIEW, rc));
    return -1;
  }
  rc = on_host([&] { return host_link().file_fields(*record); });
  if (rc != RC_OK) {
    tk::message_box(format_message(Msg::ERROR_GETTING_FIELD_LIST, rc));
    return -1;
  }
  if (record->file_field_list.empty()) {
    show(Msg::NO_FIELDS_IN_FILE);
    return -1;
  }
  renumber_view_fields(*record);
  edit_view_fields();
  return 0;
}

constexpr auto HELP_TOPICS = form_help_topics(FIELD_LAYOUT);

}  // namespace

std::span<const int> create_view_form_help_topics() { return HELP_TOPICS; }

CreateViewValues& kept_create_view_values() {
  // A first "Create View" offers a Read view.
  static CreateViewValues values = [] {
    CreateViewValues v{};
    std::string_view type = VIEW_TYPE_READ_TEXT;
    std::copy(type.begin(), type.end(), v.begin() + static_cast<std::ptrdiff_t>(TYPE_SLOT.at));
    return v;
  }();
  return values;
}

int create_view() {
  const int result = create_view_from_form();
  release_current_view_record();
  return result;
}

int edit_view() {
  ViewChoice choice;
  if (pick_view(VIEWS_WITHOUT_LIBRARY, choice) != PICK_CHOSEN) return 0;
  const int result = edit_chosen_view(choice);
  release_current_view_record();
  return result;
}

int delete_view() {
  ViewChoice choice;
  if (pick_view(VIEWS_ALL, choice) != PICK_CHOSEN) return 0;
  int answer;
  {
    const tk::HelpScope help(help_of(Topic::DELETE_VIEW_QUESTION));
    answer = tk::ask_yes_no(format_message(Msg::DELETE_VIEW_QUESTION, choice.name.substr(0, VIEW_NAME_WIDTH)), false);
  }
  if (answer != tk::ANSWER_YES) return 0;
  ViewRecord* record = renew_current_view_record();
  if (record == nullptr) return -1;
  set_view_identity(*record, choice.name, view_type_code(choice.type));
  const ResultCode rc = on_host([&] { return host_link().delete_view(*record); });
  if (rc != RC_OK) tk::message_box(format_message(Msg::ERROR_DELETING_VIEW, rc));
  release_current_view_record();
  return 0;
}

}  // namespace fvx
