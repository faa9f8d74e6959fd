// The "Create/Edit View" screen, headless, over the fake host link: the
// option menu's items, the two field dialogues and what reaches the host.
#include "ui/view_fields_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "messages/messages.h"
#include "ui/current_view.h"
#include "ui/help_topics.h"
#include "ui/view_field_lists.h"
#include "ui/view_screens_test_fixture.h"

namespace fvx {
namespace {

using test::CAPTURE;
using test::fields_of;
using test::keys;
using tk::K_DEL;
using tk::K_DOWN;
using tk::K_END;
using tk::K_ENTER;
using tk::K_ESC;
using tk::K_HOME;
using tk::K_INS;
using tk::K_UP;

// Runs the whole screen from scripted keys and checks what the fake host link received. Each test
// starts from the record made by fresh_record(), passes a script to edit_view_fields() through
// edit(), and then looks at host_, the captures or the messages shown. A CAPTURE in a script keeps
// the screen, status line and help topic of that moment. Scripts normally end with SAVE or LEAVE,
// because the menu otherwise goes on asking for keys.
constexpr auto option = test::view_option;
// Script endings: SAVE takes option 5 and answers yes, LEAVE takes option 6 and answers yes. The
// numbers are those of the screen's Option values.
const std::vector<int> SAVE = keys(option(5), 'y');
const std::vector<int> LEAVE = keys(option(6), 'y');

class ViewFieldsScreenTest : public test::ViewScreensTest {
 protected:
  void SetUp() override {
    ViewScreensTest::SetUp();
    fresh_record();
  }
  // A Read view NEWVW of CUSTMAST without fields, and a fake host that has
  // been asked nothing.
  void fresh_record() {
    // A new fake also forgets the calls, the saved view and any result set for an earlier case.
    host_ = test::FakeHostLink{};
    ViewRecord* record = renew_current_view_record();
    // A fatal assertion returns from this function only, and for that the function has to return
    // void.
    ASSERT_NE(record, nullptr);
    set_view_identity(*record, "NEWVW", VIEW_TYPE_READ);
    set_fixed_text(record->head.library, "SALESLIB");
    set_fixed_text(record->head.file, "CUSTMAST");
    set_fixed_text(record->head.member, "CUSTMAST");
    set_fixed_text(record->head.description, "Customers by city");
    // The places in this list give the numbers the tests expect: CUSTNO 1, NAME 2, CITY 3 and
    // STATE 4.
    record->set_file_field_list(test::file_field_names({"CUSTNO", "NAME", "CITY", "STATE"}));
  }
  // Without a place the fields are appended, so the view keeps the order of the vector.
  void with_fields(const std::vector<ViewField>& fields) {
    for (const auto& f : fields) current_view_record->add_field(f);
  }
  int edit(const std::vector<int>& keys) { return run_with(keys, edit_view_fields); }
  bool saved() const {
    for (const auto& call : host_.calls) {
      // A prefix test, because the recorded call goes on with the view's name, as in "save_view
      // NEWVW E".
      if (call.rfind("save_view", 0) == 0) return true;
    }
    return false;
  }
};

// In the first case 'n' declines adding all, then NAME goes in front of the end line of the empty
// view. The view cursor stays on the end line, so CITY lands behind NAME. Two K_HOMEs then pick
// CUSTNO and put it in front of NAME, which gives 1, 2, 3.
TEST_F(ViewFieldsScreenTest, FieldsAddedAndDeletedReachTheHostOnSave) {
  const std::vector<ViewField> two = {test::view_field(1, FIELD_KIND_ZONED, "CUSTNO"),
                                      test::view_field(3, FIELD_KIND_CHARACTER, "CITY")};
  // Expected fields are written as name:number in view order. An empty message means that none is
  // checked for.
  const struct {
    const char* what;
    std::vector<ViewField> before;
    std::vector<int> keys;
    std::vector<std::string> saved;
    const char* message;
  } cases[] = {
      {"a first field, then one in front of the end line and one in front of the first", {},
       keys(option(3), 'n', K_DOWN, K_ENTER, K_INS, K_DOWN, K_ENTER, K_INS, K_HOME, K_ENTER, K_HOME, K_INS, K_ESC, SAVE),
       {"CUSTNO:1", "NAME:2", "CITY:3"}, ""},
      {"all file fields at once", {}, keys(option(3), 'y', K_ESC, SAVE),
       {"CUSTNO:1", "NAME:2", "CITY:3", "STATE:4"}, ""},
      {"in front of a middle field", two, keys(option(3), K_END, K_ENTER, K_DOWN, K_INS, K_ESC, SAVE),
       {"CUSTNO:1", "STATE:4", "CITY:3"}, ""},
      {"a field already in the view", two, keys(option(3), K_ENTER, K_ESC, K_ESC, SAVE), {"CUSTNO:1", "CITY:3"},
       "Field Already Exists in View"},
      {"ESC in the view list adds nothing", two, keys(option(3), K_DOWN, K_ENTER, K_ESC, SAVE),
       {"CUSTNO:1", "CITY:3"}, ""},
      {"delete the second field", two, keys(option(4), K_DOWN, K_DEL, K_ESC, SAVE), {"CUSTNO:1"}, ""},
      {"delete until none is left", two, keys(option(4), K_DEL, K_DEL, K_ESC, SAVE), {},
       "No Fields In This View"},
      {"delete in a view without fields", {}, keys(option(4), K_ESC, SAVE), {}, "No Fields In This View"},
  };
  for (const auto& c : cases) {
    // Each case needs its own record: the one before has changed its fields and lost its file
    // field list.
    fresh_record();
    with_fields(c.before);
    EXPECT_EQ(edit(c.keys), 0) << c.what;
    EXPECT_TRUE(saved()) << c.what;
    EXPECT_EQ(fields_of(host_.saved_view), c.saved) << c.what;
    // The count in the record's head is kept apart from the fields themselves and has to agree
    // with them.
    EXPECT_EQ(host_.saved_view.head.field_count.get(), c.saved.size()) << c.what;
    // Leftover keys would mean that the screen ended before the script did, so the case had not
    // taken the path it describes.
    EXPECT_TRUE(tk::keys_exhausted()) << c.what << ": keys left over";
    if (*c.message != '\0') {
      EXPECT_TRUE(shown(c.message)) << c.what << ": " << stderr_;
    }
    EXPECT_TRUE(current_view_record->file_field_list.empty()) << c.what;
  }
}

TEST_F(ViewFieldsScreenTest, TypeAndDescriptionChangeTheRecordAndTheSummary) {
  // The view is a Read view, so the type list starts on its second line and K_UP moves to "Enter".
  ASSERT_EQ(edit(keys(option(1), K_UP, K_ENTER, option(2), "Customers of the north", K_ENTER, CAPTURE, SAVE)), 0);
  EXPECT_EQ(fixed_text(host_.saved_view.head.view_name), "NEWVW E");
  EXPECT_EQ(host_.saved_view.head.type_code.get(), VIEW_TYPE_ENTER);
  EXPECT_EQ(fixed_text(host_.saved_view.head.description), "Customers of the north");
  ASSERT_EQ(captures_.size(), 1u);
  test::expect_screen(captures_[0].screen, "view_screen_after_changes");
  // Compares only the start of the status line, so further text behind the message does not
  // matter.
  EXPECT_EQ(captures_[0].status.rfind(message_text(Msg::STATUS_MENU), 0), 0u);
  // Back in the menu, the cursor is still on the option used last, the description.
  EXPECT_EQ(captures_[0].help, HELP_VIEW_DESCRIPTION_ITEM);
  // Exactly one call: the two edits before it sent nothing to the host.
  EXPECT_EQ(host_.calls, std::vector<std::string>{"save_view NEWVW E"});
}

// ENTER alone takes the preselected no and returns to the menu. In the second case ESC then brings
// up the exit question again and 'y' leaves.
TEST_F(ViewFieldsScreenTest, SaveAndExitQuestions) {
  const struct {
    const char* what;
    std::vector<int> keys;
    bool saved;
    const char* message;
  } cases[] = {
      {"save answered no stays, exit answered yes leaves", keys(option(5), K_ENTER, LEAVE), false, ""},
      {"exit answered no stays (no is preselected)", keys(option(6), K_ENTER, K_ESC, 'y'), false, ""},
      {"a failed save ends the screen too", keys(SAVE), true, "Error 4010 Saving View to Host"},
  };
  // Set once for all cases, so the loop clears only the calls; fresh_record() would replace the
  // fake and lose this result.
  host_.catalogue_results["save_view"] = 4010;
  for (const auto& c : cases) {
    host_.calls.clear();
    EXPECT_EQ(edit(c.keys), 0) << c.what;
    EXPECT_EQ(saved(), c.saved) << c.what;
    EXPECT_TRUE(tk::keys_exhausted()) << c.what << ": keys left over";
    if (*c.message != '\0') {
      EXPECT_TRUE(shown(c.message)) << c.what << ": " << stderr_;
    }
  }
}

TEST_F(ViewFieldsScreenTest, TheSaveQuestionNamesTheViewWithItsTypeLetter) {
  // The capture is taken while the question is open; 'n' goes back to the menu, from which LEAVE
  // ends the screen.
  edit(keys(option(5), CAPTURE, 'n', LEAVE));
  ASSERT_EQ(captures_.size(), 1u);
  test::expect_screen(captures_[0].screen, "view_screen_save_question");
  EXPECT_EQ(captures_[0].help, help_of(Topic::SAVE_VIEW_QUESTION));
}

// NAME is in the view and so is marked in the file list. The first ENTER picks the unmarked
// CUSTNO, which moves control to the view list for the second capture; ESC there ends the dialogue
// without adding it.
TEST_F(ViewFieldsScreenTest, TheAddDialogueShowsMarksStatusLinesAndHelp) {
  with_fields({test::view_field(2, FIELD_KIND_CHARACTER, "NAME")});
  edit(keys(option(3), CAPTURE, K_ENTER, CAPTURE, K_ESC, LEAVE));
  ASSERT_EQ(captures_.size(), 2u);
  test::expect_screen(captures_[0].screen, "view_add_fields");
  EXPECT_EQ(captures_[0].status.rfind(message_text(Msg::STATUS_SELECT_FIELD), 0), 0u);
  EXPECT_EQ(captures_[0].help, help_of(Topic::FILE_FIELDS_LIST));
  EXPECT_EQ(captures_[1].status.rfind(message_text(Msg::STATUS_INSERT_FIELD), 0), 0u);
  EXPECT_EQ(captures_[1].help, help_of(Topic::VIEW_FIELDS_LIST));
}

TEST_F(ViewFieldsScreenTest, TheDeleteListHasItsStatusLine) {
  with_fields({test::view_field(2, FIELD_KIND_CHARACTER, "NAME")});
  edit(keys(option(4), CAPTURE, K_ESC, LEAVE));
  ASSERT_EQ(captures_.size(), 1u);
  test::expect_screen(captures_[0].screen, "view_delete_fields");
  EXPECT_EQ(captures_[0].status.rfind(message_text(Msg::STATUS_DELETE_FIELD), 0), 0u);
}

TEST_F(ViewFieldsScreenTest, OddFileFieldLists) {
  std::vector<char> many;
  // 25 names are more than the 9 rows of the list, so K_END has to scroll; F25 must still get
  // number 25.
  for (int i = 1; i <= 25; ++i) {
    const auto more = test::file_field_names({("F" + std::to_string(i)).c_str()});
    many.insert(many.end(), more.begin(), more.end());
  }
  std::vector<char> cut_short = test::file_field_names({"CUSTNO", "NAME"});
  cut_short.resize(cut_short.size() + 4, 'X');  // a name cut short: not a name
  // Marks go by name but refusals by add_field() go by number. In A, B, A the last A is already
  // marked and is turned down at once. B is unmarked beside GONE:2, and is turned down only at INS
  // because it would need number 2 as well.
  const struct {
    const char* what;
    std::vector<char> list;
    std::vector<ViewField> before;
    std::vector<int> keys;
    std::vector<std::string> saved;
    const char* message;
  } cases[] = {
      {"no field list", {}, {}, keys(option(3), K_ESC, SAVE), {}, "No Fields In This File"},
      {"more names than the list shows", many, {}, keys(option(3), 'n', K_END, K_ENTER, K_INS, K_ESC, SAVE),
       {"F25:25"}, ""},
      {"a list cut short", cut_short, {}, keys(option(3), 'y', K_ESC, SAVE), {"CUSTNO:1", "NAME:2"}, ""},
      {"repeated names are both marked", test::file_field_names({"A", "B", "A"}), {test::view_field(1, FIELD_KIND_CHARACTER, "A")},
       keys(option(3), K_END, K_ENTER, K_ESC, K_ESC, SAVE), {"A:1"}, "Field Already Exists in View"},
      {"a kept number that a new field would take", test::file_field_names({"A", "B"}),
       {test::view_field(2, FIELD_KIND_CHARACTER, "GONE")}, keys(option(3), K_DOWN, K_ENTER, K_INS, K_ESC, K_ESC, SAVE),
       {"GONE:2"}, "Field Already Exists in View"},
      {"odd bytes in a name", test::file_field_names({"\x01\x7f\xff"}), {}, keys(option(3), 'n', K_ENTER, K_INS, K_ESC, SAVE),
       {"\x01\x7f\xff:1"}, ""},
  };
  for (const auto& c : cases) {
    fresh_record();
    // Replaces the four standard names before the dialogue reads them.
    current_view_record->set_file_field_list(c.list);
    with_fields(c.before);
    EXPECT_EQ(edit(c.keys), 0) << c.what;
    EXPECT_EQ(fields_of(host_.saved_view), c.saved) << c.what;
    EXPECT_TRUE(tk::keys_exhausted()) << c.what << ": keys left over";
    if (*c.message != '\0') {
      EXPECT_TRUE(shown(c.message)) << c.what << ": " << stderr_;
    }
  }
}

// ESC asks to leave, but no key remains for the answer, so confirm_exit() ends the screen by
// itself instead of waiting.
TEST_F(ViewFieldsScreenTest, NoKeysLeftEndsTheScreen) {
  host_.calls.clear();
  EXPECT_EQ(edit(keys(K_ESC)), 0);
  EXPECT_FALSE(saved());
}

}  // namespace
}  // namespace fvx
