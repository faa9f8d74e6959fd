// The transfer specification editor headless, over the fake host link: the
// PC data form, Select View for Read, Enter and Library views on each kind
// of host, the library view form, and the three entries of the table of
// actions with the saved file the batch runner reads.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "messages/messages.h"
#include "records/transfer_spec.h"
#include "specs/program_host_link.h"
#include "specs/spec_file.h"
#include "specs/spec_window.h"
#include "testing/fake_host_link.h"
#include "testing/golden_screen.h"
#include "testing/temp_dir.h"
#include "toolkit/help.h"
#include "toolkit/toolkit.h"
#include "toolkit/toolkit_test_fixture.h"
#include "ui/library_view_form.h"
#include "ui/pc_data_form.h"
#include "ui/screen_frame.h"
#include "ui/select_view.h"
#include "ui/session_actions.h"

namespace fvx {
namespace {

// Queued keys drive each screen: a test sets the fake host's answers, pushes every key the screen
// will read, then calls the form or action, which uses up the keys and returns. Results are read
// from the global current_spec, from the calls the host link recorded, and from captured screens,
// help topics and stderr text. The fixture resets the globals and installs its own host link and
// window before each test, so a test states only what differs. Loops over cases must reset
// whatever an earlier case changed.
class CountingWindow final : public SpecWindow {
 public:
  int shown = 0;
  void show_current_spec() override { ++shown; }
  void renew_spec_window() override {}
};

// Joins the entries with no padding or separator, so each must already have its full width. The
// entries used here are six name characters and a type letter: CUSTRDR comes out as view CUSTRD of
// type Read, CUSTENE as CUSTEN of type Enter. A shorter name would have to be padded by the
// caller.
HostList view_list(std::initializer_list<std::string> entries) {
  HostList out;
  for (const auto& e : entries) out.insert(out.end(), e.begin(), e.end());
  return out;
}

HostList names(std::initializer_list<std::string> list) {
  HostList out;
  for (std::string n : list) {
    // Every name takes exactly HOST_NAME_WIDTH characters, so the joined list can be cut up by
    // position; resize also cuts a longer name short. The loop variable is a copy because elements
    // of an initializer_list are const.
    n.resize(HOST_NAME_WIDTH, ' ');
    out.insert(out.end(), n.begin(), n.end());
  }
  return out;
}

// What the host's definition of a view gives back.
ViewRecord host_view(const char* name, const char* library, const char* file, const char* member) {
  ViewRecord record;
  set_fixed_text(record.head.view_name, name);
  set_fixed_text(record.head.library, library);
  set_fixed_text(record.head.file, file);
  set_fixed_text(record.head.member, member);
  return record;
}

// Keys wait in the toolkit's queue until a screen reads them, so this must come before the call
// under test.
void push(const std::vector<int>& keys) {
  for (int k : keys) tk::push_keys({k});
}

// Each character is queued as a key code of its own. Keep the text to ASCII, since a char above
// 127 can become negative when widened.
void type(const std::string& text) {
  for (char c : text) tk::push_keys({c});
}

class SpecEditorTest : public tk::test::ToolkitTest {
 protected:
  // The current specification and its criteria are globals that outlive a test, so both are reset
  // here. The name set matters as well: it is what a save turns into NEWSPEC.xfr.
  void SetUp() override {
    ToolkitTest::SetUp();
    reset_spec(current_spec);
    set_fixed_text(current_spec.name, "NEWSPEC");
    set_fixed_text(current_spec.system_type, "AS/400");
    current_criteria.clear();
    set_host_link(&host_);
    set_spec_window(&window_);
    // The order is part of the tests: with the list just opened, ENTER takes CUSTRD, DOWN and
    // ENTER take CUSTEN, END and ENTER take SRCLIB.
    host_.views = view_list({"CUSTRDR", "CUSTENE", "SRCLIBL"});
  }
  // The link and the window are members of this fixture, so the global pointers to them are
  // cleared before the members are destroyed.
  void TearDown() override {
    set_spec_window(nullptr);
    set_host_link(nullptr);
    ToolkitTest::TearDown();
  }
  // Lets a test look at a screen in the middle of a key sequence without leaving it. Both vectors
  // grow together, so screens_[i] and helps_[i] belong to the same F9.
  void capture_on_f9() {
    tk::bind_hot_key(tk::K_F9, [this] {
      screens_.push_back(test::screen_for_golden());
      helps_.push_back(tk::help_topic());
    });
  }
  // Message boxes reach stderr in these tests, and this returns their text. The action's own
  // result is dropped, so callers store it through a captured variable.
  template <typename Action>
  static std::string boxes_of(Action action) {
    testing::internal::CaptureStderr();
    action();
    return testing::internal::GetCapturedStderr();
  }

  // The tests name NEWSPEC.xfr by a relative path, so the working directory decides where it is
  // looked for.
  test::ScopedWorkingDirectory dir_;
  CountingWindow window_;
  test::FakeHostLink host_;
  std::vector<std::string> screens_;
  std::vector<int> helps_;
};

// The exit query's first item, "Save Changes & Exit".
const std::vector<int> SAVE = {tk::K_ESC, tk::K_ENTER};

TEST_F(SpecEditorTest, PcDataFormFillsThePcSideThroughItsLists) {
  capture_on_f9();
  // Typed in lower case and expected in upper case below: the form converts the file name.
  type("cust.csv");
  push({tk::K_TAB, tk::K_ENTER, tk::K_DOWN, tk::K_ENTER});              // Append to File
  // In each group TAB moves to the next field and ENTER opens its list. END then UP lands on the
  // last item but one.
  push({tk::K_TAB, tk::K_ENTER, tk::K_END, tk::K_UP, tk::K_ENTER});     // 6- ASCII Fixed Length
  // F9 comes last, so the captured screen shows all four fields filled in and the help topic is
  // that of the field the cursor ended on.
  push({tk::K_TAB, tk::K_ENTER, tk::K_UP, tk::K_ENTER, tk::K_F9});      // Yes
  push(SAVE);
  EXPECT_EQ(pc_data_form(), 0);
  EXPECT_EQ(fixed_text(current_spec.pc_file_name), "CUST.CSV");
  EXPECT_EQ(fixed_text(current_spec.pc_file_operation), "Append to File");
  EXPECT_EQ(fixed_text(current_spec.file_format), "6- ASCII Fixed Length");
  EXPECT_EQ(fixed_text(current_spec.skip_bad_records), "Yes");
  ASSERT_EQ(screens_.size(), 1u);
  test::expect_screen(screens_[0], "pc_data_form");
  EXPECT_EQ(helps_[0], 53) << "the skip bad records field's topic";
  EXPECT_TRUE(host_.calls.empty());
}

TEST_F(SpecEditorTest, PcDataFormLeftWithoutSavingChangesNothing) {
  // A value to lose: with the field blank, a form that wrongly cleared it would pass the
  // comparison.
  set_fixed_text(current_spec.pc_file_name, "OLD.CSV");
  const TransferSpec before = current_spec;
  struct Case {
    const char* name;
    std::vector<int> keys;
  } cases[] = {
      {"no change: no query", {tk::K_ESC}},
      {"changed, then Exit With No Changes", {'X', tk::K_ESC, tk::K_DOWN, tk::K_ENTER}},
      {"changed, Continue, then Exit With No Changes", {'X', tk::K_ESC, tk::K_END, tk::K_ENTER, tk::K_ESC, tk::K_DOWN,
                                                         tk::K_ENTER}},
  };
  for (const auto& c : cases) {
    push(c.keys);
    EXPECT_EQ(pc_data_form(), -1) << c.name;
    // Shows that the query came up just where expected. Had it not appeared after a change, the
    // keys meant for it would be left in the queue.
    EXPECT_TRUE(tk::keys_exhausted()) << c.name;
    EXPECT_EQ(std::memcmp(&before, &current_spec, sizeof before), 0) << c.name;
  }
  // Through the table of actions nothing is saved either.
  push({tk::K_ESC});
  // The -1 from the form passes through the action and holds back the save, so the window is not
  // redrawn and no file appears.
  EXPECT_EQ(run_session_action(SessionAction::PC_DATA), -1);
  EXPECT_EQ(window_.shown, 0);
  EXPECT_FALSE(std::filesystem::exists("NEWSPEC.xfr"));
}

TEST_F(SpecEditorTest, ReadAndEnterViewsTakeLibraryFileAndMemberFromTheHost) {
  struct Case {
    const char* name;
    const char* system;
    std::vector<int> keys;
    const char* view_name;
    const char* view_type;
    std::vector<std::string> calls;
    const char* library;  // host_library, host_file and member afterwards
    const char* file;
    const char* member;
  } cases[] = {
      {"Read view", "AS/400", {tk::K_ENTER}, "CUSTRD", "Read", {"view_list", "get_view CUSTRDR"}, "SALESLIB", "CUSTMAST",
       "CUSTMAST"},
      {"Enter view", "System 38", {tk::K_DOWN, tk::K_ENTER}, "CUSTEN", "Enter", {"view_list", "get_view CUSTENE"}, "SALESLIB",
       "CUSTMAST", "CUSTMAST"},
      // A System/36 is asked for nothing but the list.
      {"Read view on System 36", "System 36", {tk::K_ENTER}, "CUSTRD", "Read", {"view_list"}, "", "", ""},
  };
  for (const auto& c : cases) {
    reset_spec(current_spec);
    set_fixed_text(current_spec.system_type, c.system);
    // Old values that must not survive a new choice. On a System/36 nothing is fetched to replace
    // them, yet they are expected blank, so choosing a view has to clear them.
    set_fixed_text(current_spec.host_library, "OLDLIB");
    set_fixed_text(current_spec.member, "OLDMBR");
    host_.calls.clear();
    // The same record answers all cases, even the one that picks CUSTEN. The name expected there
    // is still CUSTEN, so it comes from the list entry and not from the record.
    host_.view = host_view("CUSTRD", "SALESLIB", "CUSTMAST", "CUSTMAST");
    push(c.keys);
    EXPECT_EQ(select_view(), 0) << c.name;
    EXPECT_EQ(host_.calls, c.calls) << c.name;
    EXPECT_EQ(fixed_text(current_spec.view_type), c.view_type) << c.name;
    EXPECT_EQ(fixed_text(current_spec.view_name), c.view_name) << c.name;
    EXPECT_EQ(fixed_text(current_spec.host_library), c.library) << c.name;
    EXPECT_EQ(fixed_text(current_spec.host_file), c.file) << c.name;
    EXPECT_EQ(fixed_text(current_spec.member), c.member) << c.name;
    EXPECT_EQ(current_view_record, nullptr) << c.name << ": released when Select View ends";
  }
}

TEST_F(SpecEditorTest, AHostErrorLeavesTheViewReplacedAndTheRestAsItWas) {
  set_fixed_text(current_spec.view_name, "ORDRD");
  set_fixed_text(current_spec.view_type, "Read");
  set_fixed_text(current_spec.host_library, "OLDLIB");
  // Only get_view fails; the list still arrives, so a view can be picked before the error comes.
  host_.catalogue_results["get_view"] = 4005;
  push({tk::K_DOWN, tk::K_ENTER});
  int result = 0;
  EXPECT_EQ(boxes_of([&] { result = select_view(); }), "Error 4005 Getting View From Host\n");
  EXPECT_EQ(result, -1);
  // Name and type are set from the list entry before the host is asked for the definition, so they
  // stay changed when that request fails. The library would have come from the definition and
  // keeps its old value.
  EXPECT_EQ(fixed_text(current_spec.view_name), "CUSTEN");
  EXPECT_EQ(fixed_text(current_spec.view_type), "Enter");
  EXPECT_EQ(fixed_text(current_spec.host_library), "OLDLIB");

  // ESC in the view list and a failed list change nothing.
  const TransferSpec before = current_spec;
  push({tk::K_ESC});
  EXPECT_EQ(select_view(), -1);
  host_.catalogue_results["view_list"] = 4001;
  // No keys are pushed, because a failed list leaves nothing to choose from.
  EXPECT_EQ(boxes_of([&] { result = select_view(); }), "Error Getting Host View List: Error Code = 4001\n");
  EXPECT_EQ(result, -1);
  EXPECT_EQ(std::memcmp(&before, &current_spec, sizeof before), 0);
}

TEST_F(SpecEditorTest, ReceivingThroughALibraryView) {
  host_.view = host_view("SRCLIBL", "DEVLIB", "QSOURCE", "");
  host_.members = names({"CUSTRPT", "HELLO"});
  // Starts as the opposite of what is chosen, so "Receive" below can only come from the query.
  set_fixed_text(current_spec.direction, "Send");
  set_fixed_text(current_spec.host_file_operation, "Replace File");
  capture_on_f9();
  push({tk::K_END, tk::K_ENTER, tk::K_F9, tk::K_DOWN, tk::K_ENTER});  // "Receive File From Host"
  // The member from its list; TAB goes round the two fields that can be
  // reached; the query comes though nothing else was typed.
  push({tk::K_F9, tk::K_ENTER, tk::K_DOWN, tk::K_ENTER, tk::K_TAB, tk::K_TAB, tk::K_F9});
  push(SAVE);
  EXPECT_EQ(select_view(), 0);
  // The member list is requested because ENTER was pressed in the member field; typing a name, as
  // the sending test does, makes no such call.
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"view_list", "get_view SRCLIBL", "member_list"}));
  EXPECT_EQ(fixed_text(current_spec.view_name), "SRCLIB");
  EXPECT_EQ(fixed_text(current_spec.view_type), "Library");
  EXPECT_EQ(fixed_text(current_spec.direction), "Receive");
  EXPECT_EQ(fixed_text(current_spec.member), "HELLO");
  EXPECT_EQ(fixed_text(current_spec.host_library), "DEVLIB");
  EXPECT_EQ(fixed_text(current_spec.host_file), "QSOURCE");
  // One capture is the send or receive query, one the form as it opens, and one the form after the
  // two TABs; of the last only the help topic is checked.
  ASSERT_EQ(screens_.size(), 3u);
  test::expect_screen(screens_[0], "send_or_receive");
  EXPECT_EQ(helps_[0], 72);
  test::expect_screen(screens_[1], "library_view_receive");
  EXPECT_EQ(helps_[2], 47) << "TAB twice from the member field comes back to it";
}

TEST_F(SpecEditorTest, TheLibraryViewFormAsksEvenWithoutChanges) {
  host_.view = host_view("SRCLIBL", "DEVLIB", "QSOURCE", "");
  set_fixed_text(current_spec.member, "HELLO");
  struct Case {
    const char* name;
    std::vector<int> keys;  // in the form
    int result;
  } cases[] = {
      {"Save Changes & Exit", {tk::K_ESC, tk::K_ENTER}, 0},
      {"Exit With No Changes", {tk::K_ESC, tk::K_DOWN, tk::K_ENTER}, -1},
      {"ESC in the query stays, then Exit With No Changes", {tk::K_ESC, tk::K_ESC, tk::K_ESC, tk::K_DOWN, tk::K_ENTER},
       -1},
  };
  for (const auto& c : cases) {
    // The first case saves "Receive" and "Library", so both fields are set back for each case. The
    // blank direction also makes receiving the preselected item, which the single ENTER after the
    // view relies on.
    set_fixed_text(current_spec.direction, "");
    set_fixed_text(current_spec.view_type, "Read");
    push({tk::K_END, tk::K_ENTER, tk::K_ENTER});  // receive: direction does not begin with "S"
    push(c.keys);
    EXPECT_EQ(select_view(), c.result) << c.name;
    EXPECT_TRUE(tk::keys_exhausted()) << c.name;
    // Leaving without saving puts back the view type and direction from before Select View, unlike
    // a failed get_view, which leaves the new type in place.
    EXPECT_EQ(fixed_text(current_spec.view_type), c.result == 0 ? "Library" : "Read") << c.name;
    EXPECT_EQ(fixed_text(current_spec.direction), c.result == 0 ? "Receive" : "") << c.name;
  }
}

TEST_F(SpecEditorTest, SendingThroughALibraryViewOnEachHost) {
  struct Case {
    const char* system;
    const char* member_type;  // chosen with DOWN from the first item
    const char* record_length;
    const char* operation;  // the second host file operation
    std::vector<std::string> calls;
    const char* library;
  } cases[] = {
      {"AS/400", "System", "92", "Append to File", {"view_list", "get_view SRCLIBL"}, "DEVLIB"},
      {"System 38", "System", "92", "Append to File", {"view_list", "get_view SRCLIBL"}, "DEVLIB"},
      // A System/36 is asked nothing, and its member field is plain text:
      // ENTER there only moves on.
      {"System 36", "Source", "96", "Create File", {"view_list"}, ""},
  };
  for (const auto& c : cases) {
    reset_spec(current_spec);
    set_fixed_text(current_spec.system_type, c.system);
    // A direction beginning with "S" preselects sending, so ENTER alone answers the query.
    set_fixed_text(current_spec.direction, "Send");
    host_.calls.clear();
    host_.view = host_view("SRCLIBL", "DEVLIB", "QSOURCE", "");
    host_.members = names({"HELLO"});
    push({tk::K_END, tk::K_ENTER, tk::K_ENTER});  // the library view; "Send File To Host" preselected
    // ENTER in the member field moves on only on a System/36. On the other hosts it opens the
    // member list, so TAB is used there, and the expected calls confirm that no list was
    // requested.
    if (std::string(c.system) == "System 36") {
      type("PAYROLL");
      push({tk::K_ENTER});
    } else {
      type("NEWSRC");
      push({tk::K_TAB});
    }
    push({tk::K_ENTER, tk::K_DOWN, tk::K_ENTER});  // member type
    // Sending has a third field to reach, the host file operation, whose second item differs by
    // host: "Create File" on a System/36, "Append to File" on the others.
    push({tk::K_TAB, tk::K_ENTER, tk::K_DOWN, tk::K_ENTER});
    push(SAVE);
    EXPECT_EQ(select_view(), 0) << c.system;
    EXPECT_EQ(host_.calls, c.calls) << c.system;
    EXPECT_EQ(fixed_text(current_spec.direction), "Send") << c.system;
    EXPECT_EQ(fixed_text(current_spec.member), std::string(c.system) == "System 36" ? "PAYROLL" : "NEWSRC");
    EXPECT_EQ(fixed_text(current_spec.member_type), c.member_type) << c.system;
    EXPECT_EQ(fixed_text(current_spec.record_length), c.record_length) << c.system;
    EXPECT_EQ(fixed_text(current_spec.host_file_operation), c.operation) << c.system;
    EXPECT_EQ(fixed_text(current_spec.host_library), c.library) << c.system;
  }
}

TEST_F(SpecEditorTest, AMemberTypeChoiceSetsTheRecordLengthForTheHost) {
  struct Case {
    const char* system;
    std::vector<int> list_keys;
    const char* length;
  } cases[] = {
      {"System 36", {tk::K_HOME, tk::K_ENTER}, "120"},  // Procedure
      {"System 36", {tk::K_END, tk::K_ENTER}, "96"},    // Source
      {"System 38", {tk::K_HOME, tk::K_ENTER}, "120"},
      {"System 38", {tk::K_END, tk::K_ENTER}, "92"},
      {"AS/400", {tk::K_HOME, tk::K_ENTER}, "132"},  // Program
      {"AS/400", {tk::K_END, tk::K_ENTER}, "92"},    // System
      {"AS/400", {tk::K_END, tk::K_ESC}, "7"},       // no choice, no default
  };
  ViewRecord record = host_view("SRCLIBL", "DEVLIB", "QSOURCE", "");
  for (const auto& c : cases) {
    reset_spec(current_spec);
    set_fixed_text(current_spec.system_type, c.system);
    // A length that no member type gives, so the case that leaves the list with ESC shows that the
    // old value is kept.
    set_fixed_text(current_spec.record_length, "7");
    push({tk::K_TAB, tk::K_ENTER});
    push(c.list_keys);
    push(SAVE);  // this form asks even when the list changed nothing
    // Called directly, without Select View, so no keys are needed for the view list or the
    // direction query.
    EXPECT_EQ(library_view_form(false, record), 0) << c.system;
    EXPECT_EQ(fixed_text(current_spec.record_length), c.length) << c.system;
  }
}

TEST_F(SpecEditorTest, TheTableOfActionsSavesWhatTheBatchRunnerReads) {
  host_.view = host_view("CUSTRDR", "SALESLIB", "CUSTMAST", "CUSTMAST");
  push({tk::K_ENTER});
  EXPECT_EQ(run_session_action(SessionAction::SELECT_VIEW), 0);
  type("customer.csv");
  push(SAVE);
  EXPECT_EQ(run_session_action(SessionAction::PC_DATA), 0);
  EXPECT_EQ(window_.shown, 2) << "each accepted screen was followed by save_spec";

  TransferSpec read{};
  std::vector<SelectionCriterion> criteria;
  ASSERT_TRUE(read_spec_file("NEWSPEC.xfr", read, criteria).ok());
  // Compares the whole record as read back from disk, so a field lost or altered in saving fails
  // here even if no check names it.
  EXPECT_EQ(std::memcmp(&read, &current_spec, sizeof read), 0);
  EXPECT_EQ(fixed_text(read.pc_file_name), "CUSTOMER.CSV");
  EXPECT_EQ(fixed_text(read.view_name), "CUSTRD");

  // "Update Host File List" is never followed by a save.
  push({tk::K_ESC});
  // Returns 0 just as the accepted screens did, yet the count stays at 2: whether a save follows
  // depends on the action as well as on its result.
  EXPECT_EQ(run_session_action(SessionAction::UPDATE_HOST_FILE_LIST), 0);
  EXPECT_EQ(window_.shown, 2);
}

}  // namespace
}  // namespace fvx
