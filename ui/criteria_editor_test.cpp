// The selection criteria editor, headless, over the fake host link: the
// list rules of INS, DEL and ENTER, the questions, the save question and
// the failures before the list opens.
#include "ui/criteria_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "messages/messages.h"
#include "specs/spec_file.h"
#include "testing/temp_dir.h"
#include "ui/criterion_entry.h"
#include "ui/help_topics.h"
#include "ui/session_actions.h"
#include "ui/view_screens_test_fixture.h"

namespace fvx {
namespace {

using test::CAPTURE;
using test::keys;
using tk::K_DEL;
using tk::K_DOWN;
using tk::K_END;
using tk::K_ENTER;
using tk::K_ESC;
using tk::K_INS;

// Drives edit_criteria with scripted keystrokes over a fake host and checks the resulting lines,
// the return code and the stored count. The fixture gives the host a Read view of three fields,
// start_with sets the criteria and their count together, and edit feeds the keys. The key vectors
// below hold the answer to one question apiece and are joined into scripts, so a script has to
// follow the editor's order: relation, field, comparison, value. The criteria and the
// specification are globals, which is why the tests call start_with before they run the editor.
SelectionCriterion criterion(std::uint16_t relation, std::uint16_t number, const char* name, std::uint16_t comparison,
                             const char* value, std::uint16_t text_field) {
  // The braces zero the record, so bytes that no setter below touches do not vary from run to run.
  SelectionCriterion c{};
  c.relation.set(relation);
  c.field_number.set(number);
  set_fixed_text(c.field_name, name);
  c.value_present.set(1);
  c.comparison.set(comparison);
  set_fixed_text(c.compare_value, value);
  c.text_field.set(text_field);
  return c;
}

// Field list answers: the view's fields are CUSTNO, NAME, CITY.
const std::vector<int> FIELD_CUSTNO = keys(K_ENTER);
// The downs count from the list's start line. That is the top for a cleared record, whose empty
// name matches no field, and also for a record on CUSTNO. A script that edits a criterion on
// another field would need other keys.
const std::vector<int> FIELD_NAME = keys(K_DOWN, K_ENTER);
const std::vector<int> FIELD_CITY = keys(K_DOWN, K_DOWN, K_ENTER);
const std::vector<int> AND = keys(K_ENTER);
// One down from AND, so this fits a new criterion or one that holds AND. On a criterion that
// already holds OR the list starts on the second line.
const std::vector<int> OR = keys(K_DOWN, K_ENTER);
const std::vector<int> EQUAL = keys(K_ENTER);
// END reaches the last comparison wherever the list starts, so this answer does not depend on the
// record's old comparison.
const std::vector<int> GREATER_OR_EQUAL = keys(K_END, K_ENTER);
// ESC leaves the list and ENTER takes the preselected yes of the save question. It fits only after
// a change: without one no question comes and the ENTER is left over.
const std::vector<int> LEAVE_AND_SAVE = keys(K_ESC, K_ENTER);

// The first criterion has nothing before it to relate to, hence REL_NONE. The field numbers of
// these three agree with the view the fixture sets up, so an edit that keeps the field also keeps
// its number.
const SelectionCriterion FIRST = criterion(REL_NONE, 1, "CUSTNO", CMP_GREATER, "100", FIELD_KIND_ZONED);
const SelectionCriterion SECOND = criterion(REL_AND, 3, "CITY", CMP_EQUAL, "OSLO", FIELD_KIND_CHARACTER);
const SelectionCriterion THIRD = criterion(REL_OR, 2, "NAME", CMP_NOT_EQUAL, "X", FIELD_KIND_CHARACTER);

class CriteriaEditorTest : public test::ViewScreensTest {
 protected:
  void SetUp() override {
    // The base goes first, so that the view set below is the one the tests work with.
    ViewScreensTest::SetUp();
    set_view_identity_of_fake("CUSTRD");
    host_.view.fields = {test::view_field(1, FIELD_KIND_ZONED, "CUSTNO"), test::view_field(2, FIELD_KIND_CHARACTER, "NAME"),
                         test::view_field(3, FIELD_KIND_CHARACTER, "CITY")};
  }
  void set_view_identity_of_fake(const char* name) {
    // The type letter follows the six characters of the name directly: CUSTRD becomes CUSTRDR, the
    // form in which the host request names the view.
    set_fixed_text(host_.view.head.view_name, std::string(name) + "R");
    host_.view.head.type_code.set(VIEW_TYPE_READ);
  }
  // Sets the list and the specification's count together. The editor changes the list at once but
  // the count only on a save, so a difference between them afterwards shows what was declined.
  void start_with(const std::vector<SelectionCriterion>& criteria) {
    current_criteria = criteria;
    current_spec.criteria_count.set(static_cast<std::uint16_t>(criteria.size()));
  }
  int edit(const std::vector<int>& keys) { return run_with(keys, edit_criteria); }
  static std::vector<std::string> lines() {
    std::vector<std::string> out;
    // Uses the display formatter, so the tests compare what a user reads. The relation takes four
    // columns, which are blank on the first criterion.
    for (const auto& c : current_criteria) out.push_back(criterion_line(c));
    return out;
  }
};

// Runs one editor session per row, from a fresh list, and compares the outcome with the row. The
// rows cover the list's edges: empty list, first line, later line and the end line behind the last
// criterion.
TEST_F(CriteriaEditorTest, ListRules) {
  const struct {
    const char* what;
    std::vector<SelectionCriterion> before;
    std::vector<int> keys;
    int result;
    std::vector<std::string> after;
    // Text expected on the error output; an empty one means that messages are not checked for the
    // row.
    const char* message;
  } cases[] = {
      {"INS in an empty list asks no relation", {},
       keys(K_INS, FIELD_CUSTNO, EQUAL, "1000", K_ENTER, LEAVE_AND_SAVE), 0, {"    CUSTNO = 1000"}, ""},
      {"INS on the end line appends", {FIRST, SECOND},
       keys(K_END, K_INS, OR, FIELD_NAME, EQUAL, "SMITH", K_ENTER, LEAVE_AND_SAVE), 0,
       {"    CUSTNO > 100", "AND CITY = OSLO", "OR  NAME = SMITH"}, ""},
      {"INS on the third line goes in front of it", {FIRST, SECOND, THIRD},
       keys(K_DOWN, K_DOWN, K_INS, AND, FIELD_CITY, GREATER_OR_EQUAL, "M", K_ENTER, LEAVE_AND_SAVE), 0,
       {"    CUSTNO > 100", "AND CITY = OSLO", "AND CITY >= M", "OR  NAME <> X"}, ""},
      {"INS on the first line is refused", {FIRST, SECOND}, keys(K_INS, K_ESC), -1,
       {"    CUSTNO > 100", "AND CITY = OSLO"}, "Cannot Insert in Front of First Entry"},
      {"ESC in a question abandons the insert", {FIRST}, keys(K_END, K_INS, AND, K_ESC, K_ESC), -1,
       {"    CUSTNO > 100"}, ""},
      {"DEL on the first of three does nothing", {FIRST, SECOND, THIRD}, keys(K_DEL, K_ESC), -1,
       {"    CUSTNO > 100", "AND CITY = OSLO", "OR  NAME <> X"}, ""},
      {"DEL on the end line does nothing", {FIRST, SECOND}, keys(K_END, K_DEL, K_ESC), -1,
       {"    CUSTNO > 100", "AND CITY = OSLO"}, ""},
      {"DEL on a later line takes it out", {FIRST, SECOND, THIRD}, keys(K_DOWN, K_DEL, LEAVE_AND_SAVE), 0,
       {"    CUSTNO > 100", "OR  NAME <> X"}, ""},
      {"DEL on the only one takes it out", {FIRST}, keys(K_DEL, LEAVE_AND_SAVE), 0, {}, ""},
      {"DEL without criteria", {}, keys(K_DEL, K_ESC), -1, {}, "No Selection Criteria Entries"},
      {"ENTER without criteria", {}, keys(K_ENTER, K_ESC), -1, {}, "No Selection Criteria Entries"},
      {"ENTER on the first asks no relation and keeps every answer's start", {FIRST, SECOND},
       keys(K_ENTER, K_ENTER, tk::K_UP, K_ENTER, K_ENTER, LEAVE_AND_SAVE), 0,
       {"    CUSTNO < 100", "AND CITY = OSLO"}, ""},
      {"ENTER on a later line asks the relation first", {FIRST, SECOND},
       keys(K_DOWN, K_ENTER, OR, K_ENTER, K_ENTER, K_ENTER, LEAVE_AND_SAVE), 0,
       {"    CUSTNO > 100", "OR  CITY = OSLO"}, ""},
      {"ESC in an edit leaves the record", {FIRST}, keys(K_ENTER, FIELD_NAME, K_ESC, K_ESC), -1,
       {"    CUSTNO > 100"}, ""},
      {"no change returns -1", {FIRST}, keys(K_ESC), -1, {"    CUSTNO > 100"}, ""},
  };
  // A trace of the row that edits FIRST: its comparison > has code 4, so the list opens on index
  // 3. UP moves to index 2, ENTER stores code 3, and the line reads CUSTNO < 100. The ENTERs
  // around it accept the old field and value.
  for (const auto& c : cases) {
    start_with(c.before);
    EXPECT_EQ(edit(c.keys), c.result) << c.what;
    EXPECT_EQ(lines(), c.after) << c.what;
    // Leftover keys mean that fewer questions came than the script answers, which the final list
    // alone might not reveal.
    EXPECT_TRUE(tk::keys_exhausted()) << c.what << ": keys left over";
    if (*c.message != '\0') {
      EXPECT_TRUE(shown(c.message)) << c.what << ": " << stderr_;
    }
    // Result 0 has to bring the count up to the new list, and -1 has to leave the old one. No row
    // here returns 1; declined changes have their own test.
    EXPECT_EQ(current_spec.criteria_count.get(), c.result == 0 ? c.after.size() : c.before.size()) << c.what;
    if (!c.after.empty()) {
      // Whatever was inserted, edited or deleted, the first criterion must carry no relation.
      EXPECT_EQ(current_criteria.front().relation.get(), REL_NONE) << c.what;
    }
    // The view record belongs to one editing session, so it must be gone on each way out,
    // cancelled or saved.
    EXPECT_EQ(current_view_record, nullptr) << c.what;
  }
}

// No key moves the bar between the inserts, so the order holds only if the bar is back on the end
// line after each one. If it stayed on the new line, the second INS would be refused as an insert
// in front of the first entry.
TEST_F(CriteriaEditorTest, InsertsOneAfterAnotherAtTheEndKeepTheirOrder) {
  start_with({});
  ASSERT_EQ(edit(keys(K_INS, FIELD_CUSTNO, EQUAL, "1", K_ENTER, K_INS, OR, FIELD_CUSTNO, EQUAL, "2", K_ENTER, K_INS,
                      OR, FIELD_CUSTNO, EQUAL, "3", K_ENTER, LEAVE_AND_SAVE)),
            0);
  EXPECT_EQ(lines(), (std::vector<std::string>{"    CUSTNO = 1", "OR  CUSTNO = 2", "OR  CUSTNO = 3"}));
}

TEST_F(CriteriaEditorTest, AnInsertedCriterionTakesTheFieldsNumberAndKind) {
  start_with({FIRST});
  ASSERT_EQ(edit(keys(K_END, K_INS, OR, FIELD_CITY, EQUAL, "BERGEN", K_ENTER, LEAVE_AND_SAVE)), 0);
  ASSERT_EQ(current_criteria.size(), 2u);
  const SelectionCriterion& added = current_criteria[1];
  // The number comes from the view's field, not from the position in the criteria list: CITY is
  // field 3 but the second criterion.
  EXPECT_EQ(added.field_number.get(), 3);
  EXPECT_EQ(fixed_text(added.field_name), "CITY");
  EXPECT_EQ(added.value_present.get(), 1);
  EXPECT_EQ(added.comparison.get(), CMP_EQUAL);
  EXPECT_EQ(added.relation.get(), REL_OR);
  EXPECT_EQ(fixed_text(added.compare_value), "BERGEN");
  // The field's kind is copied unchanged. For a character field it is 1, the value by which the
  // value question picks its text title.
  EXPECT_EQ(added.text_field.get(), 1);
}

TEST_F(CriteriaEditorTest, IdenticalLinesActOnTheFirstOfThem) {
  // Two fields of one name: the lines agree, the field numbers do not.
  const SelectionCriterion a = criterion(REL_AND, 2, "NAME", CMP_EQUAL, "X", FIELD_KIND_CHARACTER);
  const SelectionCriterion b = criterion(REL_AND, 7, "NAME", CMP_EQUAL, "X", FIELD_KIND_CHARACTER);

  start_with({FIRST, a, b});
  // The bar is on the third line, but the second is the one deleted: field 2 goes and field 7
  // moves up to index 1.
  ASSERT_EQ(edit(keys(K_DOWN, K_DOWN, K_DEL, LEAVE_AND_SAVE)), 0);
  ASSERT_EQ(current_criteria.size(), 2u);
  EXPECT_EQ(current_criteria[1].field_number.get(), 7);

  start_with({FIRST, a, b});
  // The same holds for an edit. The bar is on the last line, yet OR lands in the second criterion
  // and the third keeps AND. The three ENTERs accept the old field, comparison and value.
  ASSERT_EQ(edit(keys(K_DOWN, K_DOWN, K_ENTER, OR, K_ENTER, K_ENTER, K_ENTER, LEAVE_AND_SAVE)), 0);
  ASSERT_EQ(current_criteria.size(), 3u);
  EXPECT_EQ(current_criteria[1].relation.get(), REL_OR);
  EXPECT_EQ(current_criteria[2].relation.get(), REL_AND);
}

TEST_F(CriteriaEditorTest, DeclinedChangesReturnOneAndLeaveTheCountAlone) {
  start_with({FIRST, SECOND});
  EXPECT_EQ(edit(keys(K_DOWN, K_DEL, K_ESC, 'n')), 1);
  EXPECT_EQ(current_criteria.size(), 1u);
  // The list is already one shorter while the count still says 2; the caller reads the stored
  // criteria back to bring them together.
  EXPECT_EQ(current_spec.criteria_count.get(), 2);

  start_with({FIRST});
  // The second ESC answers the save question and counts as no.
  EXPECT_EQ(edit(keys(K_DEL, K_ESC, K_ESC)), 1);
  EXPECT_TRUE(current_criteria.empty());
  // An emptied list must give its storage back too, which clear() alone would not do.
  EXPECT_EQ(current_criteria.capacity(), 0u);
  EXPECT_EQ(current_spec.criteria_count.get(), 1);
}

TEST_F(CriteriaEditorTest, ValuesAreKeptAsTypedAndCutAt31) {
  const std::string long_text(40, 'Q');
  start_with({});
  ASSERT_EQ(edit(keys(K_INS, FIELD_NAME, EQUAL, long_text.c_str(), K_ENTER, LEAVE_AND_SAVE)), 0);
  // One byte of the value field is kept for the closing zero, so 31 of the 40 typed characters
  // remain.
  EXPECT_EQ(fixed_text(current_criteria[0].compare_value), std::string(31, 'Q'));

  // Numbers are converted only when a transfer opens the view.
  start_with({});
  // The X is accepted although CUSTNO is a zoned field: the editor stores the text and does not
  // check it as a number.
  ASSERT_EQ(edit(keys(K_INS, FIELD_CUSTNO, EQUAL, "12X4", K_ENTER, LEAVE_AND_SAVE)), 0);
  EXPECT_EQ(fixed_text(current_criteria[0].compare_value), "12X4");
  EXPECT_EQ(current_criteria[0].text_field.get(), FIELD_KIND_ZONED);
}

TEST_F(CriteriaEditorTest, WithoutChangesNothingIsAskedAndTheViewIsTheOnlyHostRequest) {
  start_with({FIRST});
  // The 'y' is bait: a save question would consume it, so finding it unread proves that none was
  // asked.
  EXPECT_EQ(edit(keys(K_ESC, 'y')), -1);
  EXPECT_FALSE(tk::keys_exhausted());  // the 'y' is still there
  EXPECT_EQ(tk::get_key(), 'y');
  EXPECT_EQ(host_.calls, std::vector<std::string>{"get_view CUSTRDR"});
}

TEST_F(CriteriaEditorTest, AViewThatCannotBeHadStopsBeforeTheList) {
  const struct {
    const char* what;
    ResultCode rc;
    bool fields;
    const char* message;
  } cases[] = {
      {"host error", 4003, true, "Error 4003 Getting View From Host"},
      {"no fields", RC_OK, false, "No Fields In This View"},
  };
  for (const auto& c : cases) {
    host_.catalogue_result = c.rc;
    // The fields are not put back afterwards, so a row that needs them has to stand before this
    // one.
    if (!c.fields) host_.view.fields.clear();
    start_with({FIRST});
    EXPECT_EQ(edit(keys(CAPTURE)), -1) << c.what;
    EXPECT_TRUE(shown(c.message)) << c.what << ": " << stderr_;
    // The only capture is from inside the message box: no list opened.
    ASSERT_EQ(captures_.size(), 1u) << c.what;
    EXPECT_EQ(captures_[0].screen.find("Selection Criteria"), std::string::npos) << c.what;
    EXPECT_EQ(current_view_record, nullptr) << c.what;
    EXPECT_EQ(current_criteria.size(), 1u) << c.what;
    // The size check above expects one capture per row, so those of the previous row must go.
    captures_.clear();
  }
}

TEST_F(CriteriaEditorTest, ScreensStatusLinesAndHelpWhileACriterionIsBuilt) {
  start_with({FIRST, SECOND});
  // The four captures fall in the list, in the field question after AND is answered, in the value
  // question before anything is typed, and in the list once the insert is done.
  ASSERT_EQ(edit(keys(CAPTURE, K_END, K_INS, AND, CAPTURE, FIELD_NAME, GREATER_OR_EQUAL, CAPTURE, "SM", K_ENTER,
                      CAPTURE, LEAVE_AND_SAVE)),
            0);
  ASSERT_EQ(captures_.size(), 4u);
  test::expect_screen(captures_[0].screen, "criteria_list");
  // A match at position 0 makes this a prefix test, so the status line may carry more text behind
  // the message.
  EXPECT_EQ(captures_[0].status.rfind(message_text(Msg::STATUS_CRITERIA_LIST), 0), 0u);
  EXPECT_EQ(captures_[0].help, help_of(Topic::CRITERIA_LIST));

  test::expect_screen(captures_[1].screen, "criteria_field_question");
  EXPECT_EQ(captures_[1].status.rfind(message_text(Msg::STATUS_LIST), 0), 0u);
  EXPECT_EQ(captures_[1].help, help_of(Topic::CRITERION_FIELD));

  test::expect_screen(captures_[2].screen, "criteria_value_question");
  EXPECT_EQ(captures_[2].status.rfind(message_text(Msg::STATUS_TEXT_ENTRY), 0), 0u);
  EXPECT_EQ(captures_[2].help, help_of(Topic::CRITERION_VALUE));

  // Back in the list: the new line, the status line of the list again.
  test::expect_screen(captures_[3].screen, "criteria_list_after_insert");
  EXPECT_EQ(captures_[3].status.rfind(message_text(Msg::STATUS_CRITERIA_LIST), 0), 0u);
}

TEST_F(CriteriaEditorTest, ManyFieldsScrollAndOddNamesAreListed) {
  host_.view.fields.clear();
  for (std::uint16_t n = 1; n <= 15; ++n) {
    host_.view.fields.push_back(test::view_field(n, FIELD_KIND_CHARACTER, "F" + std::to_string(n)));
  }
  host_.view.fields.push_back(test::view_field(16, FIELD_KIND_PACKED, "\x7f\x01#ODD"));
  start_with({});
  // END puts the bar on the sixteenth field. The list shows ten rows, so fields 7 to 16 are in
  // view, F15 among them, and F6 has scrolled off the top.
  ASSERT_EQ(edit(keys(K_INS, K_END, CAPTURE, K_ENTER, EQUAL, "5", K_ENTER, LEAVE_AND_SAVE)), 0);
  ASSERT_EQ(current_criteria.size(), 1u);
  EXPECT_EQ(current_criteria[0].field_number.get(), 16);
  EXPECT_EQ(current_criteria[0].text_field.get(), FIELD_KIND_PACKED);
  ASSERT_EQ(captures_.size(), 1u);
  EXPECT_NE(captures_[0].screen.find("F15"), std::string::npos);
  EXPECT_EQ(captures_[0].screen.find("F6 "), std::string::npos);  // scrolled past
}

// From the Host Data pull-down: a saved edit goes into the specification's
// file, a declined one is read back from it.
TEST_F(CriteriaEditorTest, FromTheMenuASaveWritesTheFileAndADeclineReadsItBack) {
  // The specification file is named without a path, so the test works in a directory of its own.
  test::ScopedWorkingDirectory dir;
  start_with({FIRST});
  // The file must exist before the menu action runs, since a declined edit is read back from it.
  ASSERT_TRUE(write_spec_file("SPEC1.xfr", current_spec, current_criteria).ok());

  push(keys(K_END, K_INS, AND, FIELD_NAME, EQUAL, "A", K_ENTER, LEAVE_AND_SAVE));
  EXPECT_EQ(run_session_action(SessionAction::SELECTION_CRITERIA), 0);
  TransferSpec stored{};
  std::vector<SelectionCriterion> stored_criteria;
  // Reads the file into separate variables, so the checks below see what was written and not what
  // is still in memory.
  ASSERT_TRUE(read_spec_file("SPEC1.xfr", stored, stored_criteria).ok());
  EXPECT_EQ(stored.criteria_count.get(), 2);
  ASSERT_EQ(stored_criteria.size(), 2u);
  EXPECT_EQ(criterion_line(stored_criteria[1]), "AND NAME = A");

  // The first DEL does nothing, because the bar is on the first of two criteria. The second one
  // removes NAME = A in memory, and 'n' declines the save.
  push(keys(K_DEL, K_DOWN, K_DEL, K_ESC, 'n'));
  EXPECT_EQ(run_session_action(SessionAction::SELECTION_CRITERIA), 1);
  // Both lines are present again, which can only come from the file: the editor had already taken
  // the second out of current_criteria.
  EXPECT_EQ(lines(), (std::vector<std::string>{"    CUSTNO > 100", "AND NAME = A"}));
}

}  // namespace
}  // namespace fvx
