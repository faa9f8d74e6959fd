// Escape during a batch download and upload, with the terminal back end:
// tmux runs `emu5250 run -- ferrovex /BLIST` in a private working
// directory; once the progress box counts records the test presses Escape.
// The transfer ends with 5000 at the next block boundary: a download keeps
// the whole blocks before it, an upload sends no block it had not sent and
// no end of data.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "faults/fault_run.h"

namespace fvx::faults {
namespace {

constexpr std::int64_t RECORDS = 3000;
// Benchmark records take 47 bytes of a block: 35 fill a packed block.
constexpr long RECORDS_PER_BLOCK = 35;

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

// A private tmux server with one 80 x 25 window running a script.
class Terminal {
 public:
  explicit Terminal(std::string dir) : dir_(std::move(dir)), socket_("ferrovex-esc-" + std::to_string(getpid())) {}
  ~Terminal() { std::system((tmux("kill-server") + " >/dev/null 2>&1").c_str()); }
  bool start(const std::string& script) {
    std::ofstream(dir_ + "/tmux.conf") << "set -g status off\nset -g escape-time 0\n";
    return std::system(tmux("new-session -d -s main -x 80 -y 25 'sh " + script + "'").c_str()) == 0;
  }
  std::string screen() { return command_output(tmux("capture-pane -p -t main") + " 2>/dev/null"); }
  void send(const std::string& keys) { std::system(tmux("send-keys -t main " + keys).c_str()); }
  bool wait_shown(const std::string& text, int seconds, std::string& last) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < until) {
      last = screen();
      if (last.find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

 private:
  std::string tmux(const std::string& args) { return "tmux -L " + socket_ + " -f " + dir_ + "/tmux.conf " + args; }
  std::string dir_;
  std::string socket_;
};

long stored_uploads(const std::string& dir) {
  const std::string out = command_output("sqlite3 " + dir + "/host.db \"SELECT count(*) FROM member_records "
                                         "WHERE member = 'BIGNEW'\" 2>/dev/null");
  return out.empty() ? -1 : std::atol(out.c_str());
}

class EscapeInTerminal : public ::testing::TestWithParam<bool> {};

TEST_P(EscapeInTerminal, EndsTheTransferWith5000AtTheNextBlock) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  const bool upload_run = GetParam();
  FaultRun run(RECORDS);
  if (upload_run) {
    run.save("FETCH", download("BIGRD", "0- Variable Length Fields", "BIG.CSV"));
    ASSERT_EQ(run.run_list("FETCH\r\n").exit_code, 0);
    run.save("BIG", upload("BIGEN", "0- Variable Length Fields", "BIG.CSV"));
  } else {
    run.save("BIG", download("BIGRD", "0- Variable Length Fields", "BIG.CSV"));
  }
  write_text("jobs.lst", "BIG\r\n");
  const std::string dir = run.directory();
  std::ofstream(dir + "/run.sh") << "(" << run.command("jobs.lst", "--latency 20") << ")\necho $? > exit_code.tmp\n"
                                 << "mv exit_code.tmp exit_code\n";
  Terminal term(dir);
  ASSERT_TRUE(term.start(dir + "/run.sh"));
  std::string screen;
  const char* counting = upload_run ? "Records Sent To Host" : "Records Received From Host";
  ASSERT_TRUE(term.wait_shown(counting, 60, screen)) << screen;
  term.send("Escape");
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!std::filesystem::exists(dir + "/exit_code") && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_EQ(read_text(dir + "/exit_code"), "0\n") << term.screen();
  const std::string log = without_cr(read_text(dir + "/ferrovex.log"));
  long records = -1;
  const std::size_t failed = log.find("Error 5000 Occurred During Transfer for BIG.xfr\n");
  ASSERT_NE(failed, std::string::npos) << log;
  ASSERT_EQ(std::sscanf(log.c_str() + failed, "Error 5000 Occurred During Transfer for BIG.xfr\n%ld Records", &records), 1);
  EXPECT_GT(records, 0);
  EXPECT_LT(records, RECORDS);
  if (upload_run) {
    // Whole blocks were stored, and none the program had not sent.
    const long stored = stored_uploads(dir);
    if (stored >= 0) {
      EXPECT_EQ(stored % RECORDS_PER_BLOCK, 0) << stored;
      EXPECT_LE(stored, records);
    }
  } else {
    // The file holds the whole blocks received before Escape was seen.
    const long lines = count_of(read_text(dir + "/BIG.CSV"), "\r\n");
    EXPECT_EQ(lines, records);
    EXPECT_EQ(lines % RECORDS_PER_BLOCK, 0) << lines;
  }
}

INSTANTIATE_TEST_SUITE_P(DownloadAndUpload, EscapeInTerminal, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Upload" : "Download"; });

}  // namespace
}  // namespace fvx::faults
