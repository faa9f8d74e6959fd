// The form exit query headless: when it asks, its first item by form kind,
// what each answer returns, its help topic and the status line around it.
#include "ui/form_exit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "messages/messages.h"
#include "testing/golden_screen.h"
#include "toolkit/help.h"
#include "toolkit/toolkit.h"
#include "toolkit/toolkit_test_fixture.h"
#include "ui/help_topics.h"
#include "ui/screen_frame.h"

namespace fvx {
namespace {

// Checks the exit query by queuing all keys in advance and then calling it, directly or through a
// running form. What is visible only while the list is open is caught by an F9 hot key, queued
// ahead of the answer, whose lambda copies the screen or help topic into locals. The assertions
// run after the query has returned.
class FormExitTest : public tk::test::ToolkitTest {};

// Name is field 0 and View Type is field 1, the index that the table test passes as
// view_type_field.
tk::Form two_field_form(const char* view_type) {
  tk::Form form(tk::FormSpec{"Form", tk::centred(), 7, 40});
  form.add_field(tk::FieldSpec{"Name:", 1, 1, 1, 12, 8, 8, "CUST"});
  form.add_field(tk::FieldSpec{"View Type:", 2, 1, 2, 12, 7, 7, view_type});
  return form;
}

TEST_F(FormExitTest, AnswersByKindAndItem) {
  struct Case {
    const char* name;
    FormKind kind;
    const char* view_type;
    bool changed;
    std::vector<int> keys;
    int result;
    const char* first_item;  // nullptr: no list shown
    int help;
  } cases[] = {
      {"unchanged ordinary form: no query", FormKind::ORDINARY, "Read", false, {}, 1, nullptr, tk::NO_HELP},
      {"unchanged host data form still asks", FormKind::HOST_DATA, "Read", false, {tk::K_ENTER}, 0,
       "Save Changes & Exit", help_of(Topic::SAVE_CHANGES_AND_EXIT)},
      {"save", FormKind::ORDINARY, "Read", true, {tk::K_ENTER}, 0, "Save Changes & Exit", help_of(Topic::SAVE_CHANGES_AND_EXIT)},
      {"no changes", FormKind::ORDINARY, "Read", true, {tk::K_DOWN, tk::K_ENTER}, 1, "Save Changes & Exit",
       help_of(Topic::SAVE_CHANGES_AND_EXIT)},
      {"continue", FormKind::ORDINARY, "Read", true, {tk::K_END, tk::K_ENTER}, -1, "Save Changes & Exit",
       help_of(Topic::SAVE_CHANGES_AND_EXIT)},
      {"escape stays", FormKind::ORDINARY, "Read", true, {tk::K_ESC}, -1, "Save Changes & Exit",
       help_of(Topic::SAVE_CHANGES_AND_EXIT)},
      {"view editor, read view", FormKind::VIEW_EDITOR, "Read", true, {tk::K_ENTER}, 0, "Assign View Fields",
       help_of(Topic::ASSIGN_VIEW_FIELDS)},
      {"view editor, library view", FormKind::VIEW_EDITOR, "Library", true, {tk::K_ENTER}, 0, "Save View to Host",
       help_of(Topic::SAVE_VIEW_TO_HOST)},
      {"view editor, library view, no changes", FormKind::VIEW_EDITOR, "Library", true, {tk::K_DOWN, tk::K_ENTER}, 1,
       "Save View to Host", help_of(Topic::SAVE_VIEW_TO_HOST)},
  };
  for (const auto& c : cases) {
    tk::Form form = two_field_form(c.view_type);
    form.set_changed(c.changed);
    std::string shown;
    int help = tk::NO_HELP;
    // Bound again for each case because the lambda refers to locals of this pass of the loop.
    tk::bind_hot_key(tk::K_F9, [&] {
      shown = tk::screen_text();
      help = tk::help_topic();
    });
    // F9 goes in before the answer, so it fires while the list is still open. A case without a
    // query must not queue it, since nothing would read it and it would be left for the next case.
    if (c.first_item != nullptr) tk::push_keys({tk::K_F9});
    for (int k : c.keys) tk::push_keys({k});
    show_status(Msg::STATUS_FORM);
    EXPECT_EQ(ask_form_exit(form, c.kind, 1), c.result) << c.name;
    if (c.first_item == nullptr) {
      EXPECT_EQ(shown, "") << c.name;
      continue;
    }
    EXPECT_NE(shown.find(c.first_item), std::string::npos) << c.name;
    EXPECT_NE(shown.find("Exit or Continue?"), std::string::npos) << c.name;
    EXPECT_NE(shown.find(message_text(Msg::STATUS_LIST)), std::string::npos) << c.name;
    EXPECT_EQ(help, c.help) << c.name;
    // The topic captured inside the list was the first item's; after the return no topic may
    // remain, just as the status line must be the form's again.
    EXPECT_EQ(tk::help_topic(), tk::NO_HELP) << c.name << ": the topic is popped";
    EXPECT_EQ(current_status_message(), Msg::STATUS_FORM) << c.name;
  }
}

TEST_F(FormExitTest, TheQueryOnTheScreen) {
  tk::Form form = two_field_form("Read");
  form.set_changed();
  std::string screen;
  tk::bind_hot_key(tk::K_F9, [&] { screen = test::screen_for_golden(); });
  // ESC follows the probe so that the list closes and the call returns; the answer itself does not
  // matter here.
  tk::push_keys({tk::K_F9, tk::K_ESC});
  ask_form_exit(form);
  test::expect_screen(screen, "form_exit_query");
}

TEST_F(FormExitTest, AsAFormsExitHandlerItEndsOrKeepsTheForm) {
  tk::Form form = two_field_form("Read");
  // An edit, ESC and "Continue", another edit, ESC and "Exit With No Changes".
  tk::push_keys({'X', tk::K_ESC, tk::K_END, tk::K_ENTER, 'Y', tk::K_ESC, tk::K_DOWN, tk::K_ENTER});
  // Had the first query ended the form, the text would be X. Its answer of -1 keeps the form
  // running, Y is added, and the second query's Down and Enter give 1.
  EXPECT_EQ(form.run(form_exit_handler()), FORM_EXIT_NO_CHANGES);
  EXPECT_EQ(form.text(0), "XY") << "the first key replaced the text, the second went on after the query";
}

}  // namespace
}  // namespace fvx
