// Help topics: a stack of topic numbers that every screen pushes before it
// waits and pops afterwards, and the help window that F1 opens over any
// screen with the current topic from the help file (help_file.h).
//
//   push_help(n) / pop_help()   the stack; HelpScope does both for a scope
//   help_topic()                the current topic, NO_HELP when none
//   show_help(n)                the help window for topic n (what F1 does)
#pragma once

#include "toolkit/help_file.h"
#include "toolkit/item_list.h"

namespace fvx::tk {

void push_help(int topic);
void pop_help();
int help_topic();

class HelpScope {
 public:
  explicit HelpScope(int topic) { push_help(topic); }
  ~HelpScope() { pop_help(); }
  HelpScope(const HelpScope&) = delete;
  HelpScope& operator=(const HelpScope&) = delete;
};

void show_help(int topic);
// The topics read at start (empty when the file was not found).
const HelpFile& help_file();
bool help_file_found();

}  // namespace fvx::tk
