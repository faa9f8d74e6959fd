// The shell's menu bars as tables: each entry's value, label, help topic and
// the description shown while it is highlighted.
#pragma once

#include <span>
#include <vector>

#include "messages/message_table.h"
#include "toolkit/menu.h"

namespace fvx {

struct BarEntry {
  int value;
  Msg label;
  int help;
  Msg description;
};

// Appends the bar's entries to the current item list and runs the bar on
// `row` with `gap` blanks between the labels.
void run_bar(std::span<const BarEntry> bar, int row, int gap, const tk::MenuHandler& handler);

// The help topics of the bar's entries, in its order.
std::vector<int> bar_help_topics(std::span<const BarEntry> bar);

}  // namespace fvx
