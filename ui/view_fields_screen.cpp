// The view screen and its option menu. Nothing reaches the host until
// "Save View To Host"; leaving by the exit question drops the changes.
#include "ui/view_fields_screen.h"

#include <string>

#include "host/view_record.h"
#include "messages/messages.h"
#include "specs/program_host_link.h"
#include "toolkit/boxes.h"
#include "toolkit/help.h"
#include "toolkit/item_list.h"
#include "toolkit/menu.h"
#include "toolkit/pick_list.h"
#include "toolkit/toolkit.h"
#include "ui/help_topics.h"
#include "ui/screen_frame.h"
#include "ui/view_field_lists.h"

namespace fvx {

namespace {

// Shows the current view record's values in a window and runs a pull-down menu of operations on
// it. Each chosen option goes through choose(), whose result tells the menu to go on or to end.
// The edits change current_view_record in place, and the summary is written again after them.
// Saving hands that same record to the host link. The caller must have set the record beforehand;
// its file field list is emptied when the screen closes.
constexpr tk::Placement VIEW_WINDOW_PLACE = tk::at(7, 0);
constexpr int VIEW_WINDOW_ROWS = 17;
constexpr int VIEW_WINDOW_COLS = 80;
// Pull-downs are placed by their centre; column 0 centres it on the screen.
constexpr tk::Placement OPTIONS_MENU_PLACE = tk::centred_on(18, 0);
constexpr tk::Placement TYPE_LIST_PLACE = tk::at(10, 53);
constexpr int DESCRIPTION_WIDTH = 51;
constexpr int DESCRIPTION_MAX = 50;

// The values travel in the menu items and come back to choose(), so a new option needs a value
// here, a row in OPTION_ITEMS and a case in the switch.
enum Option : int {
  OPTION_TYPE = 1,
  OPTION_DESCRIPTION = 2,
  OPTION_ADD_FIELD = 3,
  OPTION_DELETE_FIELD = 4,
  OPTION_SAVE = 5,
  OPTION_EXIT = 6,
};

struct OptionItem {
  Option value;
  const char* label;
  int help;
};

constexpr OptionItem OPTION_ITEMS[] = {
    {OPTION_TYPE, "Edit View Type", HELP_VIEW_TYPE_ITEM},
    {OPTION_DESCRIPTION, "Edit View Description", HELP_VIEW_DESCRIPTION_ITEM},
    {OPTION_ADD_FIELD, "Add View Field", HELP_ADD_VIEW_FIELD_ITEM},
    {OPTION_DELETE_FIELD, "Delete View Field", HELP_DELETE_VIEW_FIELD_ITEM},
    {OPTION_SAVE, "Save View To Host", HELP_SAVE_VIEW_ITEM},
    {OPTION_EXIT, "Exit (No Changes)", HELP_EXIT_VIEW_ITEM},
};

// The view types the screen can switch between, with their letters and codes.
struct TypeChoice {
  // The first letter is also stored as the type letter behind the view name, so changing the
  // wording can change the saved record.
  const char* text;
  std::uint16_t code;
};
// edit_type() relies on this order: it starts the list at index 1 for a Read view.
constexpr TypeChoice TYPE_CHOICES[] = {{"Enter", VIEW_TYPE_ENTER}, {"Read", VIEW_TYPE_READ}};

ViewRecord& record() { return *current_view_record; }

// The text includes the type letter behind the padded name, as in "NEWVW E".
std::string view_name_text() { return std::string(fixed_text(record().head.view_name)); }

// The constructor tries to open the window; opened() has to be true before run() is called, since
// run() writes into it at once.
class ViewScreen {
 public:
  ViewScreen() {
    window_ = tk::Window::open(tk::WindowSpec{VIEW_WINDOW_PLACE, VIEW_WINDOW_ROWS, VIEW_WINDOW_COLS,
                                              message_text(Msg::CREATE_EDIT_VIEW)});
  }
  bool opened() const { return window_.is_open(); }

  void run() {
    show_view_summary(window_);
    tk::FreshItemList fresh;
    tk::ItemList& items = tk::item_list();
    for (const auto& option : OPTION_ITEMS) items.push_back(tk::Item{option.label, option.value, option.help});
    tk::PulldownSpec spec;
    spec.place = OPTIONS_MENU_PLACE;
    spec.title = message_text(Msg::EDIT_VIEW_OPTIONS);
    show_status(Msg::STATUS_MENU);
    // The options put their own text on the status line, so the menu's text is set again after
    // each one, before the result goes back to the menu.
    tk::run_pulldown(items, spec, [this](int value) {
      const int result = choose(value);
      show_status(Msg::STATUS_MENU);
      return result;
    });
  }

 private:
  // Options that break out of the switch get the summary rewritten and the menu continued. Save
  // and exit return their own result, as they may end the menu.
  int choose(int value) {
    switch (value) {
      case OPTION_TYPE: edit_type(); break;
      case OPTION_DESCRIPTION: edit_description(); break;
      case OPTION_ADD_FIELD: add_view_fields(); break;
      case OPTION_DELETE_FIELD:
        // Checked here as well as in delete_view_fields(), which opens its list before it looks;
        // this way the message comes without an empty list.
        if (record().fields.empty()) {
          tk::message_box(message_text(Msg::NO_FIELDS_IN_VIEW));
        } else {
          delete_view_fields();
        }
        break;
      case OPTION_SAVE: return save();
      case OPTION_EXIT:
      case tk::MENU_ESCAPE: return confirm_exit();
      default: break;
    }
    show_view_summary(window_);
    return tk::MENU_CONTINUE;
  }

  void edit_type() {
    tk::ItemList items;
    for (const auto& choice : TYPE_CHOICES) items.push_back(tk::Item{choice.text});
    tk::PickListSpec spec;
    spec.place = TYPE_LIST_PLACE;
    spec.rows = static_cast<int>(items.size());
    spec.width = tk::width_for("Enter");
    // A type code other than Read starts on "Enter", the same choice that show_view_summary()
    // makes.
    spec.start = record().head.type_code.get() == VIEW_TYPE_READ ? 1 : 0;
    spec.help = help_of(Topic::VIEW_TYPE_LIST);
    show_status(Msg::STATUS_LIST);
    const tk::PickResult picked = tk::pick_from_list(items, spec);
    if (picked.key != tk::K_ENTER || picked.index < 0) return;
    const TypeChoice& chosen = TYPE_CHOICES[picked.index];
    // The type is held twice, as the letter just behind the name and as a code, and both must
    // change together. Choosing "Enter" for "NEWVW R" gives "NEWVW E" and VIEW_TYPE_ENTER.
    record().head.view_name[VIEW_NAME_WIDTH] = chosen.text[0];
    record().head.type_code.set(chosen.code);
  }

  void edit_description() {
    tk::EntryBoxSpec box;
    box.title = message_text(Msg::EDIT_VIEW_DESCRIPTION);
    box.width = DESCRIPTION_WIDTH;
    box.max_length = DESCRIPTION_MAX;
    box.initial = std::string(fixed_text(record().head.description));
    show_status(Msg::STATUS_TEXT_ENTRY);
    const tk::HelpScope help(help_of(Topic::VIEW_DESCRIPTION_ENTRY));
    const tk::EntryResult entered = tk::entry_box(box);
    // Leaving the box with another key keeps the old description.
    if (entered.key == tk::K_ENTER) set_fixed_text(record().head.description, entered.text);
  }

  // Yes ends the screen, also when the save failed: its message says so.
  int save() {
    int answer;
    {
      const tk::HelpScope help(help_of(Topic::SAVE_VIEW_QUESTION));
      answer = tk::ask_yes_no(format_message(Msg::SAVE_VIEW_TO_HOST, view_name_text()), false);
    }
    if (answer != tk::ANSWER_YES) return tk::MENU_CONTINUE;
    ResultCode rc;
    {
      // The notice lasts only for the host call, so it has ended before an error message is shown.
      tk::WorkingNotice working;
      rc = host_link().save_view(record());
    }
    if (rc != RC_OK) tk::message_box(format_message(Msg::ERROR_SAVING_VIEW, rc));
    return tk::MENU_END;
  }

  int confirm_exit() {
    // Headless with no key left to answer: as if the answer were yes, so
    // that the screen cannot wait for ever.
    if (tk::keys_exhausted()) return tk::MENU_END;
    const tk::HelpScope help(help_of(Topic::EXIT_VIEW_QUESTION));
    return tk::ask_yes_no(message_text(Msg::EXIT_NOW_CHANGES_LOST_QUESTION), false) == tk::ANSWER_YES
               ? tk::MENU_END
               : tk::MENU_CONTINUE;
  }

  tk::Window window_;
};

}  // namespace

std::vector<int> view_screen_help_topics() {
  std::vector<int> topics;
  for (const auto& option : OPTION_ITEMS) topics.push_back(option.help);
  return topics;
}

void show_view_summary(tk::Window& window) {
  const ViewRecordHead& head = current_view_record->head;
  window.clear();
  window.write(0, 5, message_text(Msg::VIEW_NAME_LABEL));
  // Cuts off the type letter stored behind the name; the type is written out as a word further
  // right.
  window.write(0, 16, fixed_text(head.view_name).substr(0, VIEW_NAME_WIDTH));
  window.write(0, 30, message_text(Msg::VIEW_TYPE_LABEL));
  window.write(0, 41, head.type_code.get() == VIEW_TYPE_READ ? "Read" : "Enter");
  window.write(0, 55, message_text(Msg::LIBRARY_LABEL));
  window.write(0, 64, fixed_text(head.library));
  window.write(1, 5, message_text(Msg::FILE_LABEL));
  window.write(1, 11, fixed_text(head.file));
  window.write(1, 30, message_text(Msg::MEMBER_LABEL));
  window.write(1, 38, fixed_text(head.member));
  window.write(2, 5, message_text(Msg::DESCRIPTION_LABEL));
  window.write(2, 18, fixed_text(head.description));
}

int edit_view_fields() {
  if (current_view_record == nullptr) return 0;
  {
    // The block destroys the screen, and its window with it, before the field list is dropped.
    ViewScreen screen;
    if (screen.opened()) {
      screen.run();
    } else {
      tk::message_box(message_text(Msg::CREATE_PORTAL_ERROR));
    }
  }
  // Also reached when the window could not be opened. Until a new list is set, add_view_fields()
  // finds no names and returns -1.
  current_view_record->set_file_field_list({});
  return 0;
}

}  // namespace fvx
