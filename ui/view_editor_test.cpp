// Create, edit and delete of host views, headless, over the fake host link:
// the order of the checks, what the host is asked and what it is given.
#include "ui/view_editor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "messages/messages.h"
#include "ui/help_topics.h"
#include "ui/session_actions.h"
#include "ui/view_screens_test_fixture.h"

namespace fvx {
namespace {

using test::CAPTURE;
using test::fields_of;
using test::keys;
using tk::K_DOWN;
using tk::K_ENTER;
using tk::K_ESC;
using tk::K_HOME;
using tk::K_TAB;

// Runs the create, edit and delete screens with scripted keys over a fake host link, then checks
// the results, the messages, the order of the host calls and the record the host was given. The
// values kept by the "Create View" form outlive a run, so the tests that open the form load them
// first with keep(). The keys go to whichever screen is open: the form, its lists and questions,
// then the view screen. The fake host records its calls and fails an operation when a result is
// set under that operation's name.
constexpr auto option = test::view_option;

// The form's exit list: its first item goes on, its second leaves.
const std::vector<int> GO_ON = keys(K_ESC, K_ENTER);
// DOWN moves to the item that leaves, so the form does not end with FORM_EXIT_SAVE and create_view
// returns -1 before any host call.
const std::vector<int> LEAVE_FORM = keys(K_ESC, K_DOWN, K_ENTER);

// One text for each slot of the form's data. Each must leave room for a NUL, as keep() does not
// check: at most 6 characters for the name, 7 for the type, 51 for the description and 10 for each
// of the others. "Library" just fits.
struct Values {
  const char* name;
  const char* type;
  const char* description;
  const char* library;
  const char* file;
  const char* member;
};

// The offsets repeat the slots of view_editor.cpp and must change with them. The texts are copied
// without their NULs, so the clearing beforehand is what ends them: without it, "OLD" over a kept
// "SRCNEW" would read "OLDNEW".
void keep(const Values& v) {
  CreateViewValues& kept = kept_create_view_values();
  kept.fill('\0');
  const struct {
    std::size_t at;
    const char* text;
  } slots[] = {{0, v.name}, {7, v.type}, {15, v.description}, {67, v.library}, {78, v.file}, {89, v.member}};
  for (const auto& s : slots) std::memcpy(kept.data() + s.at, s.text, std::strlen(s.text));
}

// Reads up to the first NUL, so `at` must be the start of a slot: 0, 7, 15, 67, 78 or 89.
std::string kept_slot(std::size_t at) { return std::string(kept_create_view_values().data() + at); }

class ViewEditorTest : public test::ViewScreensTest {
 protected:
  void SetUp() override {
    ViewScreensTest::SetUp();
    // The order matters: a field's number is its place in this list, counted from 1, so CUSTNO is
    // 1, NAME 2 and CITY 3.
    host_.file_field_list = test::file_field_names({"CUSTNO", "NAME", "CITY"});
    // Entries of seven characters without separators, a six-character name and then the type
    // letter: CUSTRDR, SRCLIBL and CUSTENE. The first is the one ENTER picks.
    host_.views = {'C', 'U', 'S', 'T', 'R', 'D', 'R', 'S', 'R', 'C', 'L', 'I', 'B', 'L',
                   'C', 'U', 'S', 'T', 'E', 'N', 'E'};
  }
  int run(const std::vector<int>& keys, int (*screen)()) { return run_with(keys, screen); }
};

// view_exists comes before the checks on the PC, so it is called even when the library, file or
// member is empty; only a form left without going on makes no call. It is given the name padded to
// six characters, "NEWRD ", while save_view gets all seven, "SRCNEWL". Declining to overwrite
// counts as done and gives 0.
TEST_F(ViewEditorTest, CreateChecksInOrderAndAsksTheHostOnlyWhatItMust) {
  // The kept member HELLO does not reach the host: the form empties the member when it opens on a
  // Library view, and the member check is passed over for that type.
  const Values library_view = {"OLD", "Library", "Sources", "DEVLIB", "QSOURCE", "HELLO"};
  const Values read_view = {"OLD", "Read", "Customers", "SALESLIB", "CUSTMAST", "CUSTMAST"};
  const struct {
    const char* what;
    Values kept;
    std::vector<int> keys;
    const char* failing;  // the host operation that answers 4011
    // Any value but 0 brings up the overwrite question, where ENTER alone takes the preselected
    // No.
    int exists;
    int result;
    std::vector<std::string> calls;
    const char* message;
  } cases[] = {
      {"a Library view is saved at once, without member or fields", library_view, keys("SRCNEW", GO_ON), "", 0, 0,
       {"view_exists SRCNEW", "library_exists DEVLIB", "file_exists", "save_view SRCNEWL"}, ""},
      {"a Read view without a member stops before the host is asked", {"OLD", "Read", "", "SALESLIB", "CUSTMAST", ""},
       keys("NEWRD", GO_ON), "", 0, -1, {"view_exists NEWRD "}, "A File Member Must Be Specified"},
      {"no library", {"OLD", "Read", "", "", "CUSTMAST", "M"}, keys("NEWRD", GO_ON), "", 0, -1,
       {"view_exists NEWRD "}, "A Host Library Must First Be Specified"},
      {"no file", {"OLD", "Enter", "", "SALESLIB", "", "M"}, keys("NEWEN", GO_ON), "", 0, -1, {"view_exists NEWEN "},
       "A Host File Must First Be Specified"},
      {"library not on the host", read_view, keys("NEWRD", GO_ON), "library_exists", 0, -1,
       {"view_exists NEWRD ", "library_exists SALESLIB"}, "Library Not Found on Host"},
      {"file not on the host", read_view, keys("NEWRD", GO_ON), "file_exists", 0, -1,
       {"view_exists NEWRD ", "library_exists SALESLIB", "file_exists"}, "File Not Found on Host"},
      {"a view of that name, not overwritten", read_view, keys("CUSTRD", GO_ON, K_ENTER), "", 1, 0,
       {"view_exists CUSTRD"}, ""},
      {"the field list fails", read_view, keys("NEWRD", GO_ON), "file_fields", 0, -1,
       {"view_exists NEWRD ", "library_exists SALESLIB", "file_exists", "file_fields"}, "ERROR 4011 Getting Host Field List"},
      {"a Library view that the host does not take", library_view, keys("SRCNEW", GO_ON), "save_view", 0, -1,
       {"view_exists SRCNEW", "library_exists DEVLIB", "file_exists", "save_view SRCNEWL"},
       "Error 4011 Saving View to Host"},
      {"the form left without going on", read_view, keys("NEWRD", LEAVE_FORM), "", 0, -1, {}, ""},
      {"the form left unchanged", read_view, keys(K_ESC), "", 0, -1, {}, ""},
  };
  for (const auto& c : cases) {
    // The fake host lives through the whole loop, so the calls and the failure of the case before
    // must be cleared.
    host_.calls.clear();
    host_.catalogue_results.clear();
    if (*c.failing != '\0') host_.catalogue_results[c.failing] = 4011;
    host_.view_exists_answer = c.exists;
    keep(c.kept);
    EXPECT_EQ(run(c.keys, create_view), c.result) << c.what;
    EXPECT_EQ(host_.calls, c.calls) << c.what;
    if (*c.message != '\0') {
      EXPECT_TRUE(shown(c.message)) << c.what << ": " << stderr_;
    }
    // A key left over means that a screen closed earlier than the case expects, even if the result
    // is right.
    EXPECT_TRUE(tk::keys_exhausted()) << c.what << ": keys left over";
    // create_view releases the record after success and refusal alike, so it must be gone in all
    // the cases.
    EXPECT_EQ(current_view_record, nullptr) << c.what;
  }
}

// A Library view is saved straight from the form. fill_record clears the field list and
// file_fields is never asked, so the saved record has no fields.
TEST_F(ViewEditorTest, ALibraryViewGoesToTheHostWithItsLibraryAndFileOnly) {
  keep({"OLD", "Library", "Sources", "DEVLIB", "QSOURCE", ""});
  ASSERT_EQ(run(keys("SRCNEW", GO_ON), create_view), 0);
  const ViewRecordHead& saved = host_.saved_view.head;
  EXPECT_EQ(fixed_text(saved.view_name), "SRCNEWL");
  EXPECT_EQ(saved.type_code.get(), VIEW_TYPE_LIBRARY);
  EXPECT_EQ(fixed_text(saved.library), "DEVLIB");
  EXPECT_EQ(fixed_text(saved.file), "QSOURCE");
  EXPECT_EQ(fixed_text(saved.member), "");
  EXPECT_TRUE(host_.saved_view.fields.empty());
}

TEST_F(ViewEditorTest, AReadViewGetsItsFieldsOnTheViewScreenAndIsSavedFromThere) {
  keep({"OLD", "Read", "", "SALESLIB", "CUSTMAST", "CUSTMAST"});
  // 43 characters: within the 51 the form takes but over 40, so the test can tell that the record
  // reaches the host link uncut.
  const std::string description = "A description longer than the host keeps it";
  ASSERT_EQ(run(keys("NEWRD", K_TAB, K_TAB, description.c_str(), GO_ON, option(3), 'y', K_ESC, option(5), 'y'),
                create_view),
            0);
  const ViewRecord& saved = host_.saved_view;
  // The type letter has its fixed place as the seventh character, so the five-character NEWRD gets
  // a blank before its R.
  EXPECT_EQ(fixed_text(saved.head.view_name), "NEWRD R");
  EXPECT_EQ(saved.head.type_code.get(), VIEW_TYPE_READ);
  EXPECT_EQ(fixed_text(saved.head.description), description);  // the host layer cuts it to 40
  EXPECT_EQ(fixed_text(saved.head.member), "CUSTMAST");
  EXPECT_EQ(fields_of(saved), (std::vector<std::string>{"CUSTNO:1", "NAME:2", "CITY:3"}));
  // The save comes from the view screen, after file_fields has supplied the names to choose from;
  // the library and file are not checked a second time.
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"view_exists NEWRD ", "library_exists SALESLIB", "file_exists",
                                                   "file_fields", "save_view NEWRD R"}));
}

// Yes at the question lets the checks and the view screen follow as for a new name. The keys after
// 'y' belong to the view screen and leave one field chosen.
TEST_F(ViewEditorTest, AnExistingViewIsOverwrittenAfterYes) {
  keep({"OLD", "Enter", "", "SALESLIB", "CUSTMAST", "CUSTNEW"});
  host_.view_exists_answer = 1;
  ASSERT_EQ(run(keys("CUSTEN", GO_ON, CAPTURE, 'y', option(3), 'n', K_ENTER, tk::K_INS, K_ESC, option(5), 'y'),
                create_view),
            0);
  ASSERT_EQ(captures_.size(), 1u);
  test::expect_screen(captures_[0].screen, "create_view_overwrite_question");
  EXPECT_EQ(captures_[0].help, help_of(Topic::OVERWRITE_VIEW_QUESTION));
  EXPECT_EQ(fixed_text(host_.saved_view.head.view_name), "CUSTENE");
  EXPECT_EQ(fields_of(host_.saved_view), std::vector<std::string>{"CUSTNO:1"});
}

TEST_F(ViewEditorTest, TheFormKeepsTheValuesOfTheLastSaveAndItsMemberRule) {
  keep({"OLD", "Read", "Customers", "SALESLIB", "CUSTMAST", "CUSTMAST"});
  // Library chosen: from the file TAB skips the member field and comes to
  // the name. The form's values are kept even though the host refuses.
  host_.catalogue_results["library_exists"] = 4011;
  // The first TAB reaches the type, where two DOWNs lead from Read to Library. Four more pass
  // description, library and file and come round to the name.
  run(keys("LIBVW", K_TAB, K_ENTER, K_DOWN, K_DOWN, K_ENTER, K_TAB, K_TAB, K_TAB, K_TAB, "Z", GO_ON), create_view);
  // The kept values are replaced as soon as the form is saved, before the host is asked, so they
  // survive the refusal. Z stands alone because typing into a newly entered field replaces its
  // text, here LIBVW.
  EXPECT_EQ(kept_slot(0), "Z");
  EXPECT_EQ(kept_slot(7), "Library");
  EXPECT_EQ(kept_slot(15), "Customers");
  EXPECT_EQ(kept_slot(89), "") << "Library emptied the member";

  // The next form starts from them, its member field empty and skipped.
  run(keys(CAPTURE, K_ESC), create_view);
  ASSERT_EQ(captures_.size(), 1u);
  test::expect_screen(captures_[0].screen, "create_view_form_library");
  // rfind from position 0 tests for a beginning, so the status line may carry more after this
  // text.
  EXPECT_EQ(captures_[0].status.rfind(message_text(Msg::STATUS_FORM), 0), 0u);
  EXPECT_EQ(captures_[0].help, HELP_VIEW_NAME_FIELD);

  // Read chosen again: the member field takes keys once more.
  host_.calls.clear();
  // The same four TABs from the type now end on the member, which is what puts M1 there.
  // library_exists still fails, but the values are kept before that.
  run(keys(K_TAB, K_ENTER, K_HOME, K_ENTER, K_TAB, K_TAB, K_TAB, K_TAB, "M1", GO_ON), create_view);
  EXPECT_EQ(kept_slot(7), "Read");
  EXPECT_EQ(kept_slot(89), "M1");
}

// Here the type handler empties HELLO at the moment Library is chosen; a form that opens on a kept
// Library view has its member emptied while it is being built.
TEST_F(ViewEditorTest, ChoosingLibraryEmptiesTheMemberItWillNotStore) {
  keep({"OLD", "Read", "Sources", "DEVLIB", "QSOURCE", "HELLO"});
  ASSERT_EQ(run(keys("SRCNEW", K_TAB, K_ENTER, K_DOWN, K_DOWN, K_ENTER, CAPTURE, GO_ON), create_view), 0);
  ASSERT_EQ(captures_.size(), 1u);
  test::expect_screen(captures_[0].screen, "create_view_form_library_chosen");
  EXPECT_EQ(fixed_text(host_.saved_view.head.view_name), "SRCNEWL");
  EXPECT_EQ(fixed_text(host_.saved_view.head.member), "");
}

TEST_F(ViewEditorTest, TheViewTypeListOpensAtItsPlace) {
  keep({"OLD", "Enter", "", "SALESLIB", "CUSTMAST", "CUSTNEW"});
  // The first ESC closes the list and the second leaves the unchanged form, which needs no exit
  // list.
  run(keys(K_TAB, K_ENTER, CAPTURE, K_ESC, K_ESC), create_view);
  ASSERT_EQ(captures_.size(), 1u);
  test::expect_screen(captures_[0].screen, "create_view_type_list");
  EXPECT_EQ(captures_[0].help, HELP_VIEW_TYPE_FIELD);
}

// Numbers follow the names in the file's present list: CUSTNO goes from 1 to 3, CITY is found at
// 2, and GONE, which has no match, stays 9.
TEST_F(ViewEditorTest, EditRenumbersByTheFileAndKeepsNumbersOfFieldsItNoLongerHas) {
  host_.view.head.type_code.set(VIEW_TYPE_READ);
  set_fixed_text(host_.view.head.view_name, "CUSTRDR");
  set_fixed_text(host_.view.head.library, "SALESLIB");
  host_.view.fields = {test::view_field(1, FIELD_KIND_ZONED, "CUSTNO"), test::view_field(2, FIELD_KIND_CHARACTER, "CITY"),
                       test::view_field(9, FIELD_KIND_CHARACTER, "GONE")};
  host_.file_field_list = test::file_field_names({"NAME", "CITY", "CUSTNO"});
  ASSERT_EQ(run(keys(K_ENTER, option(5), 'y'), edit_view), 0);
  EXPECT_EQ(fields_of(host_.saved_view), (std::vector<std::string>{"CUSTNO:3", "CITY:2", "GONE:9"}));
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"view_list", "get_view CUSTRDR", "file_fields", "save_view CUSTRDR"}));
  EXPECT_EQ(current_view_record, nullptr);
}

// Leaving the list is no failure and gives 0, with no record made yet. The later stops give -1
// after their message, and edit_view still releases the record.
TEST_F(ViewEditorTest, EditStopsWithTheMessageOfWhatFailed) {
  const struct {
    const char* what;
    const char* failing;
    bool file_fields;
    std::vector<int> keys;
    int result;
    const char* message;
  } cases[] = {
      {"no view chosen", "", true, keys(K_ESC), 0, ""},
      {"the view cannot be had", "get_view", true, keys(K_ENTER), -1, "Error 4011 Getting View From Host"},
      {"the field list cannot be had", "file_fields", true, keys(K_ENTER), -1, "ERROR 4011 Getting Host Field List"},
      {"a file without fields", "", false, keys(K_ENTER), -1, "No Fields In This File"},
  };
  for (const auto& c : cases) {
    host_.calls.clear();
    host_.catalogue_results.clear();
    if (*c.failing != '\0') host_.catalogue_results[c.failing] = 4011;
    // An empty list from a successful call is refused with a message of its own, apart from that
    // of a failed file_fields.
    host_.file_field_list = c.file_fields ? test::file_field_names({"CUSTNO"}) : std::vector<char>{};
    EXPECT_EQ(run(c.keys, edit_view), c.result) << c.what;
    if (*c.message != '\0') {
      EXPECT_TRUE(shown(c.message)) << c.what << ": " << stderr_;
    }
    EXPECT_TRUE(tk::keys_exhausted()) << c.what << ": keys left over";
    EXPECT_EQ(current_view_record, nullptr) << c.what;
  }
}

// The question shows the six-character name, but the host needs the type letter too and is given
// all seven, CUSTRDR. Library views are offered here, unlike in edit_view, so one DOWN reaches
// SRCLIBL.
TEST_F(ViewEditorTest, DeleteAsksWithTheSixCharacterNameAndReportsAFailure) {
  const struct {
    const char* what;
    std::vector<int> keys;
    ResultCode rc;
    std::vector<std::string> calls;
    const char* message;
  } cases[] = {
      {"yes deletes", keys(K_ENTER, 'y'), RC_OK, {"view_list", "delete_view CUSTRDR"}, ""},
      {"no is preselected", keys(K_ENTER, K_ENTER), RC_OK, {"view_list"}, ""},
      {"the library view too", keys(K_DOWN, K_ENTER, 'y'), RC_OK, {"view_list", "delete_view SRCLIBL"}, ""},
      {"a failed delete", keys(K_ENTER, 'y'), 4012, {"view_list", "delete_view CUSTRDR"}, "Error 4012 Deleting View"},
      {"no view chosen", keys(K_ESC), RC_OK, {"view_list"}, ""},
  };
  for (const auto& c : cases) {
    host_.calls.clear();
    // Set on every pass, RC_OK included, so that the 4012 of one case does not carry over to the
    // runs after it.
    host_.catalogue_results["delete_view"] = c.rc;
    // A failed delete also gives 0: the message is its only report, and -1 is left for a record
    // that could not be had.
    EXPECT_EQ(run(c.keys, delete_view), 0) << c.what;
    EXPECT_EQ(host_.calls, c.calls) << c.what;
    if (*c.message != '\0') {
      EXPECT_TRUE(shown(c.message)) << c.what << ": " << stderr_;
    }
    EXPECT_TRUE(tk::keys_exhausted()) << c.what << ": keys left over";
  }
  // ESC at the question counts as any answer but yes: the view stays and no record is made.
  run(keys(K_ENTER, CAPTURE, K_ESC), delete_view);
  ASSERT_EQ(captures_.size(), 1u);
  test::expect_screen(captures_[0].screen, "delete_view_question");
  EXPECT_EQ(captures_[0].help, help_of(Topic::DELETE_VIEW_QUESTION));
}

TEST_F(ViewEditorTest, TheViewPullDownsEntriesOpenTheirScreens) {
  host_.calls.clear();
  // The keys must be waiting before the action starts, as it returns only when its screen has
  // closed. ESC leaves the list, so view_list is the one call each of these two actions makes.
  push(keys(K_ESC));
  EXPECT_EQ(run_session_action(SessionAction::EDIT_VIEW), 0);
  push(keys(K_ESC));
  EXPECT_EQ(run_session_action(SessionAction::DELETE_VIEW), 0);
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"view_list", "view_list"}));
  keep({"OLD", "Library", "", "DEVLIB", "QSOURCE", ""});
  push(keys("SRCNEW", GO_ON));
  EXPECT_EQ(run_session_action(SessionAction::CREATE_VIEW), 0);
  // A Library view makes its save the last host call, so the newest entry shows that the action
  // went through the whole of create_view.
  EXPECT_EQ(host_.calls.back(), "save_view SRCNEWL");
}

}  // namespace
}  // namespace fvx
