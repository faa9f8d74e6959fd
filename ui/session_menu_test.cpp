// The signed-on shell headless, over the fake host link: the log-on and
// leave sequences with their boxes and host calls, the session bar and its
// pull-downs on the screen, the refusals, their help topics, and "Run
// Transfer" from the session bar.
#include "ui/session_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/transfer_spec.h"
#include "specs/logon_state.h"
#include "specs/program_host_link.h"
#include "specs/spec_file.h"
#include "testing/fake_host_link.h"
#include "testing/golden_screen.h"
#include "testing/temp_dir.h"
#include "toolkit/help.h"
#include "toolkit/toolkit.h"
#include "toolkit/toolkit_test_fixture.h"
#include "ui/logon_defaults.h"
#include "ui/main_menu.h"

namespace fvx {
namespace {

using tk::K_DOWN;
using tk::K_ENTER;
using tk::K_ESC;
using tk::K_F9;
using tk::K_LEFT;
using tk::K_RIGHT;

const std::string LOGGING_ON = "Logging Onto Host ... Please Wait  \n";
const std::string STARTING = "Starting Host Ferrovex ... Please Wait  \n";
const std::string TERMINATING = "Terminating Host Ferrovex ... Please Wait  \n";
const std::string LOGGING_OFF = "Logging Off Host ... Please Wait  \n";

class SessionMenuTest : public tk::test::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    reset_spec(current_spec);
    set_fixed_text(current_spec.system_type, "AS/400");
    current_criteria.clear();
    logged_on = 0;
    current_logon = LogonParams{};
    set_host_link(&host_);
    write_defaults("AS/400", "1st Avail. Session");
  }
  void TearDown() override {
    set_host_link(nullptr);
    logged_on = 0;
    ToolkitTest::TearDown();
  }

  static void write_defaults(const char* system, const char* session) {
    TransferSpec spec{};
    reset_spec(spec);
    set_fixed_text(spec.system_type, system);
    set_fixed_text(spec.user_id, "FVXUSER");
    set_fixed_text(spec.password, "FVXPASS");
    set_fixed_text(spec.session, session);
    set_fixed_text(spec.app_user_id, "FVX1");
    set_fixed_text(spec.app_password, "PW01");
    ASSERT_TRUE(write_logon_defaults(spec).ok());
  }

  // "Log On" on the main bar, the form as logon.dat fills it, "Log On" in
  // its exit list.
  static void log_on_keys() { tk::push_keys({K_ENTER, K_ESC, K_ENTER}); }
  // The same with "Skip Host Log On".
  static void skip_keys() { tk::push_keys({K_ENTER, K_ESC, K_DOWN, K_ENTER}); }
  // ESC on the session bar and the two answers.
  static void leave_keys(bool terminate, bool log_off) {
    tk::push_keys({K_ESC, terminate ? 'y' : 'n'});
    if (terminate) tk::push_keys({log_off ? 'y' : 'n'});
  }
  // The exit question of the main bar, answered yes.
  static void exit_keys() { tk::push_keys({K_ESC, 'y'}); }

  // The whole shell on the keys pushed; the boxes it showed.
  static std::string run_shell() {
    testing::internal::CaptureStderr();
    run_main_menu();
    return testing::internal::GetCapturedStderr();
  }

  test::ScopedWorkingDirectory dir_;
  test::FakeHostLink host_;
};

TEST_F(SessionMenuTest, LogOnAndLeaveSequences) {
  struct Case {
    const char* name;
    ResultCode log_on = RC_OK;
    ResultCode start = RC_OK;
    ResultCode end = RC_OK;
    ResultCode log_off = RC_OK;
    bool skip = false;
    std::vector<int> keys;  // after the form, before the exit question
    std::vector<std::string> calls;
    std::string boxes;
    std::uint16_t logged_on_after = 0;
  } cases[] = {
      {"log on, leave with sign-off", RC_OK, RC_OK, RC_OK, RC_OK, false, {K_ESC, 'y', 'y'},
       {"log_on FVXUSER", "start", "end", "log_off"}, LOGGING_ON + STARTING + TERMINATING + LOGGING_OFF},
      {"log on, leave without sign-off", RC_OK, RC_OK, RC_OK, RC_OK, false, {K_ESC, 'y', 'n'},
       {"log_on FVXUSER", "start", "end"}, LOGGING_ON + STARTING + TERMINATING, 1},
      {"no to terminate keeps the bar", RC_OK, RC_OK, RC_OK, RC_OK, false, {K_ESC, 'n', K_ESC, 'y', 'y'},
       {"log_on FVXUSER", "start", "end", "log_off"}, LOGGING_ON + STARTING + TERMINATING + LOGGING_OFF},
      {"sign-on refused", 2012, RC_OK, RC_OK, RC_OK, false, {K_ESC}, {"log_on FVXUSER"},
       LOGGING_ON + "Log On Failed: Error Code = 2012\n"},
      {"start fails, signed off", RC_OK, 3001, RC_OK, RC_OK, false, {K_ESC, 'y'},
       {"log_on FVXUSER", "start", "end", "log_off"},
       LOGGING_ON + STARTING + "Host Ferrovex Failed: Error Code = 3001\n" + LOGGING_OFF},
      {"start fails, left signed on", RC_OK, 4001, RC_OK, RC_OK, false, {K_ESC, 'n'},
       {"log_on FVXUSER", "start", "end"}, LOGGING_ON + STARTING + "Host Ferrovex Failed: Error Code = 4001\n"},
      {"sign-off fails", RC_OK, RC_OK, RC_OK, 2017, false, {K_ESC, 'y', 'y', K_ESC},
       {"log_on FVXUSER", "start", "end", "log_off"},
       LOGGING_ON + STARTING + TERMINATING + LOGGING_OFF + "Log Off Failed: Error Code = 2017\n"},
      {"terminate fails: still signed on", RC_OK, RC_OK, 3000, RC_OK, false, {K_ESC, 'y', K_ESC},
       {"log_on FVXUSER", "start", "end"}, LOGGING_ON + STARTING + TERMINATING + "Host Ferrovex Failed: Error Code = 3000\n",
       1},
      {"skip host log on", RC_OK, RC_OK, RC_OK, RC_OK, true, {K_ESC, 'y', 'y'}, {"start", "end", "log_off"},
       STARTING + TERMINATING + LOGGING_OFF},
  };
  for (const auto& c : cases) {
    host_ = test::FakeHostLink{};
    host_.log_on_result = c.log_on;
    host_.start_result = c.start;
    host_.end_result = c.end;
    host_.log_off_result = c.log_off;
    logged_on = 0;
    write_defaults("System 38", c.skip ? "Session 2" : "1st Avail. Session");
    if (c.skip) skip_keys();
    else log_on_keys();
    for (int k : c.keys) tk::push_keys({k});
    std::string main_bar;
    tk::bind_hot_key(K_F9, [&] { main_bar = tk::screen_row(3); });
    tk::push_keys({K_F9});
    exit_keys();
    EXPECT_EQ(run_shell(), c.boxes) << c.name;
    EXPECT_EQ(host_.calls, c.calls) << c.name;
    EXPECT_EQ(logged_on, c.logged_on_after) << c.name;
    EXPECT_EQ(main_bar.substr(0, 40), " Log On   Run Transfer   Exit Ferrovex  ") << c.name << ": the main bar's items came back";
    if (!host_.log_off_sessions.empty()) {
      // The session that signed on (the fake's first available is 3).
      EXPECT_EQ(host_.log_off_sessions.back(), c.skip ? 2 : 3) << c.name;
    }
  }
}

TEST_F(SessionMenuTest, LoggingOffResetsTheSpecificationButKeepsItsSystemType) {
  log_on_keys();
  // Create/Load, Create: "KEEP"; ESC closes the pull-down.
  tk::push_keys({K_RIGHT, K_RIGHT, K_ENTER, K_DOWN, K_ENTER});
  tk::push_text("KEEP");
  tk::push_keys({K_ENTER, K_ESC});
  leave_keys(true, true);
  exit_keys();
  run_shell();
  EXPECT_TRUE(std::filesystem::exists("KEEP.xfr")) << "the save after the create";
  EXPECT_EQ(fixed_text(current_spec.name), "");
  EXPECT_EQ(fixed_text(current_spec.user_id), "");
  EXPECT_EQ(fixed_text(current_spec.system_type), "AS/400");
}

TEST_F(SessionMenuTest, LeftSignedOnTheMainBarsRunTransferSkipsTheSignOnScreenTest) {
  log_on_keys();
  leave_keys(true, false);
  tk::push_keys({K_RIGHT, K_ENTER, K_ESC});  // "Run Transfer": no specification to list
  exit_keys();
  EXPECT_EQ(run_shell(), LOGGING_ON + STARTING + TERMINATING + "No Transfer Spec. Files\n");
  EXPECT_EQ(logged_on, 1);
}

TEST_F(SessionMenuTest, TheBarAndItsPullDownsOnTheScreen) {
  // A named specification, so that "Edit Transfer Spec" opens.
  TransferSpec stored{};
  reset_spec(stored);
  set_fixed_text(stored.name, "CUSTVAR");
  set_fixed_text(stored.system_type, "AS/400");
  set_fixed_text(stored.view_name, "CUSTRD");
  set_fixed_text(stored.view_type, "Read");
  set_fixed_text(stored.pc_file_name, "CUSTOMER.CSV");
  set_fixed_text(stored.file_format, "0- Variable Length Fields");
  ASSERT_TRUE(write_spec_file("CUSTVAR.xfr", stored, {}).ok());

  std::vector<std::string> screens;
  tk::bind_hot_key(K_F9, [&] { screens.push_back(test::screen_for_golden()); });
  log_on_keys();
  tk::push_keys({K_F9});                                       // the bar over the window
  tk::push_keys({K_RIGHT, K_RIGHT, K_ENTER, K_F9, K_ENTER, K_ENTER, K_ESC});  // Create/Load; load CUSTVAR
  tk::push_keys({K_LEFT, K_ENTER, K_F9});                      // Edit
  tk::push_keys({K_ENTER, K_F9, K_ESC, K_ESC});                // Host Data
  tk::push_keys({K_RIGHT, K_RIGHT, K_ENTER, K_F9, K_ESC});     // View
  leave_keys(true, true);
  exit_keys();
  run_shell();
  ASSERT_EQ(screens.size(), 5u);
  test::expect_screen(screens[0], "session_bar");
  test::expect_screen(screens[1], "create_load_pulldown");
  test::expect_screen(screens[2], "edit_pulldown");
  test::expect_screen(screens[3], "host_data_pulldown");
  test::expect_screen(screens[4], "view_pulldown");
}

// A save from the Host Data pull-down redraws the specification window
// under the Edit pull-down, which stays in view beside Host Data.
TEST_F(SessionMenuTest, TheEditPullDownStaysInViewOverTheWindowASaveRedraws) {
  std::string screen;
  tk::bind_hot_key(K_F9, [&] { screen = test::screen_for_golden(); });
  log_on_keys();
  // Create/Load, Create "CUSTVAR", so that Edit opens.
  tk::push_keys({K_RIGHT, K_RIGHT, K_ENTER, K_DOWN, K_ENTER});
  tk::push_text("CUSTVAR");
  tk::push_keys({K_ENTER, K_ESC});
  // Edit, Host Data, Numeric Options: a decimal comma saved.
  tk::push_keys({K_LEFT, K_ENTER, K_ENTER, K_DOWN, K_DOWN, K_DOWN, K_ENTER});
  tk::push_text(",");
  tk::push_keys({K_ESC, K_ENTER, K_F9, K_ESC, K_ESC});
  leave_keys(true, true);
  exit_keys();
  run_shell();
  test::expect_screen(screen, "host_data_pulldown_after_save");
  TransferSpec saved{};
  std::vector<SelectionCriterion> criteria;
  ASSERT_TRUE(read_spec_file("CUSTVAR.xfr", saved, criteria).ok());
  EXPECT_EQ(saved.decimal_point, ',');
}

TEST_F(SessionMenuTest, RefusalsOfTheBarAndTheHostDataPullDown) {
  const std::string create_first = "You must first Create or Load a Transfer Specification\n";
  const std::string not_on_36 = "Option Not Currently Supported on System 36\n";
  write_defaults("System 36", "1st Avail. Session");
  log_on_keys();
  tk::push_keys({K_RIGHT, K_ENTER, K_ESC});  // Edit without a name
  tk::push_keys({K_RIGHT, K_RIGHT, K_ENTER, K_ESC});  // Create/Edit View on System 36
  // Create/Load, Create "S36" (ESC closes the pull-down); Edit, Host Data,
  // "Update Host File List" and "Selection Criteria".
  tk::push_keys({K_LEFT, K_ENTER, K_DOWN, K_ENTER});
  tk::push_text("S36");
  tk::push_keys({K_ENTER, K_ESC, K_LEFT, K_ENTER, K_ENTER, K_DOWN, K_ENTER, K_ESC, K_DOWN, K_ENTER, K_ESC});
  tk::push_keys({K_ESC, K_ESC});
  leave_keys(true, true);
  exit_keys();
  EXPECT_EQ(run_shell(), LOGGING_ON + STARTING + create_first + not_on_36 + not_on_36 + not_on_36 + TERMINATING +
                             LOGGING_OFF);
}

TEST_F(SessionMenuTest, HelpTopicsOfTheBarThePullDownsAndTheQuestions) {
  TransferSpec stored{};
  reset_spec(stored);
  set_fixed_text(stored.name, "CUSTVAR");
  set_fixed_text(stored.system_type, "AS/400");
  ASSERT_TRUE(write_spec_file("CUSTVAR.xfr", stored, {}).ok());
  std::vector<int> topics;
  tk::bind_hot_key(K_F9, [&] { topics.push_back(tk::help_topic()); });
  log_on_keys();
  tk::push_keys({K_F9, K_RIGHT, K_F9, K_RIGHT, K_F9, K_RIGHT, K_F9});           // 1 3 4 5
  // Create/Load: 9 10 11, then "Load" of CUSTVAR, so that Edit opens.
  tk::push_keys({K_LEFT, K_ENTER, K_F9, K_DOWN, K_F9, K_DOWN, K_F9, tk::K_UP, tk::K_UP, K_ENTER, K_ENTER, K_ESC});
  tk::push_keys({K_RIGHT, K_ENTER, K_F9, K_DOWN, K_F9, K_DOWN, K_F9, K_ESC});   // View: 12 13 14
  tk::push_keys({K_LEFT, K_LEFT, K_ENTER, K_ENTER, K_F9, K_DOWN, K_F9, K_DOWN, K_F9, K_DOWN, K_F9, K_ESC});  // 15-18
  tk::push_keys({K_F9, K_DOWN, K_F9, K_DOWN, K_F9, K_ESC});                     // Edit: 6 7 8
  tk::push_keys({K_ESC, K_F9, 'y', K_F9, 'y'});                                // the questions: 19 54
  exit_keys();
  run_shell();
  EXPECT_EQ(topics, (std::vector<int>{1, 3, 4, 5, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 6, 7, 8, 19, 54}));
}

TEST_F(SessionMenuTest, RunTransferFromTheSessionBarShowsTheSpecificationThatRan) {
  TransferSpec stored{};
  reset_spec(stored);
  set_fixed_text(stored.name, "ALPHA");
  set_fixed_text(stored.system_type, "AS/400");
  set_fixed_text(stored.view_name, "CUSTRD");
  set_fixed_text(stored.view_type, "Read");
  set_fixed_text(stored.pc_file_name, "ALPHA.CSV");
  ASSERT_TRUE(write_spec_file("ALPHA.xfr", stored, {}).ok());
  std::string window;
  tk::bind_hot_key(K_F9, [&] { window = tk::screen_row(7) + "\n" + tk::screen_row(11); });
  log_on_keys();
  tk::push_keys({K_ENTER, K_ENTER, K_F9});  // "Run Transfer", the list's ENTER
  leave_keys(true, true);
  exit_keys();
  run_shell();
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"log_on FVXUSER", "start", "transfer ALPHA.CSV", "end", "log_off"}))
      << "the sign-on in force is used";
  EXPECT_NE(window.find("Current Transfer Specification: ALPHA   Transfer Type: Receive"), std::string::npos) << window;
  EXPECT_NE(window.find("CUSTRD"), std::string::npos) << window;
}

}  // namespace
}  // namespace fvx
