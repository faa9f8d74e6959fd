// The forms' choice lists headless: highlight, ending keys, the value put
// into the field, the status line around them, the yes/no placements and
// the session list from the session table.
#include "ui/choice_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "messages/messages.h"
#include "records/transfer_spec.h"
#include "session/session.h"
#include "testing/fake_emulator.h"
#include "testing/golden_screen.h"
#include "toolkit/help.h"
#include "toolkit/toolkit.h"
#include "toolkit/toolkit_test_fixture.h"
#include "ui/screen_frame.h"

namespace fvx {
namespace {

// The help topic of the test form's field, which has to be in effect while a list is open.
constexpr int FIELD_HELP = 28;

// The tests queue their keys before they open a list, because choose_from_list returns only after
// a key has ended it. What the screen shows in between is caught by a hot key, F9, queued ahead of
// the ending key.
class ChoiceListsTest : public tk::test::ToolkitTest {
 protected:
  void TearDown() override {
    // The session table is shared by the whole program, so sessions found in one test must not
    // reach the next one's session_list.
    reset_session_state();
    ToolkitTest::TearDown();
  }

  // A one-field form holding `value`.
  static tk::Form form_with(const std::string& value) {
    tk::Form form(tk::FormSpec{"Form", tk::centred(), 7, 40});
    // The only field added, so the tests address it as field 0.
    form.add_field(tk::FieldSpec{"Value:", 1, 1, 1, 10, 27, 27, value, 0, FIELD_HELP});
    return form;
  }
};

// Each case checks four things after the list has closed: the return value, the field's text, the
// changed mark and the key queue. ENTER on the current value returns true but leaves the form
// unchanged, so `chosen` and `changed` differ in some cases.
TEST_F(ChoiceListsTest, HighlightEndingKeysAndTheValueTaken) {
  struct Case {
    const char* name;
    ChoiceList list;
    const char* value;
    std::vector<int> keys;
    const char* result;
    bool chosen;
    bool changed;
  } cases[] = {
      {"current value highlighted", host_systems_list(), "System 38", {tk::K_ENTER}, "System 38", true, false},
      {"a move and ENTER", host_systems_list(), "System 38", {tk::K_DOWN, tk::K_ENTER}, "AS/400", true, true},
      {"a value in no list highlights the first", host_systems_list(), "OS/2", {tk::K_ENTER}, "System 36", true, true},
      {"ESC leaves the value", host_systems_list(), "AS/400", {tk::K_UP, tk::K_ESC}, "AS/400", false, false},
      {"TAB leaves the value", host_systems_list(), "AS/400", {tk::K_UP, tk::K_TAB}, "AS/400", false, false},
      {"yes/no: TAB ends it", yes_no_list(YesNoField::FORCE_LOG_ON), "No", {tk::K_UP, tk::K_TAB}, "No", false, false},
      {"yes/no: ENTER takes it", yes_no_list(YesNoField::FORCE_LOG_ON), "No", {tk::K_UP, tk::K_ENTER}, "Yes", true,
       true},
      // The session list does not end with TAB: the key moves nothing, ENTER
      // then takes the highlighted item.
      {"session list: TAB does not end it", session_list(), "1st Avail. Session", {tk::K_TAB, tk::K_ENTER},
       "1st Avail. Session", true, false},
  };
  for (const auto& c : cases) {
    // A new form for each case, so that the changed mark of an earlier one does not carry over.
    tk::Form form = form_with(c.value);
    for (int k : c.keys) tk::push_keys({k});
    EXPECT_EQ(choose_from_list(form, 0, c.list), c.chosen) << c.name;
    EXPECT_EQ(form.text(0), c.result) << c.name;
    EXPECT_EQ(form.changed(), c.changed) << c.name;
    // A list that ended too early would leave keys behind. If TAB ended the session list, its
    // ENTER would still be queued, although the field's text would look right.
    EXPECT_TRUE(tk::keys_exhausted()) << c.name << ": the list took every key";
  }
}

// Compares the two StatusAfterList choices: the log-on message is shown before every case, and
// only the lists with PREVIOUS bring it back.
TEST_F(ChoiceListsTest, StatusLineWhileOpenAndAfter) {
  struct Case {
    ChoiceList list;
    Msg after;
  } cases[] = {
      {host_systems_list(), Msg::STATUS_LOG_ON_FORM},  // the previous one comes back
      {session_list(), Msg::STATUS_LOG_ON_FORM},
      {yes_no_list(YesNoField::SKIP_BAD_RECORDS), Msg::STATUS_FORM},
  };
  for (const auto& c : cases) {
    tk::Form form = form_with("");
    std::string status;
    int help = tk::NO_HELP;
    // Runs while the list waits for a key, the only time the list's status and help topic can be
    // seen. It is bound again in each round because it captures that round's variables by
    // reference.
    tk::bind_hot_key(tk::K_F9, [&] {
      status = tk::status_line();
      help = tk::help_topic();
    });
    // Must differ from STATUS_FORM, or the yes/no case could not tell FORM from PREVIOUS.
    show_status(Msg::STATUS_LOG_ON_FORM);
    tk::push_keys({tk::K_F9, tk::K_ESC});
    choose_from_list(form, 0, c.list);
    // rfind with position 0 tests for a prefix, so the status line may hold more behind the
    // message.
    EXPECT_EQ(status.rfind(message_text(Msg::STATUS_LIST), 0), 0u) << status;
    EXPECT_EQ(help, FIELD_HELP) << "the field's topic while its list waits";
    EXPECT_EQ(current_status_message(), c.after);
  }
}

// The places are centres, while the cases give the top left corner of the text. For a list of 2
// rows by 3 columns that is one row up and one column left: centre 15, 67 puts "Yes" at 14, 66.
TEST_F(ChoiceListsTest, YesNoListsSitWhereTheirFieldsWantThem) {
  struct Case {
    YesNoField field;
    int yes_row;  // where "Yes" shows on the screen
    int yes_col;
  } cases[] = {
      {YesNoField::FORCE_LOG_ON, 14, 66},
      {YesNoField::SKIP_BAD_RECORDS, 18, 30},
      {YesNoField::LEADING_ZEROS, 15, 56},
      {YesNoField::TRAILING_ZEROS, 17, 56},
  };
  for (const auto& c : cases) {
    tk::Form form = form_with("No");
    std::string yes;
    std::string no;
    tk::bind_hot_key(tk::K_F9, [&] {
      // Copied inside the handler, as the list is gone from the screen once choose_from_list
      // returns.
      yes = tk::screen_row(c.yes_row).substr(static_cast<std::size_t>(c.yes_col), 3);
      no = tk::screen_row(c.yes_row + 1).substr(static_cast<std::size_t>(c.yes_col), 3);
    });
    tk::push_keys({tk::K_F9, tk::K_ESC});
    choose_from_list(form, 0, yes_no_list(c.field));
    EXPECT_EQ(yes, "Yes") << static_cast<int>(c.field);
    // Three columns are read for both items, so "No" comes with a blank behind it.
    EXPECT_EQ(no, "No ") << static_cast<int>(c.field);
  }
}

TEST_F(ChoiceListsTest, TheSessionListNamesTheDisplaySessionsInOrder) {
  // Display, printer, display, display: session 2, the printer session,
  // has no entry.
  test::FakeEmulator emulator({true, false, true, true});
  // The emulator has to be in place before find_emulator looks for it. The assertion stops the
  // test if it is not found, as the list below depends on its sessions.
  emulator.install();
  ASSERT_EQ(find_emulator(), 0);
  const ChoiceList list = session_list();
  // Leaving out the printer session does not shift the numbers: the fourth session stays "Session
  // 4", though it is the third item.
  EXPECT_EQ(list.items, (std::vector<std::string>{"Session 1", "Session 3", "Session 4", "1st Avail. Session"}));

  tk::Form form = form_with("Session 3");
  std::string screen;
  tk::bind_hot_key(tk::K_F9, [&] { screen = test::screen_for_golden(); });
  // F9 comes first, so the picture shows "Session 3" highlighted as the list opened; DOWN and
  // ENTER then take the next item.
  tk::push_keys({tk::K_F9, tk::K_DOWN, tk::K_ENTER});
  EXPECT_TRUE(choose_from_list(form, 0, list));
  test::expect_screen(screen, "session_list");
  EXPECT_EQ(form.text(0), "Session 4");
}

TEST_F(ChoiceListsTest, TheHostSystemsListOnTheScreen) {
  // The value is the last item, so the picture also shows that the highlight does not simply start
  // at the top.
  tk::Form form = form_with("AS/400");
  std::string screen;
  tk::bind_hot_key(tk::K_F9, [&] { screen = test::screen_for_golden(); });
  tk::push_keys({tk::K_F9, tk::K_ESC});
  choose_from_list(form, 0, host_systems_list());
  test::expect_screen(screen, "host_systems_list");
}

// Which item each fixed list of the specification forms opens on, seen
// through what ENTER takes at once.
TEST_F(ChoiceListsTest, SpecificationListsHighlightByTheirOwnRules) {
  // The lists are kept as functions, not as built lists, because two of them depend on the system
  // type that the loop sets for each case.
  struct Case {
    const char* system;
    ChoiceList (*list)();
    const char* value;
    const char* taken;
  } cases[] = {
      {"AS/400", pc_file_operation_list, "Replace File", "Replace File"},
      {"AS/400", pc_file_operation_list, "Append to File", "Append to File"},
      {"AS/400", pc_file_operation_list, "Create File", "Append to File"},
      {"AS/400", pc_file_operation_list, "", "Replace File"},
      {"AS/400", host_file_operation_list, "Append to File", "Append to File"},
      {"System 38", host_file_operation_list, "Create File", "Append to File"},
      {"System 36", host_file_operation_list, "Append to File", "Create File"},
      {"System 36", host_file_operation_list, "Replace File", "Replace File"},
      {"AS/400", file_format_list, "3- Lotus/Symphony (WKS/WRK)", "3- Lotus/Symphony (WKS/WRK)"},
      {"AS/400", file_format_list, "7", "7- dBase SDF"},  // the digit alone is enough
      {"AS/400", file_format_list, "9- none", "0- Variable Length Fields"},
      {"AS/400", file_format_list, "", "0- Variable Length Fields"},
      {"AS/400", member_type_list, "System", "System"},
      {"AS/400", member_type_list, "Source", "System"},  // by its first letter
      {"AS/400", member_type_list, "Program", "Program"},
      {"AS/400", member_type_list, "Other", "Program"},
      {"System 36", member_type_list, "Source", "Source"},
      {"System 36", member_type_list, "Procedure", "Procedure"},
      {"System 38", member_type_list, "Sx", "System"},
      {"AS/400", view_type_list, "Library", "Library"},
      {"AS/400", view_type_list, "L", "Read"},
  };
  for (const auto& c : cases) {
    // Has to come before c.list() is called. With "System 36" in place, "Append to File" then
    // opens on "Create File", the second item there.
    set_fixed_text(current_spec.system_type, c.system);
    tk::Form form = form_with(c.value);
    // ENTER with no move before it takes the item the list opened on, so the field's text
    // afterwards shows the result of the highlight rule.
    tk::push_keys({tk::K_ENTER});
    EXPECT_TRUE(choose_from_list(form, 0, c.list())) << c.system << " " << c.value;
    EXPECT_EQ(form.text(0), c.taken) << c.system << " " << c.value;
    EXPECT_EQ(current_status_message(), Msg::STATUS_FORM);
  }
  // TAB and ESC leave the value in each of them.
  for (auto list : {pc_file_operation_list, host_file_operation_list, file_format_list, member_type_list,
                    view_type_list}) {
    for (int key : {static_cast<int>(tk::K_TAB), static_cast<int>(tk::K_ESC)}) {
      tk::Form form = form_with("kept");
      // DOWN moves the highlight away first, so an unchanged field shows that the ending key
      // dropped the move. "kept" is no item of these lists, so a value taken by mistake would
      // show.
      tk::push_keys({tk::K_DOWN, key});
      EXPECT_FALSE(choose_from_list(form, 0, list()));
      EXPECT_EQ(form.text(0), "kept");
      EXPECT_FALSE(form.changed());
    }
  }
}

TEST_F(ChoiceListsTest, SpecificationListsOnTheScreen) {
  // Set once for all cases; only the member type and host file operation lists depend on it, and
  // their golden names carry the system.
  set_fixed_text(current_spec.system_type, "System 36");
  struct Case {
    ChoiceList (*list)();
    const char* golden;
  } cases[] = {
      {file_format_list, "file_format_list"},
      {member_type_list, "member_type_list_system_36"},
      {host_file_operation_list, "host_file_operation_list_system_36"},
      {pc_file_operation_list, "pc_file_operation_list"},
      {view_type_list, "view_type_list"},
  };
  for (const auto& c : cases) {
    // The empty value matches no item under any of the three highlight rules, so each picture has
    // the first item highlighted.
    tk::Form form = form_with("");
    std::string screen;
    tk::bind_hot_key(tk::K_F9, [&] { screen = test::screen_for_golden(); });
    tk::push_keys({tk::K_F9, tk::K_ESC});
    choose_from_list(form, 0, c.list());
    test::expect_screen(screen, c.golden);
  }
}

// The function works from its arguments alone, so no case sets current_spec. "System" on an AS/400
// gives "92" for its first letter, just as "Source" does on a System 38, while an empty member
// type counts as not beginning with "S" and gives "132".
TEST_F(ChoiceListsTest, RecordLengthDefaultsByHostAndMemberType) {
  struct Case {
    const char* system;
    const char* member_type;
    const char* length;
  } cases[] = {
      {"System 36", "Source", "96"},    {"System 36", "Procedure", "120"}, {"System 38", "Source", "92"},
      {"System 38", "Program", "120"},  {"AS/400", "System", "92"},        {"AS/400", "Program", "132"},
      {"AS/400", "", "132"},            {"", "S", "92"},  // an unnamed host is an AS/400
  };
  for (const auto& c : cases) {
    EXPECT_EQ(default_record_length(c.system, c.member_type), c.length) << c.system << " " << c.member_type;
  }
}

}  // namespace
}  // namespace fvx
