// Every help topic that the interactive screens can push, gathered from
// the screens' own tables (menu items, form fields, lists, questions), so
// that a test can check that the help file has a text for each.
//
// How the next screens plug in: a screen exports its topics (a function
// over its own tables, like log_on_form_help_topics) and
// screen_help_topics() in help_topics.cpp adds them.
#pragma once

#include <vector>

namespace fvx {

std::vector<int> screen_help_topics();

}  // namespace fvx
