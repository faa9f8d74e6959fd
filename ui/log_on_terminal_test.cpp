// Log-on roads at the terminal besides the day's work of the suite of the
// screens, on each host system type: tmux runs `emu5250 run -- ferrovex` in
// a working directory made ready as a user's, with saved log-on defaults.
// Leaving signed on and taking the session back with "Skip Host Log On",
// and a wrong password. Every step waits for its screen with a deadline.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "e2e/e2e_programs.h"
#include "e2e/program_terminal.h"
#include "records/transfer_spec.h"
#include "testing/temp_dir.h"
#include "ui/logon_defaults.h"

namespace fvx {
namespace {

using test::LogOnChoice;
using test::ProgramTerminal;

// A refused sign-on keeps the sign-on screen: the program gives the host
// 90 seconds to take it away.
constexpr int REFUSED_SIGN_ON_WITHIN = 150;

struct HostSystem {
  const char* option;  // emu5250 --system
  const char* signon;  // the sign-on description copied to signon.dat
  const char* type;    // the system type of the log-on defaults
};

// How a test's name and failures show the host.
void PrintTo(const HostSystem& host, std::ostream* out) { *out << host.type; }

constexpr HostSystem HOSTS[] = {
    {"36", "signon.36", "System 36"},
    {"38", "signon.38", "System 38"},
    {"400", "signon.400", "AS/400"},
};

class LogOnTerminal : public testing::TestWithParam<HostSystem> {
 protected:
  void SetUp() override {
    if (!test::tmux_installed()) GTEST_SKIP() << "tmux is not installed";
    dir_ = work_.path().string();
    ASSERT_EQ(test::prepare_working_directory(dir_), "");
    std::filesystem::copy_file(GetParam().signon, "signon.dat", std::filesystem::copy_options::overwrite_existing);
  }

  // "logon.dat" written by the program's own code: the demo user on the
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

  bool start(ProgramTerminal& road) const {
    return road.start(std::string("--system ") + GetParam().option) && road.shown(test::MAIN_BAR);
  }

  test::ScopedWorkingDirectory work_{"ferrovex-log-on"};
  std::string dir_;
};

// Left signed on, the session takes "Skip Host Log On": the host
// application starts there without a sign-on.
TEST_P(LogOnTerminal, LeaveSignedOnThenSkipHostLogOn) {
  ASSERT_NO_FATAL_FAILURE(write_defaults("FVXPASS", "Session 1"));
  ProgramTerminal road(dir_, std::string("skip") + GetParam().option);
  ASSERT_TRUE(start(road));
  road.keys("Enter");
  ASSERT_TRUE(road.shown("User ID:   FVXUSER"));
  ASSERT_TRUE(road.log_on_choice(LogOnChoice::LogOn));
  ASSERT_TRUE(road.shown(test::SESSION_BAR));

  // No to the host application's end keeps the bar.
  road.keys("Escape");
  ASSERT_TRUE(road.shown("Terminate Host Ferrovex Application"));
  road.keys("n");
  ASSERT_TRUE(road.gone("Terminate Host Ferrovex Application"));
  EXPECT_NE(road.screen().find(test::SESSION_BAR), std::string::npos) << road.screen();
  ASSERT_TRUE(road.leave(false));

  road.keys("Enter");
  ASSERT_TRUE(road.shown("Host Session: Session 1"));
  ASSERT_TRUE(road.log_on_choice(LogOnChoice::Skip));
  ASSERT_TRUE(road.shown(test::SESSION_BAR));
  EXPECT_NE(road.screen().find("Current Transfer Specification:"), std::string::npos) << road.screen();
  ASSERT_TRUE(road.leave(true));

  // Signed off now: the main bar's "Run Transfer" finds the sign-on screen.
  road.keys("Right Enter");
  ASSERT_TRUE(road.shown(test::MARKING_STATUS));
  road.keys("Escape");
  ASSERT_TRUE(road.shown(test::MENU_STATUS));
  EXPECT_EQ(road.exit_program(), "0\n");
}

// A wrong password: the host shows its sign-on screen again. On AS/400 the
// program waits for it to go away until its limit; on the other hosts the
// user gives up waiting with ESC. Either way message 18 and the main bar.
TEST_P(LogOnTerminal, AWrongPasswordEndsWithMessage18AndTheMainBar) {
  const bool wait_it_out = GetParam().option == std::string("400");
  ASSERT_NO_FATAL_FAILURE(write_defaults("WRONGPW", "Session 1"));
  ProgramTerminal road(dir_, std::string("wrong") + GetParam().option);
  ASSERT_TRUE(start(road));
  road.keys("Enter");
  ASSERT_TRUE(road.shown("User ID:   FVXUSER"));
  ASSERT_TRUE(road.log_on_choice(LogOnChoice::LogOn));
  ASSERT_TRUE(road.shown("Logging Onto Host ... Please Wait"));
  if (!wait_it_out) road.keys("Escape");
  const std::string failed = std::string("Log On Failed: Error Code = ") + (wait_it_out ? "2012" : "5000");
  ASSERT_TRUE(road.shown(failed, wait_it_out ? REFUSED_SIGN_ON_WITHIN : test::SHOWN_WITHIN));
  road.keys("Escape");
  ASSERT_TRUE(road.gone(failed));
  EXPECT_NE(road.screen().find(test::MAIN_BAR), std::string::npos) << road.screen();
  EXPECT_EQ(road.screen().find("Host System Type:"), std::string::npos) << "the form is gone: " << road.screen();
  EXPECT_EQ(road.exit_program(), "0\n");
}

INSTANTIATE_TEST_SUITE_P(HostSystems, LogOnTerminal, testing::ValuesIn(HOSTS),
                         [](const testing::TestParamInfo<HostSystem>& param) {
                           return std::string("System") + param.param.option;
                         });

}  // namespace
}  // namespace fvx
