// F1 on the shell's boxes, questions and entry boxes that have no help
// topic of their own, headless with the shipped help file: each shows the
// help of the screen under it (the menu item, question or list that led to
// it), never "no help text".
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "records/transfer_spec.h"
#include "specs/logon_state.h"
#include "specs/program_host_link.h"
#include "specs/spec_file.h"
#include "testing/fake_host_link.h"
#include "testing/temp_dir.h"
#include "toolkit/toolkit.h"
#include "toolkit/toolkit_test_fixture.h"
#include "ui/logon_defaults.h"
#include "ui/main_menu.h"

namespace fvx {
namespace {

using tk::K_DOWN;
using tk::K_ENTER;
using tk::K_ESC;
using tk::K_F1;
using tk::K_RIGHT;

class HelpFallbackTest : public tk::test::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    tk::StartOptions options;
    options.backend = tk::BackendChoice::Headless;
    options.help_file = std::string(FERROVEX_TEST_SOURCE_DIR) + "/data/frvexhlp.hlp";
    ASSERT_EQ(tk::start(options), 0);
    reset_spec(current_spec);
    set_fixed_text(current_spec.system_type, "AS/400");
    logged_on = 0;
    set_host_link(&host_);
  }
  void TearDown() override {
    set_host_link(nullptr);
    logged_on = 0;
    ToolkitTest::TearDown();
  }

  static void write_defaults(const char* app_user_id) {
    TransferSpec spec{};
    reset_spec(spec);
    set_fixed_text(spec.system_type, "AS/400");
    set_fixed_text(spec.user_id, "FVXUSER");
    set_fixed_text(spec.password, "FVXPASS");
    set_fixed_text(spec.session, "1st Avail. Session");
    set_fixed_text(spec.app_user_id, app_user_id);
    set_fixed_text(spec.app_password, "PW01");
    ASSERT_TRUE(write_logon_defaults(spec).ok());
  }

  test::ScopedWorkingDirectory dir_;
  test::FakeHostLink host_;
};

// "Log On", the form as logon.dat fills it, "Log On" in its exit list.
const std::vector<int> LOG_ON = {K_ENTER, K_ESC, K_ENTER};
// F1 over a box: the help window, closed with ESC, then the box's ESC.
const std::vector<int> HELP_THEN_CLOSE = {K_F1, K_ESC, K_ESC};
// ESC on the session bar, terminate and sign off; then the exit question.
const std::vector<int> LEAVE_AND_EXIT = {K_ESC, 'y', 'y', K_ESC, 'y'};
const std::vector<int> EXIT = {K_ESC, 'y'};

TEST_F(HelpFallbackTest, F1OnABoxWithoutATopicShowsTheHelpOfTheScreenUnderIt) {
  struct Case {
    const char* name;
    const char* app_user_id;  // in logon.dat
    std::function<void(test::FakeHostLink&)> setup;
    std::vector<std::vector<int>> keys;
    const char* box;   // as the box reports it, "" for a box that reports nothing
    const char* help;  // the title of the help shown
  } cases[] = {
      {"a refusal of the session bar: its item's help", "FVX1", nullptr,
       {LOG_ON, {K_RIGHT, K_ENTER}, HELP_THEN_CLOSE, LEAVE_AND_EXIT},
       "You must first Create or Load a Transfer Specification", "Edit Transfer Spec"},
      {"a failed sign-on: the help of Log On", "FVX1", [](test::FakeHostLink& h) { h.log_on_result = 2012; },
       {LOG_ON, HELP_THEN_CLOSE, EXIT}, "Log On Failed: Error Code = 2012", "Log On"},
      {"a refusal of the log-on exit list: the list's help", "", nullptr,
       {{K_ENTER, K_ESC, K_ENTER}, HELP_THEN_CLOSE, {K_ESC, K_DOWN, K_DOWN, K_ENTER}, EXIT},
       "Ferrovex ID and Password MUST be specified.", "Log On or Continue"},
      {"the name box of Create: the pull-down item's help", "FVX1", nullptr,
       {LOG_ON, {K_RIGHT, K_RIGHT, K_ENTER, K_DOWN, K_ENTER}, HELP_THEN_CLOSE, {K_ESC}, LEAVE_AND_EXIT}, "",
       "Create Transfer Specification"},
      {"a failed end of the host application: the question's help", "FVX1",
       [](test::FakeHostLink& h) { h.end_result = 3000; }, {LOG_ON, {K_ESC, 'y'}, HELP_THEN_CLOSE, EXIT},
       "Host Ferrovex Failed: Error Code = 3000", "Terminate Host Ferrovex Application"},
      {"a failed sign-off: the log-off question's help", "FVX1", [](test::FakeHostLink& h) { h.log_off_result = 2017; },
       {LOG_ON, {K_ESC, 'y', 'y'}, HELP_THEN_CLOSE, EXIT}, "Log Off Failed: Error Code = 2017", "Log Off Host"},
      {"the delete question: the pull-down item's help", "FVX1", nullptr,
       {LOG_ON, {K_RIGHT, K_RIGHT, K_ENTER, K_DOWN, K_DOWN, K_ENTER, K_ENTER, K_F1, K_ESC, 'n', K_ESC},
        LEAVE_AND_EXIT},
       "", "Delete Transfer Specification"},
  };
  for (const auto& c : cases) {
    host_ = test::FakeHostLink{};
    if (c.setup) c.setup(host_);
    logged_on = 0;
    write_defaults(c.app_user_id);
    TransferSpec stored{};
    reset_spec(stored);
    set_fixed_text(stored.name, "KEPT");
    ASSERT_TRUE(write_spec_file("KEPT.xfr", stored, {}).ok());
    for (const auto& keys : c.keys) {
      for (int k : keys) tk::push_keys({k});
    }
    testing::internal::CaptureStderr();
    run_main_menu();
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string help = std::string("Help: ") + c.help + "\n";
    const std::string expected = *c.box != '\0' ? c.box + ("\n" + help) : help;
    EXPECT_NE(err.find(expected), std::string::npos) << c.name << "\n" << err;
    EXPECT_EQ(err.find("no help text"), std::string::npos) << c.name << "\n" << err;
  }
}

}  // namespace
}  // namespace fvx
