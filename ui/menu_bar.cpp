// A menu bar table turned into the toolkit's items.
#include "ui/menu_bar.h"

#include "messages/messages.h"
#include "toolkit/item_list.h"

namespace fvx {

void run_bar(std::span<const BarEntry> bar, int row, int gap, const tk::MenuHandler& handler) {
  // Taken by reference, so the entries join the toolkit's current list behind whatever it already
  // holds; the caller provides an empty one.
  tk::ItemList& items = tk::item_list();
  for (const auto& e : bar) {
    items.push_back(tk::Item{message_text(e.label), e.value, e.help, message_text(e.description)});
  }
  tk::MenuBarSpec spec;
  spec.row = row;
  spec.gap = gap;
  tk::run_menu_bar(items, spec, handler);
}

// Topics follow table order, so the main bar gives 0, 1, 2.
std::vector<int> bar_help_topics(std::span<const BarEntry> bar) {
  std::vector<int> topics;
  for (const auto& e : bar) topics.push_back(e.help);
  return topics;
}

}  // namespace fvx
