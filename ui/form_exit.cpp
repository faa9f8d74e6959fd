// The form exit query.
#include "ui/form_exit.h"

#include <string_view>

#include "messages/messages.h"
#include "toolkit/item_list.h"
#include "toolkit/pick_list.h"
#include "toolkit/toolkit.h"
#include "ui/help_topics.h"
#include "ui/screen_frame.h"

namespace fvx {

namespace {

// Turns the leaving of a form into one of the FORM_EXIT codes. ask_form_exit returns early when
// there is nothing to ask; otherwise it shows a three-item list under the list status line,
// restores the form's status line and maps the picked text to a code. Only the first item varies,
// and first_item chooses its text and help topic as a pair.
constexpr int EXIT_LIST_ROWS = 3;
constexpr int EXIT_LIST_WIDTH = 20;

struct FirstItem {
  const char* text;
  Topic help;
};

constexpr FirstItem SAVE_CHANGES = {"Save Changes & Exit", Topic::SAVE_CHANGES_AND_EXIT};
constexpr FirstItem ASSIGN_VIEW_FIELDS = {"Assign View Fields", Topic::ASSIGN_VIEW_FIELDS};
constexpr FirstItem SAVE_VIEW_TO_HOST = {"Save View to Host", Topic::SAVE_VIEW_TO_HOST};
constexpr const char* EXIT_NO_CHANGES = "Exit With No Changes";
constexpr const char* CONTINUE = "Continue";

FirstItem first_item(const tk::Form& form, FormKind kind, int view_type_field) {
  // The field index is read only for the view editor, so the default of -1 never reaches form.text
  // for the other kinds.
  if (kind != FormKind::VIEW_EDITOR) return SAVE_CHANGES;
  return form.text(view_type_field).starts_with('L') ? SAVE_VIEW_TO_HOST : ASSIGN_VIEW_FIELDS;
}

}  // namespace

int ask_form_exit(const tk::Form& form, FormKind kind, int view_type_field) {
  if (!form.changed() && kind != FormKind::HOST_DATA) return FORM_EXIT_NO_CHANGES;
  // No key can come to answer (headless, keys used up): leave without
  // saving rather than ask for ever.
  if (tk::keys_exhausted()) return FORM_EXIT_NO_CHANGES;

  const FirstItem first = first_item(form, kind, view_type_field);
  tk::ItemList items = {tk::Item{first.text, 1}, tk::Item{EXIT_NO_CHANGES, 2}, tk::Item{CONTINUE, 3}};
  tk::PickListSpec spec;
  spec.title = message_text(Msg::EXIT_OR_CONTINUE);
  spec.rows = EXIT_LIST_ROWS;
  spec.width = EXIT_LIST_WIDTH;
  spec.help = help_of(first.help);
  show_status(Msg::STATUS_LIST);
  const tk::PickResult result = tk::pick_from_list(items, spec);
  show_status(Msg::STATUS_FORM);

  if (result.key != tk::K_ENTER || result.index < 0) return FORM_EXIT_STAY;
  const std::string_view chosen = items[static_cast<std::size_t>(result.index)].text;
  // Answers are told apart by their opening word, so a first item starting with neither Save nor
  // Assign would keep the form running.
  if (chosen.starts_with("Save") || chosen.starts_with("Assign")) return FORM_EXIT_SAVE;
  if (chosen == EXIT_NO_CHANGES) return FORM_EXIT_NO_CHANGES;
  return FORM_EXIT_STAY;
}

tk::FormExitHandler form_exit_handler(FormKind kind, int view_type_field) {
  return [kind, view_type_field](tk::Form& form) { return ask_form_exit(form, kind, view_type_field); };
}

}  // namespace fvx
