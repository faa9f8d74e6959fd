// Two programs beside one emulator (`emu5250 serve`, display sessions 1 and
// 3): while a long batch works in session 1, a second batch that takes the
// first available session signs on to session 3, and one that names
// session 1 fails its sign-on with 2015 and says that the session is in
// use. The long batch is not disturbed. Two batches started together both
// find a session of their own.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "e2e/batch_run.h"
#include "e2e/served_emulator.h"
#include "e2e/shell.h"
#include "e2e/text_files.h"

namespace fvx::faults {
namespace {

using namespace fvx::test;

// `ferrovex /BLIST` in DIR beside the served emulator, its standard error
// in DIR/stderr.txt, ended after a minute at the latest.
std::string program_line(const std::string& dir, const std::string& list) {
  return "cd " + shell_quoted(dir) + " && exec timeout -k 5 60 " + shell_quoted(programs().ferrovex) + " /B" +
         list + " </dev/null >/dev/null 2>stderr.txt";
}

pid_t start_program(const std::string& dir, const std::string& list) {
  const pid_t pid = fork();
  if (pid == 0) {
    execl("/bin/sh", "sh", "-c", program_line(dir, list).c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

int exit_code_of(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(SessionsInUse, ASecondProgramNeverTypesIntoTheSessionOfTheFirst) {
  // The second program's directory, with its two specifications.
  BatchRun second;
  SpecOptions any_session = download("CUSTRD", "0- Variable Length Fields", "CUSTOMER.CSV");
  second.save("ANY", any_session);
  SpecOptions session_1 = any_session;
  session_1.session = "Session 1";
  second.save("FIRST", session_1);
  // The first program's directory, whose host database the emulator serves.
  BatchRun first({.records = 4000});
  first.save("BIG", download("BIGRD", "2- Data Interchange (DIF)", "BIG.DIF"));
  first.save("ANY", any_session);
  ASSERT_TRUE(write_text("big.lst", "BIG\r\n"));
  ServedEmulator emulator("--latency 50");
  ASSERT_TRUE(emulator.found()) << emulator.output();

  const pid_t long_batch = start_program(first.directory(), "big.lst");
  ASSERT_GT(long_batch, 0);
  // Records are arriving: the first program works in session 1.
  const std::string big = first.directory() + "/BIG.DIF";
  const auto begun = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!std::filesystem::exists(big) || std::filesystem::file_size(big) < 4000) {
    ASSERT_LT(std::chrono::steady_clock::now(), begun) << read_text(first.directory() + "/ferrovex.log");
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

  ASSERT_TRUE(write_text(second.directory() + "/any.lst", "ANY\r\n"));
  EXPECT_EQ(run_shell(program_line(second.directory(), "any.lst")), 0);
  std::string log = without_cr(read_text(second.directory() + "/ferrovex.log"));
  EXPECT_NE(log.find("Transfer Specification ANY.xfr Successfully Completed\n"), std::string::npos) << log;
  EXPECT_EQ(count_of(read_text(second.directory() + "/CUSTOMER.CSV"), "\r\n"), 8) << "the demo customers";

  ASSERT_TRUE(write_text(second.directory() + "/first.lst", "FIRST\r\n"));
  EXPECT_EQ(run_shell(program_line(second.directory(), "first.lst")), 0);
  log = without_cr(read_text(second.directory() + "/ferrovex.log"));
  EXPECT_NE(log.find("Logging Onto Host\nError 2015 Logging Onto Host\n"), std::string::npos) << log;
  const std::string said = read_text(second.directory() + "/stderr.txt");
  EXPECT_NE(said.find("Session 1 is in use by another program"), std::string::npos) << said;

  EXPECT_EQ(exit_code_of(long_batch), 0);
  log = without_cr(read_text(first.directory() + "/ferrovex.log"));
  EXPECT_NE(log.find("Transfer Specification BIG.xfr Successfully Completed\n4000 Records"), std::string::npos)
      << log;

  // Both at once: each signs on to a session the other does not type into.
  ASSERT_TRUE(write_text(first.directory() + "/any.lst", "ANY\r\n"));
  const pid_t one = start_program(first.directory(), "any.lst");
  const pid_t other = start_program(second.directory(), "any.lst");
  EXPECT_EQ(exit_code_of(one), 0);
  EXPECT_EQ(exit_code_of(other), 0);
  for (const std::string& dir : {first.directory(), second.directory()}) {
    log = without_cr(read_text(dir + "/ferrovex.log"));
    EXPECT_NE(log.find("Transfer Specification ANY.xfr Successfully Completed\n8 Records"), std::string::npos)
        << dir << "\n" << log;
  }
}

}  // namespace
}  // namespace fvx::faults
