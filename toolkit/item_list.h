// Items of menus and lists, the current item list, and the numbered slots
// where a screen parks a list while another list is current.
//
//   Item                  text (label), value, help topic, description, mark
//   item_list()           the current list
//   FreshItemList         scope guard: a fresh current list, the previous
//                         one restored at the end of the scope
//   store_item_list(n)    moves the current list into slot n
//   take_item_list(n)     makes slot n's list current again
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace fvx::tk {

inline constexpr int NO_HELP = -1;

struct Item {
  std::string text = {};
  int value = 0;
  int help = NO_HELP;       // help topic while the item is highlighted
  std::string description = {};  // shown while the item is highlighted (menus)
  bool marked = false;      // marked items are shown with a '*'
};

using ItemList = std::vector<Item>;

ItemList& item_list();
void store_item_list(int slot);
void take_item_list(int slot);

class FreshItemList {
 public:
  FreshItemList();
  ~FreshItemList();
  FreshItemList(const FreshItemList&) = delete;
  FreshItemList& operator=(const FreshItemList&) = delete;

 private:
  ItemList saved_;
};

// Items made from plain texts, values 1, 2, ... in order.
ItemList make_items(std::initializer_list<const char*> texts);

}  // namespace fvx::tk
