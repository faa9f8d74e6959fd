// The screens' help topics, one source per screen.
#include "ui/help_topics.h"

#include "ui/criteria_editor.h"
#include "ui/form_exit.h"
#include "ui/library_view_form.h"
#include "ui/log_on_form.h"
#include "ui/main_menu.h"
#include "ui/numeric_options_form.h"
#include "ui/pc_data_form.h"
#include "ui/run_transfer_menu.h"
#include "ui/select_view.h"
#include "ui/session_menu.h"
#include "ui/view_editor.h"

namespace fvx {

std::vector<int> screen_help_topics() {
  std::vector<int> topics;
  auto add = [&topics](const auto& more) { topics.insert(topics.end(), more.begin(), more.end()); };
  add(main_menu_help_topics());
  add(run_transfer_help_topics());
  add(session_menu_help_topics());
  add(log_on_form_help_topics());
  add(form_exit_help_topics());
  add(criteria_editor_help_topics());
  add(numeric_options_help_topics());
  add(view_editor_help_topics());
  add(pc_data_form_help_topics());
  add(select_view_help_topics());
  add(library_view_form_help_topics());
  return topics;
}

}  // namespace fvx
