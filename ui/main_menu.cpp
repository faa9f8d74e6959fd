// The main menu bar. "Log On" is not part of this build yet: choosing it
// says so in a message box.
#include "ui/main_menu.h"

#include <string>

#include "toolkit/boxes.h"
#include "toolkit/help.h"
#include "toolkit/item_list.h"
#include "toolkit/menu.h"
#include "toolkit/messages.h"
#include "ui/run_transfer_menu.h"
#include "ui/screen_frame.h"

namespace fvx {

namespace {

constexpr int MAIN_BAR_ROW = 3;
constexpr int MAIN_BAR_GAP = 3;
constexpr int STATUS_MENU = 113;
constexpr int HELP_EXIT = 2;

struct BarEntry {
  int value;
  int label;
  int help;
  int description;
};

constexpr BarEntry MAIN_BAR[] = {
    {MAIN_LOG_ON, 13, 0, 14},
    {MAIN_RUN_TRANSFER, 15, 1, 16},
    {MAIN_EXIT, 52, HELP_EXIT, 53},
};

void show_not_available(int label) {
  tk::message_box(std::string("\"") + tk::message_text(label) + "\" is not available in this build of " +
                  tk::message_text(4) + ".");
}

int main_bar_handler(int value) {
  switch (value) {
    case MAIN_LOG_ON:
      show_not_available(13);
      break;
    case MAIN_RUN_TRANSFER:
      run_transfer_from_main_bar();
      break;
    case MAIN_EXIT:
    case tk::MENU_ESCAPE:
      if (confirm_exit()) return tk::MENU_END;
      break;
    default:
      break;
  }
  show_status(STATUS_MENU);
  return tk::MENU_CONTINUE;
}

}  // namespace

bool confirm_exit() {
  tk::HelpScope help(HELP_EXIT);
  return tk::ask_exit();
}

void run_main_menu() {
  show_status(STATUS_MENU);
  tk::FreshItemList fresh;
  tk::ItemList& items = tk::item_list();
  for (const auto& e : MAIN_BAR) {
    items.push_back(tk::Item{tk::message_text(e.label), e.value, e.help, tk::message_text(e.description)});
  }
  tk::MenuBarSpec spec;
  spec.row = MAIN_BAR_ROW;
  spec.gap = MAIN_BAR_GAP;
  tk::run_menu_bar(items, spec, main_bar_handler);
}

}  // namespace fvx
