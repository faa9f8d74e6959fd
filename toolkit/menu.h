// One-line menu bars and pull-down menus over item lists (item_list.h):
// each item's text is its label, its value goes to the handler, its help
// topic is current while it is highlighted and while its action runs, and
// its description is shown while it is highlighted. Left/Right (bar) or Up/Down (pull-down), Home and End move; ENTER
// calls the handler with the item's value, ESC with MENU_ESCAPE. The menu
// stays up while the handler returns -1 and ends when it returns 0.
//
//   run_menu_bar(items, spec, handler)   bar on a screen row
//   run_pulldown(items, spec, handler)   boxed vertical menu
#pragma once

#include <functional>
#include <string>

#include "toolkit/item_list.h"
#include "toolkit/window.h"

namespace fvx::tk {

inline constexpr int MENU_ESCAPE = -1;
inline constexpr int MENU_CONTINUE = -1;
inline constexpr int MENU_END = 0;

using MenuHandler = std::function<int(int value)>;

struct MenuBarSpec {
  int row = 3;
  int gap = 3;               // blanks between labels
  int first_col = 1;
  int description_row = -1;  // -1: the row below the bar
  int start = 0;             // item highlighted first
};

// 0 when the handler ended the bar.
int run_menu_bar(const ItemList& items, const MenuBarSpec& spec, const MenuHandler& handler);

struct PulldownSpec {
  Placement place = centred();  // with centred_on(row, col): the menu's centre
  std::string title = {};
  int border = BORDER_DOUBLE;
  int description_row = -1;  // screen row for descriptions; -1: none shown
  int start = 0;
};

// 0 when the handler ended the menu; -1 when it could not be opened.
int run_pulldown(const ItemList& items, const PulldownSpec& spec, const MenuHandler& handler);

}  // namespace fvx::tk
