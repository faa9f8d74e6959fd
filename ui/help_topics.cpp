// Every help topic the program can push, from the tables that push them.
#include "ui/help_topics.h"

#include "ui/library_view_form.h"
#include "ui/log_on_form.h"
#include "ui/main_menu.h"
#include "ui/numeric_options_form.h"
#include "ui/pc_data_form.h"
#include "ui/session_menu.h"
#include "ui/view_editor.h"
#include "ui/view_fields_screen.h"

namespace fvx {

// Collects the numbers in TOPIC_NUMBERS first, then those that the menus, forms and view screens
// export from their own tables. Values are appended as they come, neither sorted nor made unique,
// so a topic used in two places can appear twice.
std::vector<int> help_topics_pushed() {
  std::vector<int> topics;
  for (const auto& row : TOPIC_NUMBERS) topics.push_back(row.number);
  auto add = [&topics](const auto& more) { topics.insert(topics.end(), more.begin(), more.end()); };
  add(main_menu_help_topics());
  add(session_menu_help_topics());
  add(view_screen_help_topics());
  add(log_on_form_help_topics());
  add(pc_data_form_help_topics());
  add(library_view_form_help_topics());
  add(numeric_options_help_topics());
  add(create_view_form_help_topics());
  return topics;
}

}  // namespace fvx
