// The host layer's messages through the real entry, beside `emu5250`: with
// a "signon.dat" that cannot sign on, the sign-on's message is a box of
// the toolkit at a terminal (it waits for ESC over a whole screen), and
// headless it reaches standard error once while the run log says why the
// specification did not run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/batch_run.h"
#include "e2e/e2e_programs.h"
#include "e2e/spec_writer.h"
#include "e2e/terminal.h"
#include "e2e/text_files.h"
#include "testing/temp_dir.h"

namespace fvx {
namespace {

using test::count_of;
using test::read_text;
using test::write_text;

constexpr int SHOWN_WITHIN = 20;  // seconds for each screen the test waits for
constexpr const char* FORMAT_ERROR = "ERROR: SIGNON.DAT Not in Proper Format";
constexpr const char* TITLE = " Ferrovex File Transfer  V2.00";
constexpr const char* MAIN_BAR = " Log On   Run Transfer   Exit Ferrovex";
constexpr const char* MAIN_BAR_STATUS = "ESC= Cancel Menu";
constexpr const char* CONTINUE = "Press ESC to continue";

// "signon.dat" files that start the program (they name a default system
// type) but hold no block an AS/400 specification can sign on with.
const struct BrokenSignon {
  const char* name;
  const char* text;
} BROKEN_SIGNONS[] = {
    {"OnlyASystem36Block",
     "SYSTEM 36\n\"SIGN ON\"\n\"OFF\"\n01\n02\n05\n37\n07\n37\n09\n37\n11\n37\n13\n37\n"},
    {"TheOneLineAs400", "AS/400\n"},
};

// The screen row that holds `text`, or empty.
std::string row_with(const std::string& screen, const std::string& text) {
  const std::size_t at = screen.find(text);
  if (at == std::string::npos) return "";
  const std::size_t begin = screen.rfind('\n', at);
  const std::size_t end = screen.find('\n', at);
  const std::size_t from = begin == std::string::npos ? 0 : begin + 1;
  return screen.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

// What shows that the message is the toolkit's box over the program's own
// screen: the title line in its place, the text inside a frame, the line
// that asks for ESC.
void expect_box_over_whole_screen(const std::string& screen) {
  EXPECT_EQ(screen.substr(0, std::string(TITLE).size()), TITLE) << screen;
  const std::string row = row_with(screen, FORMAT_ERROR);
  const std::size_t text_at = row.find(FORMAT_ERROR);
  ASSERT_NE(text_at, std::string::npos) << screen;
  // Drawn between the box's sides, not written at the start of a line.
  EXPECT_GT(text_at, 1u) << screen;
  EXPECT_NE(row.find_first_not_of(' ', text_at + std::string(FORMAT_ERROR).size()), std::string::npos)
      << "no right side: " << screen;
  EXPECT_NE(screen.find(CONTINUE), std::string::npos) << screen;
  EXPECT_EQ(count_of(screen, FORMAT_ERROR), 1) << screen;
}

// "Run Transfer" from the main bar with one AS/400 specification marked,
// beside a System/36 host: the menu finds the System/36 sign-on screen that
// "signon.dat" describes, the runner's sign-on finds no AS/400 block, and
// its box waits at the terminal until ESC; then the run ends and the main
// bar comes back.
TEST(HostMessagesAtATerminal, ABrokenSignonDatIsABoxThatWaitsForEscape) {
  if (!test::tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  test::ScopedWorkingDirectory work("ferrovex-signon-box");
  const std::string dir = work.path().string();
  ASSERT_EQ(test::prepare_working_directory(dir), "");
  for (const auto& f : std::filesystem::directory_iterator(dir)) {
    if (f.path().extension() == ".xfr") std::filesystem::remove(f.path());  // only the one below
  }
  ASSERT_TRUE(test::save_spec("ONLY"));
  ASSERT_TRUE(write_text(dir + "/signon.dat", BROKEN_SIGNONS[0].text));
  std::string code;
  {
    test::Terminal term(dir, "signon-box");
    ASSERT_TRUE(
        term.start(test::emulator_run_command(dir, "", {.emulator_options = "--system 36", .trace = false})));
    std::string screen;
    ASSERT_TRUE(term.wait_shown(MAIN_BAR, SHOWN_WITHIN, &screen)) << screen;
    term.send("Right");
    term.send("Enter");
    ASSERT_TRUE(term.wait_shown("Execute File Transfer(s)", SHOWN_WITHIN, &screen)) << screen;
    term.send("F5");
    ASSERT_TRUE(term.wait_shown("*ONLY", SHOWN_WITHIN, &screen)) << screen;
    term.send("Enter");
    ASSERT_TRUE(term.wait_shown(CONTINUE, SHOWN_WITHIN, &screen)) << screen;
    expect_box_over_whole_screen(screen);
    // The box holds the run inside the sign-on: the runner has logged that
    // it signs on, and not yet how that ended.
    const std::string so_far = read_text(dir + "/ferrovex.log");
    EXPECT_TRUE(so_far.ends_with("Logging Onto Host\r\n")) << so_far;

    term.send("Escape");
    ASSERT_TRUE(term.wait_gone(CONTINUE, SHOWN_WITHIN, &screen)) << screen;
    ASSERT_TRUE(term.wait_shown(MAIN_BAR_STATUS, SHOWN_WITHIN, &screen)) << screen;
    EXPECT_EQ(screen.substr(0, std::string(TITLE).size()), TITLE) << screen;
    EXPECT_EQ(screen.find(FORMAT_ERROR), std::string::npos) << "left behind: " << screen;
    term.send("Escape");
    ASSERT_TRUE(term.wait_shown("Do you really want to leave Ferrovex?", SHOWN_WITHIN, &screen)) << screen;
    term.send("y");
    code = term.exit_code(30);
  }
  EXPECT_EQ(code, "0\n");
  const std::string log = test::without_cr(read_text(dir + "/ferrovex.log"));
  EXPECT_NE(log.find("\nRunning Transfer Specification ONLY.xfr\n\n"
                     "Logging Onto Host\nError -1 Logging Onto Host\n"),
            std::string::npos)
      << log;
}

class HostMessagesHeadless : public testing::TestWithParam<BrokenSignon> {};

// `ferrovex /B` without a terminal: the box text once on standard error
// (one message for the first available session, not one per session), and
// the run log's line for the failed sign-on.
TEST_P(HostMessagesHeadless, ABrokenSignonDatIsShownOnceOnStandardErrorAndLogged) {
  test::BatchRun run;
  ASSERT_TRUE(run.ready());
  run.save("ONLY");
  ASSERT_TRUE(write_text(run.directory() + "/signon.dat", GetParam().text));
  const test::RunResult result = run.run_list("ONLY\r\n", {.trace = false});
  EXPECT_EQ(result.exit_code, 0) << result.error_output;
  EXPECT_EQ(count_of(result.error_output, FORMAT_ERROR), 1) << result.error_output;
  EXPECT_NE(result.log.find("\nRunning Transfer Specification ONLY.xfr\n\n"
                            "Logging Onto Host\nError -1 Logging Onto Host\n\nDone With File Transfers\n"),
            std::string::npos)
      << result.log;
}

INSTANTIATE_TEST_SUITE_P(BrokenSignons, HostMessagesHeadless, testing::ValuesIn(BROKEN_SIGNONS),
                         [](const testing::TestParamInfo<BrokenSignon>& p) { return p.param.name; });

}  // namespace
}  // namespace fvx
