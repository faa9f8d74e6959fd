// Termination signals during a batch transfer through `emu5250 run`: sent
// to ferrovex itself, to the emulator, which passes them on, or to both as
// a terminal sends them to its foreground group. The first
// one ends the transfer as Escape does, with 5000 at the next block
// boundary: a download keeps whole blocks and gets its trailer, an upload
// sends no block it had not sent, the run log is complete, the host
// application is stopped and the session signed off; then the program ends
// by that signal. A second one, a second or more later, ends the program at
// once with the terminal put back the way it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

#include "e2e/batch_run.h"
#include "e2e/shell.h"
#include "e2e/terminal.h"
#include "e2e/text_files.h"
#include "e2e/whole_files.h"

namespace fvx::faults {
namespace {

using namespace fvx::test;

constexpr std::int64_t RECORDS = 3000;
// Benchmark records take 47 bytes of a block: 35 fill a packed block.
constexpr long RECORDS_PER_BLOCK = 35;

// Whom the test signals: the group gets the signal twice over, from the
// test and from the emulator.
enum class Target { Program, Emulator, Group };

struct SignalCase {
  const char* name;
  int signal;
  Target target;
  bool upload;
};

const SignalCase CASES[] = {
    {"InterruptToTheEmulatorDuringADownload", SIGINT, Target::Emulator, false},
    {"TerminateToTheProgramDuringADownload", SIGTERM, Target::Program, false},
    {"HangUpToTheProgramDuringADownload", SIGHUP, Target::Program, false},
    {"InterruptToTheProgramDuringAnUpload", SIGINT, Target::Program, true},
    {"TerminateToTheEmulatorDuringAnUpload", SIGTERM, Target::Emulator, true},
    {"HangUpToTheEmulatorDuringAnUpload", SIGHUP, Target::Emulator, true},
    {"InterruptToTheGroupDuringADownload", SIGINT, Target::Group, false},
    {"HangUpToTheGroupDuringAnUpload", SIGHUP, Target::Group, true},
};

pid_t signalled(Target target, pid_t program, pid_t emulator) {
  switch (target) {
    case Target::Program: return program;
    case Target::Emulator: return emulator;
    case Target::Group: return -emulator;  // the run's own process group
  }
  return 0;
}

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

long stored_uploads(const std::string& dir) {
  const std::string out = command_output("sqlite3 " + shell_quoted(dir + "/host.db") +
                                         " \"SELECT count(*) FROM member_records WHERE member = 'BIGNEW'\" 2>/dev/null");
  return out.empty() ? -1 : std::atol(out.c_str());
}

// Waits until `done` holds, up to `seconds`.
bool wait_until(const std::function<bool()>& done, int seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

class SignalDuringTransfer : public testing::TestWithParam<SignalCase> {};

TEST_P(SignalDuringTransfer, EndsItAsEscapeDoesAndThenTheProgram) {
  const SignalCase& c = GetParam();
  BatchRun run({.records = RECORDS});
  if (c.upload) {
    run.save("FETCH", download("BIGRD", "0- Variable Length Fields", "BIG.CSV"));
    ASSERT_EQ(run.run_list("FETCH\r\n").exit_code, 0);
    run.save("BIG", upload("BIGEN", "0- Variable Length Fields", "BIG.CSV"));
  } else {
    run.save("BIG", download("BIGRD", "2- Data Interchange (DIF)", "BIG.DIF"));
  }
  // A second specification that the signal keeps from starting.
  run.save("NEXT", download("CUSTRD", "0- Variable Length Fields", "NEXT.CSV"));
  ASSERT_TRUE(write_text("jobs.lst", "BIG\r\nNEXT\r\n"));
  BatchRun::Background background(run, "jobs.lst", "--latency 20");
  const pid_t program = background.program();
  ASSERT_GT(program, 0);
  // The transfer is under way: blocks in the file, or stored on the host.
  const bool under_way = c.upload ? wait_until([&] { return stored_uploads(run.directory()) > 0; }, 60)
                                  : wait_until(
                                        [&] {
                                          return std::filesystem::exists("BIG.DIF") &&
                                                 std::filesystem::file_size("BIG.DIF") > 4000;
                                        },
                                        60);
  ASSERT_TRUE(under_way) << background.log();
  ASSERT_EQ(kill(signalled(c.target, program, background.emulator()), c.signal), 0);

  EXPECT_EQ(background.wait_for_exit(60), 128 + c.signal) << "the program ends by the signal";
  const std::string log = background.log();
  const std::size_t failed = log.find("Error 5000 Occurred During Transfer for BIG.xfr\n");
  ASSERT_NE(failed, std::string::npos) << log;
  long records = -1;
  ASSERT_EQ(std::sscanf(log.c_str() + failed, "Error 5000 Occurred During Transfer for BIG.xfr\n%ld Records", &records),
            1);
  EXPECT_GT(records, 0);
  EXPECT_LT(records, RECORDS);
  EXPECT_EQ(log.find("NEXT.xfr"), std::string::npos) << "no other specification starts\n" << log;
  EXPECT_NE(log.find("\nDone With File Transfers\n"), std::string::npos) << log;
  // Messages 204 and 205 carry the result code: "Error 2017 Logging Off Host".
  EXPECT_EQ(log.find(" Terminating Host Ferrovex\n"), std::string::npos) << "the host application was stopped\n" << log;
  EXPECT_EQ(log.find(" Logging Off Host\n"), std::string::npos) << "the session was signed off\n" << log;
  EXPECT_NE(log.find("< Strike Any Key to Return to Ferrovex ... >\n"), std::string::npos) << log;
  const std::string trace = run.trace();
  EXPECT_EQ(count_of(trace, "===> SIGNOFF"), 1) << "signed off once, at the end";

  if (c.upload) {
    // Whole blocks were stored, and none the program had not sent.
    const long stored = stored_uploads(run.directory());
    EXPECT_GT(stored, 0);
    EXPECT_EQ(stored % RECORDS_PER_BLOCK, 0) << stored;
    EXPECT_LE(stored, records);
  } else {
    // The file is closed whole, with the blocks received before the signal.
    const int tuples = whole_dif_tuples(read_text("BIG.DIF"));
    EXPECT_EQ(tuples, records);
    EXPECT_EQ(tuples % RECORDS_PER_BLOCK, 0) << tuples;
  }
}

INSTANTIATE_TEST_SUITE_P(Batch, SignalDuringTransfer, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<SignalCase>& p) { return p.param.name; });

// A host that stops answering: the first signal's Escape waits with the
// transfer for the answer (that wait does not look at the keyboard); the
// second ends the program at once, and the terminal is as it was before.
TEST(SecondSignal, EndsTheProgramAtOnceWithTheTerminalPutBack) {
  if (!tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  BatchRun run({.records = 400});
  run.save("BIG", download("BIGRD", "2- Data Interchange (DIF)", "BIG.DIF"));
  ASSERT_TRUE(write_text("jobs.lst", "BIG\r\n"));
  const std::string dir = run.directory();
  RunOptions options;
  options.emulator_options = "--no-answer 0xF0:3";
  options.wrapper = "sh -c 'echo $$ > ferrovex.pid; exec \"$@\"' program";
  Terminal term(dir, "signal");
  // The terminal's modes before and after, as stty reports them.
  ASSERT_TRUE(term.start("stty -g > modes.before\n(" + run.command("jobs.lst", options) +
                         ")\nstatus=$?\nstty -g > modes.after\nexit $status"));
  std::string screen;
  ASSERT_TRUE(term.wait_shown("Records Received From Host", 60, &screen)) << screen;
  pid_t program = -1;
  ASSERT_TRUE(wait_until([&] { return (program = std::atoi(read_text(dir + "/ferrovex.pid").c_str())) > 0; }, 10));
  ASSERT_EQ(kill(program, SIGTERM), 0);
  // Still running after the first: the transfer waits for its answer.
  EXPECT_TRUE(term.exit_code(2).empty()) << term.screen();
  ASSERT_EQ(kill(program, SIGTERM), 0);
  EXPECT_EQ(term.exit_code(10), std::to_string(128 + SIGTERM) + "\n") << term.screen();
  const std::string before = read_text(dir + "/modes.before");
  EXPECT_FALSE(before.empty());
  EXPECT_EQ(read_text(dir + "/modes.after"), before);
}

// At the menus nothing is in hand: the first signal ends the program, which
// gives the terminal back as it does at its normal end.
TEST(SignalAtTheMenus, EndsTheProgramWithTheTerminalPutBack) {
  if (!tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  BatchRun run;
  const std::string dir = run.directory();
  RunOptions options;
  options.wrapper = "sh -c 'echo $$ > ferrovex.pid; exec \"$@\"' program";
  Terminal term(dir, "menus");
  ASSERT_TRUE(term.start("stty -g > modes.before\n(" + emulator_run_command(dir, "", options) +
                         ")\nstatus=$?\nstty -g > modes.after\nexit $status"));
  std::string screen;
  ASSERT_TRUE(term.wait_shown("Run Transfer", 30, &screen)) << screen;
  pid_t program = -1;
  ASSERT_TRUE(wait_until([&] { return (program = std::atoi(read_text(dir + "/ferrovex.pid").c_str())) > 0; }, 10));
  ASSERT_EQ(kill(program, SIGHUP), 0);
  EXPECT_EQ(term.exit_code(10), std::to_string(128 + SIGHUP) + "\n") << term.screen();
  const std::string before = read_text(dir + "/modes.before");
  EXPECT_FALSE(before.empty());
  EXPECT_EQ(read_text(dir + "/modes.after"), before);
}

// ferrovex holds host passwords in memory while a batch runs: a signal
// that would dump its core (SIGQUIT) leaves no core file behind, however
// large the limit.
TEST(CoreDump, NoCoreFileHoldsThePasswords) {
  const std::string pattern = read_text("/proc/sys/kernel/core_pattern");
  if (pattern.empty() || pattern[0] == '|' || pattern.find('/') != std::string::npos) {
    GTEST_SKIP() << "core files do not go to the working directory here: " << pattern;
  }
  BatchRun run({.records = 2000});
  run.save("BIG", download("BIGRD", "2- Data Interchange (DIF)", "BIG.DIF"));
  ASSERT_TRUE(write_text("jobs.lst", "BIG\r\n"));
  RunOptions options;
  options.emulator_options = "--latency 20";
  options.wrapper = "sh -c 'ulimit -c unlimited && echo $$ > ferrovex.pid && exec \"$@\"' program";
  const std::string dir = run.directory();
  const pid_t shell = fork();
  if (shell == 0) {
    const std::string line = run.command("jobs.lst", options) + " </dev/null >/dev/null 2>/dev/null";
    execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_GT(shell, 0);
  pid_t program = -1;
  ASSERT_TRUE(wait_until([&] { return (program = std::atoi(read_text(dir + "/ferrovex.pid").c_str())) > 0; }, 10));
  ASSERT_TRUE(wait_until(
      [&] { return std::filesystem::exists("BIG.DIF") && std::filesystem::file_size("BIG.DIF") > 4000; }, 60));
  ASSERT_EQ(kill(program, SIGQUIT), 0);
  int status = 0;
  ASSERT_EQ(waitpid(shell, &status, 0), shell);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGQUIT) << "ended by the signal";
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    EXPECT_NE(entry.path().filename().string().rfind("core", 0), 0u) << entry.path();
  }
}

}  // namespace
}  // namespace fvx::faults
