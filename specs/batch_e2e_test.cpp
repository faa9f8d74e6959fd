// Batch runs from the command line, end to end: `emu5250 run -- ferrovex
// /BLIST` in a private working directory prepared by `emu5250 init`, beside
// the simulated host over its demo database. The specifications are written
// by the program's own save code; the test reads the run log, the PC files
// and the emulator's trace of the screens it handed the host.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "e2e/batch_run.h"
#include "e2e/text_files.h"

namespace fvx {
namespace {

using test::count_of;
using test::read_text;
using test::SpecOptions;
using test::write_text;

class BatchEndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    const test::Programs& p = test::programs();
    for (const std::string& program : {p.ferrovex, p.emu5250, p.demo_setup, p.hostsim_db}) {
      ASSERT_TRUE(std::filesystem::exists(program)) << program;
    }
    ASSERT_TRUE(run_.ready());
  }

  // NAME.xfr downloading (by default) the demo customers into NAME.CSV.
  void save(const std::string& name, const SpecOptions& options = {}) { run_.save(name, options); }

  // emu5250 run [emulator options] -- ferrovex /B<list>; the exit code.
  int run(const std::string& list_file, const std::string& emulator_options = "") {
    return keep(run_.run(list_file, {.emulator_options = emulator_options}));
  }
  int run_list(const std::string& list, const std::string& emulator_options = "") {
    return keep(run_.run_list(list, {.emulator_options = emulator_options}));
  }
  int keep(const test::RunResult& result) {
    seconds_ = result.seconds;
    log_ = result.log;
    stderr_ = result.error_output;
    trace_ = run_.trace();
    return result.exit_code;
  }
  // The log between its header line and the end.
  std::string log_body() const { return log_.substr(log_.find("\n\n") + 2); }

  test::BatchRun run_;
  std::string log_;
  std::string stderr_;
  std::string trace_;
  double seconds_ = 0;
};

const char* const CLOSING = "\nDone With File Transfers\n\n\n< Strike Any Key to Return to Ferrovex ... >\n";

TEST_F(BatchEndToEnd, AnEmptyFirstLineRunsNothing) {
  save("A");
  ASSERT_EQ(run_list("\r\nA\r\n"), 0) << stderr_;
  EXPECT_EQ(log_body(), CLOSING);
  EXPECT_FALSE(std::filesystem::exists("A.CSV"));
  EXPECT_EQ(read_text("ferrovex.log").find("\n\n"), std::string::npos) << "CR LF line ends";
}

TEST_F(BatchEndToEnd, ListsEndAtTheirFirstEmptyLineAndALastLineNeedsNoLineEnd) {
  save("A");
  save("B");
  ASSERT_EQ(run_list("A\r\n\r\nB\r\n"), 0) << stderr_;
  EXPECT_NE(log_.find("Transfer Specification A.xfr Successfully Completed\n8 Records Transferred"),
            std::string::npos)
      << log_;
  EXPECT_EQ(log_.find("B.xfr"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists("A.CSV"));
  EXPECT_FALSE(std::filesystem::exists("B.CSV"));

  std::filesystem::remove("A.CSV");
  ASSERT_EQ(run_list("B\r\nA"), 0) << stderr_;
  EXPECT_NE(log_.find("Transfer Specification A.xfr Successfully Completed"), std::string::npos) << log_;
  EXPECT_TRUE(std::filesystem::exists("A.CSV"));
  EXPECT_TRUE(std::filesystem::exists("B.CSV"));
}

TEST_F(BatchEndToEnd, ThreeSpecificationsShareOneSignOnOneStartAndOneStop) {
  save("ONE");
  save("TWO", {.view = "ORDRD"});
  save("THREE", {.format = "6- ASCII Fixed Length"});
  ASSERT_EQ(run_list("ONE\r\nTWO\r\nTHREE\r\n"), 0) << stderr_;
  EXPECT_EQ(count_of(log_, "Logging Onto Host\n"), 1) << log_;
  EXPECT_EQ(count_of(log_, "Successfully Completed\n"), 3) << log_;
  EXPECT_NE(log_.find("TWO.xfr Successfully Completed\n12 Records Transferred"), std::string::npos) << log_;
  EXPECT_EQ(count_of(trace_, "===> RADOD HMPV"), 1) << "one start of the host application";
  EXPECT_EQ(count_of(trace_, "===> SIGNOFF"), 1) << "one sign-off after the last";
  for (const char* file : {"ONE.CSV", "TWO.CSV", "THREE.CSV"}) EXPECT_TRUE(std::filesystem::exists(file)) << file;
}

TEST_F(BatchEndToEnd, ACriteriaCountThatDoesNotMatchTheFileIsNotRun) {
  save("GOOD");
  save("SHORT");
  {
    std::string bytes = read_text("SHORT.xfr");
    bytes[288] = 2;  // two criteria announced, 135 bytes behind the header
    bytes += std::string(135, '\0');
    ASSERT_TRUE(write_text("SHORT.xfr", bytes));
  }
  ASSERT_EQ(run_list("SHORT\r\nGOOD\r\n"), 0) << stderr_;
  EXPECT_EQ(log_body().substr(0, log_body().find("\nRunning")),
            "Selection Criteria Records vs File Size Mismatch: File SHORT.xfr\n");
  EXPECT_NE(log_.find("GOOD.xfr Successfully Completed"), std::string::npos) << log_;
}

TEST_F(BatchEndToEnd, AForcedSignOnEndsTheOneInForceAndAFailedOneIsLogged) {
  save("FIRST");
  // Session 7 is no display session of the emulator: its sign-on fails.
  save("FORCED", {.force_log_on = "Yes", .session = "Session 7"});
  save("AGAIN");
  ASSERT_EQ(run_list("FIRST\r\nFORCED\r\nAGAIN\r\n"), 0) << stderr_;
  EXPECT_NE(log_.find("\nRunning Transfer Specification FORCED.xfr\n\nForcing Log On\nLogging Onto Host\n"
                      "Error 2015 Logging Onto Host\n"
                      "\nRunning Transfer Specification AGAIN.xfr\n\nLogging Onto Host\n"),
            std::string::npos)
      << log_;
  EXPECT_EQ(count_of(trace_, "===> SIGNOFF"), 2) << "the forced sign-off and the one at the end";
  EXPECT_EQ(count_of(trace_, "===> RADOD HMPV"), 2) << "started for FIRST and for AGAIN";
  for (const char* secret : {"FVXPASS", "PW01"}) {
    EXPECT_EQ(log_.find(secret), std::string::npos) << secret;
    EXPECT_EQ(stderr_.find(secret), std::string::npos) << secret;
    EXPECT_EQ(trace_.find(secret), std::string::npos) << secret;
  }
}

TEST_F(BatchEndToEnd, AFailedTransferStillLogsTheRecordsMovedAndTheElapsedTime) {
  ASSERT_EQ(test::add_benchmark_records(run_.directory(), {.records = 400}), "");
  save("BIG", {.view = "BIGRD"});
  save("AFTER");
  // The fourth block request is answered with a host error.
  ASSERT_EQ(run_list("BIG\r\nAFTER\r\n", "--latency 150 --error-reply 0xF0:4"), 0) << stderr_;
  const std::size_t failed = log_.find("Occurred During Transfer for BIG.xfr\n");
  ASSERT_NE(failed, std::string::npos) << log_;
  long records = 0, minutes = -1, seconds = -1;
  ASSERT_EQ(std::sscanf(log_.c_str() + failed, "Occurred During Transfer for BIG.xfr\n%ld Records Transferred, "
                                                "Elapsed Time: %ld Mins  %ld Seconds",
                        &records, &minutes, &seconds),
            3)
      << log_;
  EXPECT_GT(records, 0) << "the blocks before the failure were written";
  EXPECT_LT(records, 400);
  EXPECT_EQ(minutes, 0);
  EXPECT_GE(seconds, 1) << "blocks answered 150 ms apart";
  EXPECT_LE(seconds, static_cast<long>(seconds_) + 1);
  EXPECT_NE(stderr_.find("Occurred During Transfer Specification BIG.xfr"), std::string::npos) << stderr_;
  EXPECT_NE(log_.find("AFTER.xfr Successfully Completed"), std::string::npos) << "the run goes on";
}

TEST_F(BatchEndToEnd, AListThatCannotBeOpenedEndsWith255) {
  EXPECT_EQ(run("absent.lst"), 255);
  EXPECT_NE(stderr_.find("Error 2 Opening File absent.lst"), std::string::npos) << stderr_;
  EXPECT_FALSE(std::filesystem::exists("ferrovex.log"));
}

// The exit status of a batch stays 0 whatever became of its specifications;
// FERROVEX_FAILED_TRANSFER_STATUS=1 makes one that did not complete end the
// run with 3, which no other outcome gives.
TEST_F(BatchEndToEnd, FailedTransfersGiveTheirOwnExitCodeWhenAsked) {
  save("GOOD");
  save("BAD", {.view = "NOSUCH"});  // the host has no such view
  save("ALSO");
  ASSERT_TRUE(write_text("mixed.lst", "GOOD\r\nBAD\r\nALSO\r\n"));
  ASSERT_TRUE(write_text("good.lst", "GOOD\r\nALSO\r\n"));
  ASSERT_TRUE(write_text("missing.lst", "GOOD\r\nABSENT\r\n"));
  const std::string asked = "env FERROVEX_FAILED_TRANSFER_STATUS=1";
  struct Case {
    const char* list;
    std::string wrapper;
    int exit_code;
  } const cases[] = {
      {"mixed.lst", "", 0},
      {"mixed.lst", asked, 3},
      {"missing.lst", asked, 3},  // a specification file that is not there did not complete either
      {"good.lst", asked, 0},
      {"absent.lst", asked, 255},  // the list itself cannot be opened
      {"mixed.lst", "env FERROVEX_FAILED_TRANSFER_STATUS=0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.list) + " " + c.wrapper);
    EXPECT_EQ(keep(run_.run(c.list, {.wrapper = c.wrapper})), c.exit_code) << log_ << stderr_;
  }
  EXPECT_NE(log_.find("ALSO.xfr Successfully Completed"), std::string::npos) << "the run goes on after BAD";
}

}  // namespace
}  // namespace fvx
