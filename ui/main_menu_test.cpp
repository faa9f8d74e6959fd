// The main menu bar headless: its items, the exit confirmation, the status
// line, descriptions and help topics.
#include "ui/main_menu.h"

#include <gtest/gtest.h>

#include <vector>

#include "records/transfer_spec.h"
#include "testing/golden_screen.h"
#include "testing/temp_dir.h"
#include "toolkit/help.h"
#include "toolkit/keys.h"
#include "toolkit/toolkit.h"
#include "toolkit/toolkit_test_fixture.h"
#include "ui/screen_frame.h"

namespace fvx {
namespace {

class MainMenuTest : public testing::Test {
 protected:
  void SetUp() override {
    reset_spec(current_spec);
    dos::set_clock(&clock_);  // the title line's clock, for whole screens
    tk::StartOptions options;
    options.backend = tk::BackendChoice::Headless;
    ASSERT_EQ(tk::start(options), 0);
  }
  void TearDown() override {
    tk::end();
    dos::set_clock(nullptr);
  }

  // Runs the main menu on these keys; what went to stderr.
  tk::test::FixedClock clock_;
  test::ScopedWorkingDirectory dir_;  // no logon.dat

  static std::string run(std::vector<int> keys) {
    for (int k : keys) tk::push_keys({k});
    testing::internal::CaptureStderr();
    run_main_menu();
    return testing::internal::GetCapturedStderr();
  }
};

TEST_F(MainMenuTest, ItemsAndTheExitConfirmation) {
  // "Log On" with an empty Ferrovex ID in the form (nothing in logon.dat).
  const std::string log_on = "Ferrovex ID and Password MUST be specified.";
  // No emulator session shows the sign-on screen here.
  const std::string run_transfer = "Not on Host Sign On Screen (Press F1 for Help)";
  struct Case {
    const char* name;
    std::vector<int> keys;
    std::vector<std::string> boxes;  // message boxes shown, in order
  } cases[] = {
      {"escape and yes", {tk::K_ESC, tk::K_ENTER}, {}},
      {"exit item", {tk::K_END, tk::K_ENTER, 'y'}, {}},
      // The form, its exit list, "Log On" refused, the list again and "Exit".
      {"log on needs the Ferrovex ID",
       {tk::K_ENTER, tk::K_ESC, tk::K_ENTER, tk::K_ESC, tk::K_ESC, tk::K_DOWN, tk::K_DOWN, tk::K_ENTER, tk::K_ESC, 'y'},
       {log_on}},
      {"run transfer needs the sign-on screen", {tk::K_RIGHT, tk::K_ENTER, tk::K_ESC, tk::K_ESC, 'y'}, {run_transfer}},
      // "No" keeps the bar: the next ENTER still reaches "Log On".
      {"no to the exit question",
       {tk::K_ESC, 'n', tk::K_ENTER, tk::K_ESC, tk::K_ENTER, tk::K_ESC, tk::K_ESC, tk::K_DOWN, tk::K_DOWN, tk::K_ENTER,
        tk::K_ESC, tk::K_ENTER},
       {log_on}},
      {"escape in the question keeps the bar",
       {tk::K_ESC, tk::K_ESC, tk::K_ENTER, tk::K_ESC, tk::K_ENTER, tk::K_ESC, tk::K_ESC, tk::K_DOWN, tk::K_DOWN,
        tk::K_ENTER, tk::K_ESC, 'y'},
       {log_on}},
      {"no keys at all: it still ends", {}, {}},
  };
  for (const auto& c : cases) {
    std::string expected;
    for (const auto& b : c.boxes) expected += b + "\n";
    EXPECT_EQ(run(c.keys), expected) << c.name;
  }
}

TEST_F(MainMenuTest, BarStatusLineAndDescriptions) {
  std::vector<std::string> seen;
  std::vector<std::string> screens;
  tk::bind_hot_key(tk::K_F9, [&] {
    seen.push_back(tk::screen_row(3) + "\n" + tk::screen_row(4) + "\n" + tk::screen_row(24));
    screens.push_back(test::screen_for_golden());
  });
  run({tk::K_F9, tk::K_RIGHT, tk::K_RIGHT, tk::K_F9, tk::K_ESC, tk::K_ENTER});
  ASSERT_EQ(seen.size(), 2u);
  test::expect_screen(screens[0], "main_menu_log_on");
  test::expect_screen(screens[1], "main_menu_exit");
  EXPECT_EQ(seen[0].substr(0, 40), " Log On   Run Transfer   Exit Ferrovex  ");
  EXPECT_NE(seen[0].find("\n Log onto host system  "), std::string::npos);
  EXPECT_NE(seen[0].find("\nF1= Help   ESC= Cancel Menu   ENTER= Select Menu Item   Arrow Keys= Hilight Item"),
            std::string::npos);
  EXPECT_NE(seen[1].find("\n Exit Ferrovex and return to DOS  "), std::string::npos);
  EXPECT_EQ(current_status_message(), Msg::STATUS_MENU);
}

TEST_F(MainMenuTest, HelpTopicsOfTheItemsAndTheExitQuestion) {
  std::vector<int> topics;
  tk::bind_hot_key(tk::K_F9, [&] { topics.push_back(tk::help_topic()); });
  run({tk::K_F9, tk::K_RIGHT, tk::K_F9, tk::K_RIGHT, tk::K_F9, tk::K_ESC, tk::K_F9, tk::K_ENTER});
  EXPECT_EQ(topics, (std::vector<int>{0, 1, 2, 2}));
  EXPECT_EQ(tk::help_topic(), tk::NO_HELP);
}

TEST_F(MainMenuTest, ExitQuestionIsTheToolkitsNamingTheProgram) {
  std::string seen;
  tk::bind_hot_key(tk::K_F9, [&] { seen = tk::screen_text(); });
  run({tk::K_ESC, tk::K_F9, tk::K_ENTER});
  EXPECT_NE(seen.find("Do you really want to leave Ferrovex?"), std::string::npos);
}

}  // namespace
}  // namespace fvx
