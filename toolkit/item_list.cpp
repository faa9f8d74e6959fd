// The current item list and the list slots.
#include "toolkit/item_list.h"

#include <map>
#include <utility>

namespace fvx::tk {

namespace {

// Holds one current list and a map of parked lists, both created on first use and shared by the
// whole program. Lists are moved between the current place, the slots and the FreshItemList guard,
// so a list is in one place at a time, and nested guards restore in reverse order.
ItemList& current() {
  static ItemList list;
  return list;
}

std::map<int, ItemList>& slots() {
  static std::map<int, ItemList> s;
  return s;
}

}  // namespace

ItemList& item_list() { return current(); }

void store_item_list(int slot) {
  slots()[slot] = std::move(current());
  // A moved-from vector has no guaranteed content, so it is cleared explicitly.
  current().clear();
}

void take_item_list(int slot) {
  auto& s = slots();
  auto it = s.find(slot);
  // An unused slot gives an empty current list; the previous current list is dropped either way.
  current() = it != s.end() ? std::move(it->second) : ItemList{};
  if (it != s.end()) s.erase(it);
}

FreshItemList::FreshItemList() : saved_(std::move(current())) { current().clear(); }
FreshItemList::~FreshItemList() { current() = std::move(saved_); }

ItemList make_items(std::initializer_list<const char*> texts) {
  ItemList items;
  int value = 1;
  for (const char* t : texts) items.push_back(Item{t, value++, NO_HELP, "", false});
  return items;
}

}  // namespace fvx::tk
