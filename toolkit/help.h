// Help topics: a stack of topic numbers that every screen pushes before it
// waits and pops afterwards, and the help window that F1 opens over any
// screen with the current topic from the help file (help_file.h).
//
//   push_help(n) / pop_help()   the stack; HelpScope does both for a scope
//   help_topic()                the current topic, NO_HELP when none
//   show_help(n)                the help window for topic n
//   show_current_help()         what F1 does: the help window for the
//                               topmost topic of the stack that has a text,
//                               so that a box without a topic of its own
//                               shows the help of the screen under it
#pragma once

#include "toolkit/help_file.h"
#include "toolkit/item_list.h"

namespace fvx::tk {

void push_help(int topic);
void pop_help();
int help_topic();

// A scope's topic; NO_HELP pushes nothing, so that the topic under it
// stays current.
class HelpScope {
 public:
  explicit HelpScope(int topic) : pushed_(topic != NO_HELP) {
    if (pushed_) push_help(topic);
  }
  ~HelpScope() {
    if (pushed_) pop_help();
  }
  HelpScope(const HelpScope&) = delete;
  HelpScope& operator=(const HelpScope&) = delete;

 private:
  bool pushed_;
};

void show_help(int topic);
void show_current_help();
// The topics read at start (empty when the file was not found).
const HelpFile& help_file();
bool help_file_found();

}  // namespace fvx::tk
