// The whole program in a real terminal: tmux runs `ferrovex` beside a PC
// memory image made here with one display session, and the test reads the
// screen the way a person sees it (capture-pane) while it types (send-keys).
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "dos/files.h"
#include "dos/pc_memory_image.h"
#include "testing/fake_emulator.h"

namespace fvx {
namespace {

std::string run_output(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return out;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
  pclose(p);
  return out;
}

class TerminalSession {
 public:
  explicit TerminalSession(std::string dir)
      : dir_(std::move(dir)), socket_("ferrovex-test-" + std::to_string(getpid())) {}
  ~TerminalSession() { std::system(tmux("kill-server") .append(" >/dev/null 2>&1").c_str()); }

  bool start(const std::string& script) {
    std::ofstream(dir_ + "/tmux.conf") << "set -g status off\nset -g escape-time 0\n";
    return std::system(tmux("new-session -d -s main -x 80 -y 25 'sh " + script + "'").c_str()) == 0;
  }
  std::string screen() { return run_output(tmux("capture-pane -p -t main") + " 2>/dev/null"); }
  void send(const std::string& keys) { std::system(tmux("send-keys -t main " + keys).c_str()); }

  // Polls the screen until `ok` holds or ten seconds have gone by.
  bool wait_for(const std::function<bool(const std::string&)>& ok, std::string* last = nullptr) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string s;
    while (std::chrono::steady_clock::now() < until) {
      s = screen();
      if (ok(s)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (last != nullptr) *last = s;
    return false;
  }
  bool wait_shown(const std::string& text, std::string* last) {
    return wait_for([&](const std::string& s) { return s.find(text) != std::string::npos; }, last);
  }
  bool wait_gone(const std::string& text, std::string* last) {
    return wait_for([&](const std::string& s) { return s.find(text) == std::string::npos; }, last);
  }

 private:
  std::string tmux(const std::string& args) {
    return "tmux -L " + socket_ + " -f " + dir_ + "/tmux.conf " + args;
  }
  std::string dir_;
  std::string socket_;
};

TEST(MainScreenTerminal, FrameMainBarHelpAndExit) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  const std::string program = FERROVEX_PROGRAM;
  ASSERT_EQ(access(program.c_str(), X_OK), 0) << program;

  char pattern[] = "/tmp/ferrovex-terminal-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;

  // The emulator's side of PC memory: one display session's blocks.
  auto image = dos::PcMemoryImage::create(dir + "/pcmem");
  ASSERT_TRUE(image.ok()) << image.error().message;
  testing::FakeEmulator emu({true});
  std::copy(emu.image().begin(), emu.image().end(), image.value().memory().bytes().begin());

  // Start-up files of the working directory, so that the start-up
  // configuration has nothing to ask.
  std::ofstream(dir + "/signon.dat") << "AS/400\n";
  std::ofstream(dir + "/scancode.tbl", std::ios::binary) << std::string(256, '\x0F');
  std::ofstream(dir + "/run.sh") << "cd " << dir << "\nFERROVEX_PCMEM=" << dir << "/pcmem " << program
                                 << "\necho $? > " << dir << "/exit_code.tmp\nmv " << dir << "/exit_code.tmp "
                                 << dir << "/exit_code\n";

  {
    TerminalSession term(dir);
    ASSERT_TRUE(term.start(dir + "/run.sh"));
    std::string last;
    ASSERT_TRUE(term.wait_shown(" Log On   Run Transfer   Exit Ferrovex", &last)) << last;
    const std::string first = term.screen();
    EXPECT_EQ(first.substr(0, 30), " Ferrovex File Transfer  V2.00");
    EXPECT_NE(first.find("Log onto host system"), std::string::npos) << first;
    EXPECT_NE(first.find("F1= Help   ESC= Cancel Menu"), std::string::npos) << first;

    term.send("F1");
    ASSERT_TRUE(term.wait_shown("signs a display session of the emulator on to the host", &last)) << last;
    term.send("Escape");
    ASSERT_TRUE(term.wait_gone("signs a display session", &last)) << last;

    term.send("Escape");
    ASSERT_TRUE(term.wait_shown("Do you really want to leave Ferrovex?", &last)) << last;
    term.send("y");

    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (access((dir + "/exit_code").c_str(), F_OK) != 0 && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  std::ifstream code_file(dir + "/exit_code");
  std::string code;
  std::getline(code_file, code);
  EXPECT_EQ(code, "0");
  std::system(("rm -rf " + dir).c_str());
}

// Screen text without its first row, whose clock may move between two looks.
std::string below_title_line(const std::string& screen) { return screen.substr(screen.find('\n') + 1); }

// F9, F10 and F8 leave the program's screen for their command, which starts
// on an empty terminal (not on what the shell showed before the program),
// and put the screen back exactly; the pagers' output stays until a key.
TEST(MainScreenTerminal, HotKeysLeaveTheScreenAndPutItBack) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  const std::string program = FERROVEX_PROGRAM;
  char pattern[] = "/tmp/ferrovex-terminal-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;

  auto image = dos::PcMemoryImage::create(dir + "/pcmem");
  ASSERT_TRUE(image.ok()) << image.error().message;
  testing::FakeEmulator emu({true});
  std::copy(emu.image().begin(), emu.image().end(), image.value().memory().bytes().begin());
  std::ofstream(dir + "/signon.dat") << "AS/400\n";
  std::ofstream(dir + "/scancode.tbl", std::ios::binary) << std::string(256, '\x0F');
  std::ofstream(dir + "/errors.txt") << "an error line\n";  // no ferrovex.log: F10 has nothing to page
  std::ofstream(dir + "/shell.sh") << "#!/bin/sh\necho shell ran > " << dir << "/shell.txt\n";
  std::system(("chmod 700 " + dir + "/shell.sh").c_str());
  std::ofstream(dir + "/run.sh") << "echo left behind by the shell\ncd " << dir << "\nPAGER=cat SHELL=" << dir
                                 << "/shell.sh FERROVEX_PCMEM=" << dir << "/pcmem " << program << "\necho $? > "
                                 << dir << "/exit_code.tmp\nmv " << dir << "/exit_code.tmp " << dir
                                 << "/exit_code\n";
  const std::string bar = " Log On   Run Transfer   Exit Ferrovex";
  {
    TerminalSession term(dir);
    ASSERT_TRUE(term.start(dir + "/run.sh"));
    std::string last;
    ASSERT_TRUE(term.wait_shown(bar, &last)) << last;
    const std::string before = below_title_line(term.screen());

    term.send("F9");
    ASSERT_TRUE(term.wait_shown("an error line", &last)) << last;
    last = term.screen();
    EXPECT_EQ(last.find("left behind by the shell"), std::string::npos) << last;
    EXPECT_EQ(last.find(bar), std::string::npos) << last;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_NE(term.screen().find("an error line"), std::string::npos) << "the pager's page waits for a key";
    term.send("x");
    ASSERT_TRUE(term.wait_shown(bar, &last)) << last;
    EXPECT_EQ(below_title_line(term.screen()), before);

    term.send("F10");
    ASSERT_TRUE(term.wait_shown("ferrovex.log", &last)) << last;  // what went wrong, not an empty screen
    last = term.screen();
    EXPECT_EQ(last.find(bar), std::string::npos) << last;
    term.send("x");
    ASSERT_TRUE(term.wait_shown(bar, &last)) << last;
    EXPECT_EQ(below_title_line(term.screen()), before);

    term.send("F8");
    ASSERT_TRUE(term.wait_for([&](const std::string&) { return access((dir + "/shell.txt").c_str(), F_OK) == 0; }));
    ASSERT_TRUE(term.wait_shown(bar, &last)) << "back without a key: " << last;
    EXPECT_EQ(below_title_line(term.screen()), before);

    term.send("Escape");
    ASSERT_TRUE(term.wait_shown("Do you really want to leave Ferrovex?", &last)) << last;
    term.send("y");
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (access((dir + "/exit_code").c_str(), F_OK) != 0 && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  std::ifstream code_file(dir + "/exit_code");
  std::string code;
  std::getline(code_file, code);
  EXPECT_EQ(code, "0");
  std::system(("rm -rf " + dir).c_str());
}

TEST(MainScreenTerminal, UnknownTerminalEndsWithTheToolkitsOwnMessage) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  char pattern[] = "/tmp/ferrovex-terminal-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  std::ofstream(dir + "/run.sh") << "TERM=no-such-terminal " << FERROVEX_PROGRAM << " 2> " << dir
                                 << "/err\necho $? > " << dir << "/exit_code.tmp\nmv " << dir
                                 << "/exit_code.tmp " << dir << "/exit_code\n";
  {
    TerminalSession term(dir);
    ASSERT_TRUE(term.start(dir + "/run.sh"));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (access((dir + "/exit_code").c_str(), F_OK) != 0 && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  std::ifstream code_file(dir + "/exit_code");
  std::string code;
  std::getline(code_file, code);
  EXPECT_EQ(code, "1");
  std::ifstream err_file(dir + "/err");
  std::string err;
  std::getline(err_file, err);
  EXPECT_NE(err.find("the window toolkit cannot start"), std::string::npos) << err;
  EXPECT_NE(err.find("no-such-terminal"), std::string::npos) << err;
  std::system(("rm -rf " + dir).c_str());
}

}  // namespace
}  // namespace fvx
