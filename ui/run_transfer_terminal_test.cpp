// "Run Transfer" from the main bar in a real terminal: tmux runs `emu5250
// run -- ferrovex` in a working directory prepared by `emu5250 init`; the
// test marks two of three specifications with F5, presses ENTER, and finds
// the list file, the run log and the PC files of exactly those two.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/e2e_programs.h"
#include "e2e/spec_writer.h"
#include "e2e/terminal.h"
#include "e2e/text_files.h"
#include "testing/temp_dir.h"

namespace fvx {
namespace {

using test::read_text;
using test::save_spec;

constexpr int SHOWN_WITHIN = 20;  // seconds for each screen the test waits for

TEST(RunTransferTerminal, TwoOfThreeMarkedSpecificationsRun) {
  if (!test::tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  test::ScopedWorkingDirectory work;
  const std::string dir = work.path().string();
  ASSERT_EQ(test::prepare_working_directory(dir), "");
  for (const auto& f : std::filesystem::directory_iterator(dir)) {
    if (f.path().extension() == ".xfr") std::filesystem::remove(f.path());  // only the three below
  }
  ASSERT_TRUE(save_spec("ALPHA"));
  ASSERT_TRUE(save_spec("BETA"));
  ASSERT_TRUE(save_spec("GAMMA"));
  std::string code;
  {
    test::Terminal term(dir, "run");
    ASSERT_TRUE(term.start(test::emulator_run_command(dir, "", {.trace = false})));
    std::string screen;
    ASSERT_TRUE(term.wait_shown(" Log On   Run Transfer   Exit Ferrovex", SHOWN_WITHIN, &screen)) << screen;
    term.send("Right");
    term.send("Enter");
    ASSERT_TRUE(term.wait_shown("Execute File Transfer(s)", SHOWN_WITHIN, &screen)) << screen;
    EXPECT_NE(screen.find("F1= Help   ESC= Cancel   F5= Mark/Unmark Item   ENTER= Run Marked Items"),
              std::string::npos)
        << screen;
    term.send("F5");
    term.send("Down");
    term.send("Down");
    term.send("F5");
    ASSERT_TRUE(term.wait_shown("*GAMMA", SHOWN_WITHIN, &screen)) << screen;
    EXPECT_NE(screen.find("*ALPHA"), std::string::npos) << screen;
    EXPECT_NE(screen.find(" BETA"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("*BETA"), std::string::npos) << screen;
    term.send("Enter");
    // The list's status line stays through the batch; the main bar's comes
    // back once it is over. (Each result box shows for a second only, too
    // short to be sure a capture sees it on a loaded machine: the run log
    // below says how each transfer ended.)
    ASSERT_TRUE(term.wait_shown("ESC= Cancel Menu", SHOWN_WITHIN, &screen)) << screen;
    term.send("Escape");
    ASSERT_TRUE(term.wait_shown("Do you really want to leave Ferrovex?", SHOWN_WITHIN, &screen)) << screen;
    term.send("y");
    code = term.exit_code(30);
  }
  EXPECT_EQ(code, "0\n");
  EXPECT_EQ(read_text("ferrovex.trn"), "ALPHA\r\nGAMMA\r\n");
  const std::string log = read_text("ferrovex.log");
  EXPECT_NE(log.find("Transfer Specification ALPHA.xfr Successfully Completed\r\n8 Records"), std::string::npos)
      << log;
  EXPECT_NE(log.find("Transfer Specification GAMMA.xfr Successfully Completed\r\n8 Records"), std::string::npos)
      << log;
  EXPECT_EQ(log.find("BETA"), std::string::npos) << log;
  EXPECT_TRUE(std::filesystem::exists("ALPHA.CSV"));
  EXPECT_TRUE(std::filesystem::exists("GAMMA.CSV"));
  EXPECT_FALSE(std::filesystem::exists("BETA.CSV"));
}

}  // namespace
}  // namespace fvx
