// Menu bars and pull-down menus.
#include "toolkit/menu.h"

#include <algorithm>

#include "toolkit/help.h"
#include "toolkit/toolkit.h"
#include "toolkit/toolkit_state.h"

namespace fvx::tk {

namespace {

int wrap(int index, int count) { return count == 0 ? 0 : (index % count + count) % count; }

// The common key loop: move with `prev`/`next`, ENTER and ESC go to the
// handler; `draw` shows the highlight.
int run_menu_loop(const ItemList& items, int start, int prev, int next, const MenuHandler& handler,
                  const std::function<void(int)>& draw) {
  const int count = static_cast<int>(items.size());
  int current = wrap(start, count);
  for (;;) {
    draw(current);
    const int help = count > 0 ? items[current].help : NO_HELP;
    if (help != NO_HELP) push_help(help);
    int key = get_key();
    if (key == prev) current = wrap(current - 1, count);
    else if (key == next) current = wrap(current + 1, count);
    else if (key == K_HOME) current = 0;
    else if (key == K_END) current = std::max(0, count - 1);
    int result = MENU_CONTINUE;
    if (key == K_ENTER && count > 0) {
      // The item's topic stays current while its action runs: a box or a
      // question without a topic of its own is explained by the item that
      // led to it.
      result = handler(items[current].value);
      if (help != NO_HELP) pop_help();
    } else {
      if (help != NO_HELP) pop_help();
      // Leaving the menu is no action of the highlighted item.
      if (key == K_ESC) result = handler(MENU_ESCAPE);
    }
    if (result != MENU_CONTINUE) return MENU_END;
  }
}

void draw_description(int row, int col, const std::string& text) {
  if (row < 0) return;
  auto& desktop = detail::state().desktop;
  desktop.fill_row(row, Cell{' ', ATTR_DESKTOP});
  desktop.put_text(row, col, text, ATTR_DESCRIPTION);
  detail::mark_dirty();
}

}  // namespace

int run_menu_bar(const ItemList& items, const MenuBarSpec& spec, const MenuHandler& handler) {
  const int description_row = spec.description_row >= 0 ? spec.description_row : spec.row + 1;
  auto draw = [&](int current) {
    auto& desktop = detail::state().desktop;
    desktop.fill_row(spec.row, Cell{' ', ATTR_MENU_BAR});
    int col = spec.first_col;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
      desktop.put_text(spec.row, col, items[i].text, i == current ? ATTR_HIGHLIGHT : ATTR_MENU_BAR);
      col += static_cast<int>(items[i].text.size()) + spec.gap;
    }
    draw_description(description_row, spec.first_col, items.empty() ? "" : items[current].description);
    hide_cursor();
  };
  return run_menu_loop(items, spec.start, K_LEFT, K_RIGHT, handler, draw);
}

int run_pulldown(const ItemList& items, const PulldownSpec& spec, const MenuHandler& handler) {
  std::size_t widest = spec.title.size();
  for (const auto& item : items) widest = std::max(widest, item.text.size());
  const int inset = spec.border != BORDER_NONE ? 1 : 0;
  Window w = Window::open(WindowSpec{spec.place, static_cast<int>(items.size()) + 2 * inset,
                                     static_cast<int>(widest) + 2 + 2 * inset, spec.title, spec.border});
  if (!w.is_open()) return -1;
  auto draw = [&](int current) {
    w.raise();  // a handler may have opened windows that stay (a redrawn window)
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
      const Attr a = i == current ? ATTR_HIGHLIGHT : w.attr();
      w.clear_row(i, a);
      w.write(i, 1, items[i].text, a);
    }
    if (spec.description_row >= 0 && !items.empty()) draw_description(spec.description_row, 1, items[current].description);
    hide_cursor();
  };
  return run_menu_loop(items, spec.start, K_UP, K_DOWN, handler, draw);
}

}  // namespace fvx::tk
