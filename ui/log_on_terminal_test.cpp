// Logging on at the terminal, on each host system type: tmux runs `emu5250
// run -- ferrovex` in a working directory made ready as a user's, and the
// test types into the log-on form, loads a stored specification on the
// session bar, runs it there and leaves, reading the screen the way a
// person sees it. Every step waits for its screen with a deadline.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/e2e_programs.h"
#include "e2e/terminal.h"
#include "e2e/text_files.h"
#include "records/transfer_spec.h"
#include "specs/spec_file.h"
#include "testing/temp_dir.h"
#include "ui/logon_defaults.h"

namespace fvx {
namespace {

using test::Terminal;

constexpr int SHOWN_WITHIN = 20;  // seconds for each screen the test waits for
// A refused sign-on keeps the sign-on screen: the program gives the host
// 90 seconds to take it away.
constexpr int REFUSED_SIGN_ON_WITHIN = 150;

const std::string MAIN_BAR = " Log On   Run Transfer   Exit Ferrovex";
const std::string SESSION_BAR = " Run Transfer  Edit Transfer Spec  Create/Load Transfer Spec  Create/Edit View";
const std::string MENU_STATUS = "F1= Help   ESC= Cancel Menu";
const std::string MARKING_STATUS = "F5= Mark/Unmark Item";

struct HostSystem {
  const char* option;  // emu5250 --system
  const char* signon;  // the sign-on description copied to signon.dat
  const char* type;    // the form's system type
  int list_index;      // its place in the "Host Systems" list
};

// How a test's name and failures show the host.
void PrintTo(const HostSystem& host, std::ostream* out) { *out << host.type; }

constexpr HostSystem HOSTS[] = {
    {"36", "signon.36", "System 36", 0},
    {"38", "signon.38", "System 38", 1},
    {"400", "signon.400", "AS/400", 2},
};

// A working directory as a user of that host has it: signon.dat for the
// host, and the shipped CUSTVAR made a specification of that host.
class LogOnTerminal : public testing::TestWithParam<HostSystem> {
 protected:
  void SetUp() override {
    if (!test::tmux_installed()) GTEST_SKIP() << "tmux is not installed";
    dir_ = work_.path().string();
    ASSERT_EQ(test::prepare_working_directory(dir_), "");
    std::filesystem::copy_file(GetParam().signon, "signon.dat", std::filesystem::copy_options::overwrite_existing);
    TransferSpec spec{};
    std::vector<SelectionCriterion> criteria;
    ASSERT_TRUE(read_spec_file("CUSTVAR.xfr", spec, criteria).ok());
    set_fixed_text(spec.system_type, GetParam().type);
    ASSERT_TRUE(write_spec_file("CUSTVAR.xfr", spec, criteria).ok());
  }

  bool start(Terminal& term) {
    test::RunOptions options;
    options.emulator_options = std::string("--system ") + GetParam().option;
    options.trace = false;
    return term.start(test::emulator_run_command(dir_, "", options)) && term.wait_shown(MAIN_BAR, SHOWN_WITHIN, &screen_);
  }

  // "Log defaults" written by the program's own code: the demo user on the
  // given session with `password`.
  void write_defaults(const std::string& password, const std::string& session) const {
    TransferSpec spec{};
    reset_spec(spec);
    set_fixed_text(spec.system_type, GetParam().type);
    set_fixed_text(spec.user_id, "FVXUSER");
    set_fixed_text(spec.password, password);
    set_fixed_text(spec.session, session);
    set_fixed_text(spec.app_user_id, "FVX1");
    set_fixed_text(spec.app_password, "PW01");
    ASSERT_TRUE(write_logon_defaults(spec).ok());
  }

  // The log-on form's exit list, item `index` from the top.
  bool exit_list_item(Terminal& term, int index) {
    term.send("Escape");
    if (!term.wait_shown("Log On or Continue", SHOWN_WITHIN, &screen_)) return false;
    term.send("Home");
    for (int i = 0; i < index; ++i) term.send("Down");
    term.send("Enter");
    return term.wait_gone("Log On or Continue", SHOWN_WITHIN, &screen_);
  }

  // ESC on the session bar, yes to ending the host application, and the
  // answer to the sign-off.
  bool leave(Terminal& term, bool sign_off) {
    term.send("Escape");
    if (!term.wait_shown("Terminate Host Ferrovex Application", SHOWN_WITHIN, &screen_)) return false;
    term.send("Enter");
    if (!term.wait_shown("Log Off Host (Return to Sign On Screen)", SHOWN_WITHIN, &screen_)) return false;
    term.send(sign_off ? "Enter" : "n");
    return term.wait_shown(MAIN_BAR, SHOWN_WITHIN, &screen_);
  }

  // The exit question answered yes; the program's exit code.
  std::string exit_program(Terminal& term) {
    term.send("Escape");
    if (!term.wait_shown("Do you really want to leave Ferrovex?", SHOWN_WITHIN, &screen_)) return "";
    term.send("y");
    return term.exit_code(30);
  }

  test::ScopedWorkingDirectory work_{"ferrovex-log-on"};
  std::string dir_;
  std::string screen_;  // the screen last waited for
};

TEST_P(LogOnTerminal, LogOnLoadRunAndLeaveWithSignOff) {
  const HostSystem host = GetParam();
  Terminal term(dir_, std::string("logon") + host.option);
  ASSERT_TRUE(start(term)) << screen_;

  term.send("Enter");
  ASSERT_TRUE(term.wait_shown("Host System Type:", SHOWN_WITHIN, &screen_)) << screen_;
  EXPECT_NE(screen_.find("Log onto host system"), std::string::npos) << screen_;
  EXPECT_NE(screen_.find("F1= Help    ESC= Exit/Log-On    ENTER= Edit Field    TAB= Next Field"), std::string::npos);
  // The cursor starts on the session; the system type from its list.
  term.send("Tab Enter");
  ASSERT_TRUE(term.wait_shown("Host Systems", SHOWN_WITHIN, &screen_)) << screen_;
  term.send("Home");
  for (int i = 0; i < host.list_index; ++i) term.send("Down");
  term.send("Enter");
  ASSERT_TRUE(term.wait_gone("Host Systems", SHOWN_WITHIN, &screen_)) << screen_;
  // User ID, Ferrovex ID, password, Ferrovex password, in screen order.
  term.send("Tab");
  term.type("fvxuser");
  term.send("Tab");
  term.type("fvx1");
  term.send("Tab");
  term.type("fvxpass");
  term.send("Tab");
  term.type("pw01");
  ASSERT_TRUE(term.wait_shown("Ferrovex Password: ****", SHOWN_WITHIN, &screen_)) << screen_;
  EXPECT_NE(screen_.find(std::string("      ") + host.type), std::string::npos) << screen_;
  EXPECT_NE(screen_.find("User ID:   FVXUSER"), std::string::npos) << screen_;
  EXPECT_NE(screen_.find("Password:  *******"), std::string::npos) << screen_;
  EXPECT_NE(screen_.find("Ferrovex ID:       FVX1"), std::string::npos) << screen_;

  // A resize of the terminal leaves the form as typed.
  term.resize(100, 30);
  term.resize(80, 25);
  ASSERT_TRUE(term.wait_shown("User ID:   FVXUSER", SHOWN_WITHIN, &screen_)) << screen_;

  ASSERT_TRUE(exit_list_item(term, 4)) << screen_;  // "Save As Defaults"
  EXPECT_EQ(std::filesystem::file_size(LOGON_DEFAULTS_FILE), 290u);
  ASSERT_TRUE(exit_list_item(term, 0)) << screen_;  // "Log On"
  ASSERT_TRUE(term.wait_shown(SESSION_BAR, SHOWN_WITHIN, &screen_)) << screen_;
  ASSERT_TRUE(term.wait_shown("Current Transfer Specification:", SHOWN_WITHIN, &screen_)) << screen_;

  // Create/Load, "Load Transfer Specification", CUSTVAR (third in the list).
  term.send("Right Right Enter");
  ASSERT_TRUE(term.wait_shown("Delete Transfer Specification", SHOWN_WITHIN, &screen_)) << screen_;
  term.send("Enter");
  ASSERT_TRUE(term.wait_shown("HELLOSRC", SHOWN_WITHIN, &screen_)) << screen_;
  term.send("Down Down Enter");
  ASSERT_TRUE(term.wait_shown("View:           CUSTRD", SHOWN_WITHIN, &screen_)) << screen_;
  term.send("Escape");  // the pull-down, which covers the window's title
  ASSERT_TRUE(term.wait_shown("Current Transfer Specification: CUSTVAR   Transfer Type: Receive", SHOWN_WITHIN, &screen_))
      << screen_;
  EXPECT_NE(screen_.find("View:           CUSTRD"), std::string::npos) << screen_;
  EXPECT_NE(screen_.find("PC File:        CUSTOMER.CSV"), std::string::npos) << screen_;
  EXPECT_EQ(screen_.find("Selection Criteria Entries") != std::string::npos, host.option != std::string("36"))
      << screen_;

  // "Run Transfer" from the session bar: the list starts on CUSTVAR.
  std::filesystem::remove("CUSTOMER.CSV");
  term.send("Home Enter");
  ASSERT_TRUE(term.wait_shown(MARKING_STATUS, SHOWN_WITHIN, &screen_)) << screen_;
  term.send("Enter");
  ASSERT_TRUE(term.wait_shown(MENU_STATUS, SHOWN_WITHIN, &screen_)) << screen_;
  EXPECT_NE(screen_.find("Current Transfer Specification: CUSTVAR"), std::string::npos) << screen_;
  const std::string log = test::read_text("ferrovex.log");
  EXPECT_NE(log.find("Transfer Specification CUSTVAR.xfr Successfully Completed\r\n8 Records"), std::string::npos)
      << log;
  EXPECT_EQ(log.find("Logging Onto Host"), std::string::npos) << "the sign-on in force was used: " << log;
  EXPECT_TRUE(std::filesystem::exists("CUSTOMER.CSV"));

  ASSERT_TRUE(leave(term, true)) << screen_;
  // Back on the sign-on screen: "Run Transfer" of the main bar finds it
  // and opens its list.
  term.send("Right Enter");
  ASSERT_TRUE(term.wait_shown(MARKING_STATUS, SHOWN_WITHIN, &screen_)) << screen_;
  term.send("Escape");
  ASSERT_TRUE(term.wait_shown(MENU_STATUS, SHOWN_WITHIN, &screen_)) << screen_;

  // The next start of the form reads the saved defaults back.
  term.send("Home Enter");
  ASSERT_TRUE(term.wait_shown("User ID:   FVXUSER", SHOWN_WITHIN, &screen_)) << screen_;
  EXPECT_NE(screen_.find("Ferrovex ID:       FVX1"), std::string::npos) << screen_;
  ASSERT_TRUE(exit_list_item(term, 2)) << screen_;  // "Exit"
  ASSERT_TRUE(term.wait_shown(MAIN_BAR, SHOWN_WITHIN, &screen_)) << screen_;
  EXPECT_EQ(exit_program(term), "0\n");
}

// Left signed on, the session takes "Skip Host Log On": the host
// application starts there without a sign-on.
TEST_P(LogOnTerminal, LeaveSignedOnThenSkipHostLogOn) {
  write_defaults("FVXPASS", "Session 1");
  Terminal term(dir_, std::string("skip") + GetParam().option);
  ASSERT_TRUE(start(term)) << screen_;
  term.send("Enter");
  ASSERT_TRUE(term.wait_shown("User ID:   FVXUSER", SHOWN_WITHIN, &screen_)) << screen_;
  ASSERT_TRUE(exit_list_item(term, 0)) << screen_;  // "Log On"
  ASSERT_TRUE(term.wait_shown(SESSION_BAR, SHOWN_WITHIN, &screen_)) << screen_;

  // No to the host application's end keeps the bar.
  term.send("Escape");
  ASSERT_TRUE(term.wait_shown("Terminate Host Ferrovex Application", SHOWN_WITHIN, &screen_)) << screen_;
  term.send("n");
  ASSERT_TRUE(term.wait_gone("Terminate Host Ferrovex Application", SHOWN_WITHIN, &screen_)) << screen_;
  EXPECT_NE(screen_.find(SESSION_BAR), std::string::npos) << screen_;
  ASSERT_TRUE(leave(term, false)) << screen_;

  term.send("Enter");
  ASSERT_TRUE(term.wait_shown("Host Session: Session 1", SHOWN_WITHIN, &screen_)) << screen_;
  ASSERT_TRUE(exit_list_item(term, 1)) << screen_;  // "Skip Host Log On"
  ASSERT_TRUE(term.wait_shown(SESSION_BAR, SHOWN_WITHIN, &screen_)) << screen_;
  EXPECT_NE(screen_.find("Current Transfer Specification:"), std::string::npos) << screen_;
  ASSERT_TRUE(leave(term, true)) << screen_;

  // Signed off now: the main bar's "Run Transfer" finds the sign-on screen.
  term.send("Right Enter");
  ASSERT_TRUE(term.wait_shown(MARKING_STATUS, SHOWN_WITHIN, &screen_)) << screen_;
  term.send("Escape");
  ASSERT_TRUE(term.wait_shown(MENU_STATUS, SHOWN_WITHIN, &screen_)) << screen_;
  EXPECT_EQ(exit_program(term), "0\n");
}

// A wrong password: the host shows its sign-on screen again. On AS/400 the
// program waits for it to go away until its limit; on the other hosts the
// user gives up waiting with ESC. Either way message 18 and the main bar.
TEST_P(LogOnTerminal, AWrongPasswordEndsWithMessage18AndTheMainBar) {
  const bool wait_it_out = GetParam().option == std::string("400");
  write_defaults("WRONGPW", "Session 1");
  Terminal term(dir_, std::string("wrong") + GetParam().option);
  ASSERT_TRUE(start(term)) << screen_;
  term.send("Enter");
  ASSERT_TRUE(term.wait_shown("User ID:   FVXUSER", SHOWN_WITHIN, &screen_)) << screen_;
  ASSERT_TRUE(exit_list_item(term, 0)) << screen_;
  ASSERT_TRUE(term.wait_shown("Logging Onto Host ... Please Wait", SHOWN_WITHIN, &screen_)) << screen_;
  if (!wait_it_out) term.send("Escape");
  const std::string failed = std::string("Log On Failed: Error Code = ") + (wait_it_out ? "2012" : "5000");
  ASSERT_TRUE(term.wait_shown(failed, wait_it_out ? REFUSED_SIGN_ON_WITHIN : SHOWN_WITHIN, &screen_)) << screen_;
  term.send("Escape");
  ASSERT_TRUE(term.wait_gone(failed, SHOWN_WITHIN, &screen_)) << screen_;
  EXPECT_NE(screen_.find(MAIN_BAR), std::string::npos) << screen_;
  EXPECT_EQ(screen_.find("Host System Type:"), std::string::npos) << "the form is gone: " << screen_;
  EXPECT_EQ(exit_program(term), "0\n");
}

INSTANTIATE_TEST_SUITE_P(HostSystems, LogOnTerminal, testing::ValuesIn(HOSTS),
                         [](const testing::TestParamInfo<HostSystem>& param) {
                           return std::string("System") + param.param.option;
                         });

}  // namespace
}  // namespace fvx
