// Pick lists: drawing, scrolling, marking and the ending keys.
#include "toolkit/pick_list.h"

#include <algorithm>
#include <cctype>

#include "toolkit/help.h"
#include "toolkit/toolkit.h"

namespace fvx::tk {

namespace {

// Runs a scrolling list in a window: run opens it if needed, then draws, waits for a key and
// either returns or moves, until an enabled ending key arrives. The cursor and the first visible
// item are shared state, and set_cursor keeps both in range for the constructor, the key handling
// and redraw. The window stays open after run, so a caller can change the items, redraw and run
// again; pick_from_list wraps one single run.
struct EndKey {
  int key;
  unsigned flag;
};

constexpr EndKey END_KEY_TABLE[] = {
    {K_ESC, END_ESC},   {K_ENTER, END_ENTER}, {K_TAB, END_TAB},   {K_INS, END_INS},
    {K_DEL, END_DEL},   {K_F3, END_F3},       {K_LEFT, END_LEFT}, {K_RIGHT, END_RIGHT},
};

bool ends_list(int key, unsigned end_keys) {
  for (const auto& e : END_KEY_TABLE) {
    // A listed key whose bit is off gives false, so run carries on with the list.
    if (e.key == key) return (end_keys & e.flag) != 0;
  }
  return false;
}

// The cast is needed because tolower is undefined for negative values, which a char above 127 can
// have.
int lower(int c) { return std::tolower(static_cast<unsigned char>(c)); }

}  // namespace

PickList::PickList(ItemList items, PickListSpec spec) : items_(std::move(items)), spec_(std::move(spec)) {
  // Must follow the setting of items_ and spec_, as it clamps against both: a start of 9 in a list
  // of three becomes 2.
  set_cursor(spec_.start);
}

bool PickList::open() {
  if (window_.is_open()) return true;
  const int inset = spec_.border != BORDER_NONE ? 1 : 0;
  // Three rows of width 12 with a border give 5 by 16: two lines of frame, and across two of
  // frame, the mark and the blank.
  window_ = Window::open(WindowSpec{spec_.place, std::max(1, spec_.rows) + 2 * inset,
                                    std::max(1, spec_.width) + 2 + 2 * inset, spec_.title, spec_.border});
  if (window_.is_open()) redraw();
  return window_.is_open();
}

void PickList::close() { window_.close(); }

void PickList::set_cursor(int index) {
  const int count = static_cast<int>(items_.size());
  // The empty list is handled apart because clamp with an upper bound of -1 below its lower bound
  // is undefined.
  cursor_ = count == 0 ? 0 : std::clamp(index, 0, count - 1);
  keep_cursor_visible();
}

void PickList::keep_cursor_visible() {
  const int rows = std::max(1, spec_.rows);
  if (cursor_ < top_) top_ = cursor_;
  // With 5 rows and the cursor at 10 the top becomes 6, which puts the cursor on the last row.
  if (cursor_ >= top_ + rows) top_ = cursor_ - rows + 1;
  // Pulls the top back after items were removed, so no rows stay blank while items are hidden
  // above.
  top_ = std::clamp(top_, 0, std::max(0, static_cast<int>(items_.size()) - rows));
}

void PickList::redraw() {
  if (!window_.is_open()) return;
  // Callers may have shortened the list through items(), so the cursor is clamped again before it
  // is used.
  set_cursor(cursor_);
  const int rows = std::max(1, spec_.rows);
  const int width = std::max(1, spec_.width);
  for (int r = 0; r < rows; ++r) {
    const int i = top_ + r;
    if (i >= static_cast<int>(items_.size())) {
      window_.clear_row(r);
      continue;
    }
    const Item& item = items_[i];
    const bool highlighted = i == cursor_;
    Attr a = highlighted ? (item.marked ? ATTR_MARKED_HIGHLIGHT : ATTR_HIGHLIGHT)
                         : (item.marked ? ATTR_MARKED : window_.attr());
    window_.clear_row(r, a);
    window_.write(r, 0, item.marked ? "*" : " ", a);
    window_.write(r, 1, std::string_view(item.text).substr(0, static_cast<std::size_t>(width)), a);
  }
  if (spec_.border != BORDER_NONE) {
    const int right = window_.cols() - 1;
    const std::uint8_t edge = spec_.border == BORDER_DOUBLE ? GLYPH_DV : GLYPH_V;
    // Frame positions count the border, so item row 0 is frame row 1. Drawing the plain edge
    // removes an arrow that no longer applies.
    window_.put_frame(1, right, top_ > 0 ? GLYPH_UP_ARROW : edge, ATTR_BORDER);
    window_.put_frame(rows, right,
                      top_ + rows < static_cast<int>(items_.size()) ? GLYPH_DOWN_ARROW : edge, ATTR_BORDER);
  }
  hide_cursor();
}

PickResult PickList::run() {
  // A window that cannot open looks to the caller like a cancelled list.
  if (!open()) return PickResult{K_ESC, -1};
  window_.raise();
  const int rows = std::max(1, spec_.rows);
  for (;;) {
    redraw();
    if (spec_.help != NO_HELP) push_help(spec_.help);
    int key = get_key();
    // Popped before the key is looked at, so the return below leaves no topic behind.
    if (spec_.help != NO_HELP) pop_help();
    const int count = static_cast<int>(items_.size());
    if (ends_list(key, spec_.end_keys)) return PickResult{key, count == 0 ? -1 : cursor_};
    if (key == K_UP) set_cursor(cursor_ == 0 ? count - 1 : cursor_ - 1);
    else if (key == K_DOWN) set_cursor(cursor_ + 1 >= count ? 0 : cursor_ + 1);
    else if (key == K_PGUP) set_cursor(cursor_ - rows);
    else if (key == K_PGDN) set_cursor(cursor_ + rows);
    else if (key == K_HOME) set_cursor(0);
    else if (key == K_END) set_cursor(count - 1);
    else if (key == K_F5 && spec_.marking && count > 0) items_[cursor_].marked = !items_[cursor_].marked;
    else if (is_printable_key(key) && key != ' ' && count > 0) {
      // Starts behind the cursor and wraps round, reaching the current item last; typing the same
      // letter again thus walks through all items that begin with it.
      for (int step = 1; step <= count; ++step) {
        const int i = (cursor_ + step) % count;
        if (!items_[i].text.empty() && lower(items_[i].text[0]) == lower(key)) {
          set_cursor(i);
          break;
        }
      }
    }
  }
}

PickResult pick_from_list(ItemList& items, const PickListSpec& spec) {
  PickList list(std::move(items), spec);
  PickResult result = list.run();
  // The marks were made on the list's own items, so they have to be moved back before the list
  // goes away.
  items = std::move(list.items());
  return result;
}

int find_item(const ItemList& items, const std::string& text, int fallback) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].text == text) return static_cast<int>(i);
  }
  return fallback;
}

int width_for(const std::string& title) { return std::max(1, static_cast<int>(title.size())); }

}  // namespace fvx::tk
