// The main menu bar: "Log On" leads to the session menu, "Run Transfer"
// runs stored specifications, "Exit Ferrovex" asks before the program ends.
#include "ui/main_menu.h"

#include <string>
#include <vector>

#include "messages/messages.h"
#include "toolkit/boxes.h"
#include "toolkit/help.h"
#include "toolkit/item_list.h"
#include "toolkit/menu.h"
#include "ui/help_topics.h"
#include "ui/menu_bar.h"
#include "ui/run_transfer_menu.h"
#include "ui/session_menu.h"
#include "ui/screen_frame.h"

namespace fvx {

namespace {

constexpr int MAIN_BAR_ROW = 3;
constexpr int MAIN_BAR_GAP = 3;

// The third member is the help topic, counted from 0, while item values start at 1: "Run Transfer"
// is value 2 with topic 1.
constexpr BarEntry MAIN_BAR[] = {
    {MAIN_LOG_ON, Msg::LOG_ON, 0, Msg::LOG_ONTO_HOST_SYSTEM},
    {MAIN_RUN_TRANSFER, Msg::RUN_TRANSFER, 1, Msg::EXECUTE_FILE_TRANSFERS},
    {MAIN_EXIT, Msg::EXIT_FERROVEX, 2, Msg::EXIT_FERROVEX_TO_DOS},
};

int main_bar_handler(int value) {
  switch (value) {
    case MAIN_LOG_ON:
      log_on_sequence();
      break;
    case MAIN_RUN_TRANSFER:
      run_transfer_from_main_bar();
      break;
    case MAIN_EXIT:
    // ESC asks the same question as the exit item; after a "No" the bar goes on.
    case tk::MENU_ESCAPE:
      if (confirm_exit()) return tk::MENU_END;
      break;
    default:
      break;
  }
  // The screens run above may leave another status line, so the bar's own is put back before it
  // continues.
  show_status(Msg::STATUS_MENU);
  return tk::MENU_CONTINUE;
}

}  // namespace

std::vector<int> main_menu_help_topics() { return bar_help_topics(MAIN_BAR); }

bool confirm_exit() {
  tk::HelpScope help(help_of(Topic::EXIT_QUESTION));
  return tk::ask_exit();
}

void run_main_menu() {
  show_status(Msg::STATUS_MENU);
  // run_bar appends without clearing, so this scope must open before it and last until the bar
  // ends.
  tk::FreshItemList fresh;
  run_bar(MAIN_BAR, MAIN_BAR_ROW, MAIN_BAR_GAP, main_bar_handler);
}

}  // namespace fvx
