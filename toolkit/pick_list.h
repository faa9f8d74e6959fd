// Scrolling pick lists over an item list. The list is a boxed window whose
// interior holds `rows` items of `width` characters, with a mark column in
// front ('*' for marked items) and a blank behind, so its outer size is
// rows + 2 by width + 4. Up, Down, PgUp, PgDn, Home and End move; a typed
// character jumps to the next item that begins with it; F5 marks and
// unmarks when marking is on; the keys of `end_keys` end the list.
//
//   pick_from_list(items, spec)  open, run, close; marks stay in `items`
//   PickList                     a list that stays open between runs (a
//                                screen that edits its lines in place)
#pragma once

#include <string>

#include "toolkit/item_list.h"
#include "toolkit/keys.h"
#include "toolkit/window.h"

namespace fvx::tk {

enum EndKeys : unsigned {
  END_ESC = 1u << 0,
  END_ENTER = 1u << 1,
  END_TAB = 1u << 2,
  END_INS = 1u << 3,
  END_DEL = 1u << 4,
  END_F3 = 1u << 5,
  END_LEFT = 1u << 6,
  END_RIGHT = 1u << 7,
};

struct PickListSpec {
  std::string title = {};
  Placement place = centred();
  int rows = 10;
  int width = 20;
  unsigned end_keys = END_ESC | END_ENTER;
  bool marking = false;  // F5 marks and unmarks
  int start = 0;         // item highlighted first
  int border = BORDER_SINGLE;
  int help = NO_HELP;    // topic while the list waits (else the current one)
};

struct PickResult {
  int key = K_ESC;  // the key that ended the list (K_ENTER, K_ESC, ...)
  int index = -1;   // the highlighted item, -1 for an empty list
};

class PickList {
 public:
  PickList(ItemList items, PickListSpec spec);
  // Opens the window (done by run too); false when it does not fit.
  bool open();
  void close();
  bool is_open() const { return window_.is_open(); }
  PickResult run();

  ItemList& items() { return items_; }
  const ItemList& items() const { return items_; }
  int cursor() const { return cursor_; }
  void set_cursor(int index);
  // Draws the items again (after a change to items()).
  void redraw();
  Window& window() { return window_; }

 private:
  void keep_cursor_visible();

  ItemList items_;
  PickListSpec spec_;
  Window window_;
  int cursor_ = 0;
  int top_ = 0;
};

PickResult pick_from_list(ItemList& items, const PickListSpec& spec);

// The index of the item with this text, or `fallback` when none has it.
int find_item(const ItemList& items, const std::string& text, int fallback = 0);
// A list width that fits the title.
int width_for(const std::string& title);

}  // namespace fvx::tk
