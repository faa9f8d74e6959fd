// "Run Transfer" from the main bar in a real terminal: tmux runs `emu5250
// run -- ferrovex` in a working directory prepared by `emu5250 init`; the
// test marks two of three specifications with F5, presses ENTER, and finds
// the list file, the run log and the PC files of exactly those two.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "dos/files.h"
#include "specs/spec_file.h"
#include "testing/temp_dir.h"
#include "specs/transfer_spec.h"

namespace fvx {
namespace {

std::string command_output(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return out;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
  pclose(p);
  return out;
}

std::string read_text(const std::string& name) {
  auto bytes = dos::read_whole_file(name);
  return bytes.ok() ? std::string(bytes.value().begin(), bytes.value().end()) : "";
}

// A private tmux server with one 80 x 25 window.
class Terminal {
 public:
  explicit Terminal(std::string dir) : dir_(std::move(dir)), socket_("ferrovex-run-" + std::to_string(getpid())) {}
  ~Terminal() { std::system((tmux("kill-server") + " >/dev/null 2>&1").c_str()); }

  bool start(const std::string& script) {
    std::ofstream(dir_ + "/tmux.conf") << "set -g status off\nset -g escape-time 0\n";
    return std::system(tmux("new-session -d -s main -x 80 -y 25 'sh " + script + "'").c_str()) == 0;
  }
  std::string screen() { return command_output(tmux("capture-pane -p -t main") + " 2>/dev/null"); }
  void send(const std::string& keys) { std::system(tmux("send-keys -t main " + keys).c_str()); }

  // Waits up to 20 seconds for the screen to hold text; the screen last seen.
  bool wait_shown(const std::string& text, std::string& last) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < until) {
      last = screen();
      if (last.find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  std::string tmux(const std::string& args) { return "tmux -L " + socket_ + " -f " + dir_ + "/tmux.conf " + args; }
  std::string dir_;
  std::string socket_;
};

void save(const std::string& name) {
  TransferSpec spec{};
  set_spec_text(spec.system_type, "AS/400");
  reset_spec(spec);
  set_spec_text(spec.name, name);
  set_spec_text(spec.view_name, "CUSTRD");
  set_spec_text(spec.view_type, "Read");
  set_spec_text(spec.direction, "Receive");
  set_spec_text(spec.file_format, "0- Variable Length Fields");
  set_spec_text(spec.pc_file_name, name + ".CSV");
  set_spec_text(spec.user_id, "FVXUSER");
  set_spec_text(spec.password, "FVXPASS");
  set_spec_text(spec.app_user_id, "FVX1");
  set_spec_text(spec.app_password, "PW01");
  ASSERT_TRUE(write_spec_file(spec_file_name(name), spec, {}).ok());
}

TEST(RunTransferTerminal, TwoOfThreeMarkedSpecificationsRun) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  testing::ScopedWorkingDirectory work;
  const std::string dir = work.path().string();
  ASSERT_EQ(std::system((std::string(EMU5250_PROGRAM) + " init " + dir + " >/dev/null").c_str()), 0);
  ASSERT_EQ(std::system((std::string(DEMO_SETUP_PROGRAM) + " " + dir).c_str()), 0);
  for (const auto& f : std::filesystem::directory_iterator(dir)) {
    if (f.path().extension() == ".xfr") std::filesystem::remove(f.path());  // only the three below
  }
  save("ALPHA");
  save("BETA");
  save("GAMMA");
  std::ofstream(dir + "/run.sh") << "cd " << dir << "\nFERROVEX_PCMEM=" << dir << "/pcmem " << EMU5250_PROGRAM
                                 << " run -- " << FERROVEX_PROGRAM << "\necho $? > exit_code.tmp\n"
                                 << "mv exit_code.tmp exit_code\n";
  {
    Terminal term(dir);
    ASSERT_TRUE(term.start(dir + "/run.sh"));
    std::string screen;
    ASSERT_TRUE(term.wait_shown(" Log On   Run Transfer   Exit Ferrovex", screen)) << screen;
    term.send("Right");
    term.send("Enter");
    ASSERT_TRUE(term.wait_shown("Execute File Transfer(s)", screen)) << screen;
    EXPECT_NE(screen.find("F1= Help   ESC= Cancel   F5= Mark/Unmark Item   ENTER= Run Marked Items"),
              std::string::npos)
        << screen;
    term.send("F5");
    term.send("Down");
    term.send("Down");
    term.send("F5");
    ASSERT_TRUE(term.wait_shown("*GAMMA", screen)) << screen;
    EXPECT_NE(screen.find("*ALPHA"), std::string::npos) << screen;
    EXPECT_NE(screen.find(" BETA"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("*BETA"), std::string::npos) << screen;
    term.send("Enter");
    // The list's status line stays through the batch; the main bar's comes
    // back once it is over. (Each result box shows for a second only, too
    // short to be sure a capture sees it on a loaded machine: the run log
    // below says how each transfer ended.)
    ASSERT_TRUE(term.wait_shown("ESC= Cancel Menu", screen)) << screen;
    term.send("Escape");
    ASSERT_TRUE(term.wait_shown("Do you really want to leave Ferrovex?", screen)) << screen;
    term.send("y");
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(dir + "/exit_code") && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  EXPECT_EQ(read_text("exit_code"), "0\n");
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
