// The resident emulator killed outright (SIGKILL) in the middle of a
// download: nothing answers any more and nothing cleans up the PC memory
// image. ferrovex sees at its next wait that no emulator holds the image
// any more and ends with its result codes in the run log, without sitting
// out the transfer's 90-second limit, no hang and no crash; the DIF file it
// was writing is whole. The image left behind is no emulator for the next
// run: it ends at once with "Emulation Not Running" and exit code 1.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "e2e/batch_run.h"
#include "e2e/shell.h"
#include "e2e/text_files.h"
#include "e2e/whole_files.h"

namespace fvx::faults {
namespace {

using namespace fvx::test;

TEST(KilledEmulator, TheProgramEndsWithItsResultCodesAndNoCrash) {
  // Orphans come to this process, so that ferrovex's exit status can be
  // read once its parent, the emulator, is gone.
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  BatchRun run({.records = 2000});
  run.save("BIG", download("BIGRD", "2- Data Interchange (DIF)", "BIG.DIF"));
  ASSERT_TRUE(write_text("jobs.lst", "BIG\r\n"));
  BatchRun::Background background(run, "jobs.lst", "--latency 20");
  const pid_t program = background.program();
  ASSERT_GT(program, 0);
  // Some blocks are in the file: the download is under way.
  const auto begun = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::filesystem::exists("BIG.DIF") ? std::filesystem::file_size("BIG.DIF") < 4000 : true) {
    ASSERT_LT(std::chrono::steady_clock::now(), begun) << background.log();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(kill(background.emulator(), SIGKILL), 0);

  // Until the emulator is gone ferrovex is not this process's child yet
  // (ECHILD); then it is, and its status comes once it has ended.
  int status = 0;
  pid_t ended = 0;
  // Far below the 90 seconds of a host that is silent.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < until) {
    ended = waitpid(program, &status, WNOHANG);
    if (ended == program) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  ASSERT_EQ(ended, program) << "ferrovex still runs: " << background.log();
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string log = background.log();
  EXPECT_NE(log.find("Error 2010 Occurred During Transfer for BIG.xfr\n"), std::string::npos) << log;
  EXPECT_NE(log.find("\nDone With File Transfers\n"), std::string::npos) << log;
  whole_dif_tuples(read_text("BIG.DIF"));
  prctl(PR_SET_CHILD_SUBREAPER, 0);

  // The dead emulator's image is still there; the next run is not fooled.
  ASSERT_TRUE(std::filesystem::exists(run.directory() + "/pcmem"));
  const std::string next = "cd " + shell_quoted(run.directory()) + " && FERROVEX_PCMEM=pcmem " +
                           shell_quoted(programs().ferrovex) + " /Bjobs.lst </dev/null >/dev/null 2>next.txt";
  EXPECT_EQ(run_shell(next), 1);
  EXPECT_NE(read_text("next.txt").find("Emulation Not Running"), std::string::npos) << read_text("next.txt");
}

}  // namespace
}  // namespace fvx::faults
