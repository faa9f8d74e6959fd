// The whole program in a real terminal: tmux runs `ferrovex` beside a PC
// memory image made here with one display session, and the test reads the
// screen the way a person sees it (capture-pane) while it types (send-keys):
// the hot keys, and a terminal the toolkit does not know. (The frame, the
// main bar, its help and the exit are on the road of the suite of the
// screens, e2e_screens/.)
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "dos/pc_memory_image.h"
#include "e2e/e2e_programs.h"
#include "e2e/shell.h"
#include "e2e/terminal.h"
#include "e2e/text_files.h"
#include "testing/fake_emulator.h"
#include "testing/temp_dir.h"

namespace fvx {
namespace {

using test::shell_quoted;
using test::Terminal;
using test::write_text;

constexpr int SHOWN_WITHIN = 10;  // seconds for each screen (and the exit) the test waits for

// The emulator's side of PC memory at DIR/pcmem, held while the result
// lives: one display session's blocks.
dos::Result<dos::PcMemoryImage> one_display_session(const std::string& dir) {
  auto image = dos::PcMemoryImage::create(dir + "/pcmem");
  if (image.ok()) {
    test::FakeEmulator emu({true});
    std::copy(emu.image().begin(), emu.image().end(), image.value().memory().bytes().begin());
  }
  return image;
}

// Start-up files of the working directory, so that the start-up
// configuration has nothing to ask.
bool write_start_up_files(const std::string& dir) {
  return write_text(dir + "/signon.dat", "AS/400\n") &&
         write_text(dir + "/scancode.tbl", std::string(256, '\x0F'));
}

// ferrovex with FERROVEX_PCMEM at DIR/pcmem, started in DIR.
std::string program_in(const std::string& dir, const std::string& environment = "") {
  return "cd " + shell_quoted(dir) + "\n" + environment + "FERROVEX_PCMEM=" + shell_quoted(dir + "/pcmem") +
         " " + shell_quoted(test::programs().ferrovex);
}

// F1 on a box that has no help topic of its own (the log-on exit list's
// refusal) shows the help of the list under it.
TEST(MainScreenTerminal, F1OnABoxWithoutATopicShowsTheHelpOfTheScreenUnderIt) {
  if (!test::tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  test::ScopedWorkingDirectory work("ferrovex-terminal");
  const std::string dir = work.path().string();
  auto image = one_display_session(dir);
  ASSERT_TRUE(image.ok()) << image.error().message;
  ASSERT_TRUE(write_start_up_files(dir));
  std::string code;
  {
    Terminal term(dir, "test");
    ASSERT_TRUE(term.start(program_in(dir)));
    std::string last;
    ASSERT_TRUE(term.wait_shown(" Log On   Run Transfer   Exit Ferrovex", SHOWN_WITHIN, &last)) << last;
    // "Log On", the empty form, its exit list, "Log On" without a Ferrovex ID.
    term.send("Enter");
    ASSERT_TRUE(term.wait_shown("Ferrovex Password:", SHOWN_WITHIN, &last)) << last;
    term.send("Escape");
    ASSERT_TRUE(term.wait_shown("Save As Defaults", SHOWN_WITHIN, &last)) << last;
    term.send("Enter");
    ASSERT_TRUE(term.wait_shown("Ferrovex ID and Password MUST be specified.", SHOWN_WITHIN, &last)) << last;
    term.send("F1");
    ASSERT_TRUE(term.wait_shown("need both; fill them in on the form first", SHOWN_WITHIN, &last)) << last;
    EXPECT_EQ(last.find("no help text"), std::string::npos) << last;
    term.send("Escape");
    ASSERT_TRUE(term.wait_gone("need both; fill them in", SHOWN_WITHIN, &last)) << last;
    EXPECT_NE(last.find("Ferrovex ID and Password MUST be specified."), std::string::npos) << "the box again: " << last;
    // The box, the form (its exit list's "Exit"), the main bar.
    term.send("Escape");
    ASSERT_TRUE(term.wait_gone("MUST be specified", SHOWN_WITHIN, &last)) << last;
    term.send("Escape");
    ASSERT_TRUE(term.wait_shown("Save As Defaults", SHOWN_WITHIN, &last)) << last;
    term.send("Down");
    term.send("Down");
    term.send("Enter");
    ASSERT_TRUE(term.wait_gone("Ferrovex Password:", SHOWN_WITHIN, &last)) << last;
    term.send("Escape");
    ASSERT_TRUE(term.wait_shown("Do you really want to leave Ferrovex?", SHOWN_WITHIN, &last)) << last;
    term.send("y");
    code = term.exit_code(SHOWN_WITHIN);
  }
  EXPECT_EQ(code, "0\n");
}

// Screen text without its first row, whose clock may move between two looks.
std::string below_title_line(const std::string& screen) { return screen.substr(screen.find('\n') + 1); }

// F9, F10 and F8 leave the program's screen for their command, which starts
// on an empty terminal (not on what the shell showed before the program),
// and put the screen back exactly; the pagers' output, or the line that
// says why there is none, stays under a line that asks for a key.
TEST(MainScreenTerminal, HotKeysLeaveTheScreenAndPutItBack) {
  if (!test::tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  test::ScopedWorkingDirectory work("ferrovex-terminal");
  const std::string dir = work.path().string();
  auto image = one_display_session(dir);
  ASSERT_TRUE(image.ok()) << image.error().message;
  ASSERT_TRUE(write_start_up_files(dir));
  // No errors.txt: F9 has nothing to page.
  ASSERT_TRUE(write_text(dir + "/ferrovex.log", "a log line\n"));
  ASSERT_TRUE(write_text(dir + "/shell.sh",
                         "#!/bin/sh\necho shell ran > " + shell_quoted(dir + "/shell.txt") + "\n"));
  ASSERT_EQ(chmod((dir + "/shell.sh").c_str(), 0700), 0);
  const std::string bar = " Log On   Run Transfer   Exit Ferrovex";
  std::string code;
  {
    Terminal term(dir, "test");
    ASSERT_TRUE(term.start("echo left behind by the shell\n" +
                           program_in(dir, "PAGER=cat SHELL=" + shell_quoted(dir + "/shell.sh") + " ")));
    std::string last;
    ASSERT_TRUE(term.wait_shown(bar, SHOWN_WITHIN, &last)) << last;
    const std::string before = below_title_line(term.screen());

    const std::string prompt = "Press any key to return to Ferrovex";
    term.send("F10");
    ASSERT_TRUE(term.wait_shown(prompt, SHOWN_WITHIN, &last)) << last;
    last = term.screen();
    EXPECT_NE(last.find("a log line"), std::string::npos) << last;
    EXPECT_EQ(last.find("left behind by the shell"), std::string::npos) << last;
    EXPECT_EQ(last.find(bar), std::string::npos) << last;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_NE(term.screen().find("a log line"), std::string::npos) << "the pager's page waits for a key";
    term.send("x");
    ASSERT_TRUE(term.wait_shown(bar, SHOWN_WITHIN, &last)) << last;
    EXPECT_EQ(below_title_line(term.screen()), before);

    term.send("F9");
    // What went wrong and what to do, not an empty screen.
    ASSERT_TRUE(term.wait_shown(prompt, SHOWN_WITHIN, &last)) << last;
    last = term.screen();
    EXPECT_NE(last.find("errors.txt: No such file or directory"), std::string::npos) << last;
    EXPECT_EQ(last.find(bar), std::string::npos) << last;
    term.send("x");
    ASSERT_TRUE(term.wait_shown(bar, SHOWN_WITHIN, &last)) << last;
    EXPECT_EQ(below_title_line(term.screen()), before);

    term.send("F8");
    ASSERT_TRUE(term.wait_for(
        [&](const std::string&) { return access((dir + "/shell.txt").c_str(), F_OK) == 0; }, SHOWN_WITHIN));
    ASSERT_TRUE(term.wait_shown(bar, SHOWN_WITHIN, &last)) << "back without a key: " << last;
    EXPECT_EQ(below_title_line(term.screen()), before);

    term.send("Escape");
    ASSERT_TRUE(term.wait_shown("Do you really want to leave Ferrovex?", SHOWN_WITHIN, &last)) << last;
    term.send("y");
    code = term.exit_code(SHOWN_WITHIN);
  }
  EXPECT_EQ(code, "0\n");
}

TEST(MainScreenTerminal, UnknownTerminalEndsWithTheToolkitsOwnMessage) {
  if (!test::tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  test::ScopedWorkingDirectory work("ferrovex-terminal");
  const std::string dir = work.path().string();
  std::string code;
  {
    Terminal term(dir, "test");
    ASSERT_TRUE(term.start("TERM=no-such-terminal " + shell_quoted(test::programs().ferrovex) + " 2> " +
                           shell_quoted(dir + "/err")));
    code = term.exit_code(SHOWN_WITHIN);
  }
  EXPECT_EQ(code, "1\n");
  const std::string err = test::read_text(dir + "/err");
  const std::string first_line = err.substr(0, err.find('\n'));
  EXPECT_NE(first_line.find("the window toolkit cannot start"), std::string::npos) << err;
  EXPECT_NE(first_line.find("no-such-terminal"), std::string::npos) << err;
}

}  // namespace
}  // namespace fvx
