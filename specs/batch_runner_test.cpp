// The batch runner over the fake host link: list lines, sign-ons, forced
// sign-ons, failures and every line of the run log.
#include "specs/batch_runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "dos/clock.h"
#include "dos/files.h"
#include "records/transfer_spec.h"
#include "specs/logon_state.h"
#include "specs/program_host_link.h"
#include "specs/spec_file.h"
#include "testing/fake_host_link.h"
#include "testing/file_size_limit.h"
#include "testing/temp_dir.h"
#include "toolkit/toolkit.h"

namespace fvx {
namespace {

// The tests run run_batch in an empty working directory with a fake host, a headless toolkit and a
// hand-driven clock. A test saves specifications with save(), hands a list to run(), then compares
// the fake's recorded calls, the run log, the captured standard error and the global sign-on
// state. Time stands still unless the fake reports seconds through its elapse hook, so the elapsed
// times in the log are exact. The sign-on, the current specification and its criteria are globals
// that outlive a test, so SetUp puts them back before the next one.
class StepClock final : public dos::Clock {
 public:
  std::uint32_t now = 5000;
  std::uint32_t seconds() override { return now; }
  // Fixed at 14:05 on 30 December 2026, which the log's first line shows as "Dec 30, 26
  // 2:05pm"; HEADER depends on it.
  dos::LocalTime local_time() override { return dos::LocalTime{2026, 12, 30, 14, 5, 0}; }
  // Neither pausing nor delaying moves now, so waits cost no real time and add nothing to the
  // elapsed times in the log.
  void poll_pause(std::uint32_t) override {}
  void delay_ms(std::uint32_t) override {}
};

std::string read_text(const std::string& name) {
  auto bytes = dos::read_whole_file(name);
  // A file that cannot be read gives the same "" as an empty one, so a test that needs the
  // difference must check for the file itself.
  return bytes.ok() ? std::string(bytes.value().begin(), bytes.value().end()) : "";
}

void write_text(const std::string& name, const std::string& text) {
  auto file = dos::File::open(name, dos::OpenMode::Create);
  // ASSERT macros return from the function they stand in, so the helper must return void, and a
  // failure here ends the helper but not the test that called it.
  ASSERT_TRUE(file.ok());
  ASSERT_TRUE(file.value().write_all(text));
}

// The log with CR LF turned back into "\n", for comparisons.
std::string log_lines() {
  std::string text = read_text("ferrovex.log");
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Drops a CR just before an LF and keeps a lone one, which then breaks the comparison. A bare
    // LF passes unnoticed, so the line ends themselves have to be checked on the raw text.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

SelectionCriterion criterion(int field) {
  SelectionCriterion c{};
  // The field number doubles as a mark: criterion(2) is recognised later by its field number 2.
  c.field_number.set(static_cast<std::uint16_t>(field));
  c.comparison.set(CMP_EQUAL);
  set_fixed_text(c.compare_value, "1");
  return c;
}

// The defaults describe a specification without criteria that uses a sign-on already in force.
// Tests name just the member they change, as in {.criteria = 2}.
struct SpecOptions {
  const char* view_type = "Read";
  const char* force_log_on = "No";
  int criteria = 0;
};

// Saves a specification NAME.xfr that downloads into NAME.TXT.
void save(const char* name, SpecOptions options = {}) {
  TransferSpec spec{};
  reset_spec(spec);
  set_fixed_text(spec.name, name);
  set_fixed_text(spec.system_type, "AS/400");
  set_fixed_text(spec.view_name, "CUSTRD");
  set_fixed_text(spec.view_type, options.view_type);
  set_fixed_text(spec.direction, "Receive");
  set_fixed_text(spec.file_format, "0- Variable Length Fields");
  // The fake records this name, so "transfer A.TXT" among its calls shows that specification A was
  // run.
  set_fixed_text(spec.pc_file_name, std::string(name) + ".TXT");
  set_fixed_text(spec.user_id, "QUSER");
  // The two passwords are texts that occur nowhere else in a specification, so finding one in the
  // log or in a box text can only mean that it leaked.
  set_fixed_text(spec.password, "HUSH1");
  set_fixed_text(spec.app_user_id, "FVX");
  set_fixed_text(spec.app_password, "QQZ9");
  set_fixed_text(spec.force_log_on, options.force_log_on);
  std::vector<SelectionCriterion> criteria;
  for (int i = 1; i <= options.criteria; ++i) criteria.push_back(criterion(i));
  // The count has to agree with the criteria written behind it, because the runner compares it
  // with the file size and rejects a mismatch.
  spec.criteria_count.set(static_cast<std::uint16_t>(options.criteria));
  ASSERT_TRUE(write_spec_file(spec_file_name(name), spec, criteria).ok());
}

const char* const HEADER = "Dec 30, 26     2:05pm\n\n";
// The end of the log for a run without the logged-off warning. That warning comes between "Done
// With File Transfers" and the key prompt, so the test that expects it spells the whole ending
// out.
const char* const CLOSING = "\nDone With File Transfers\n\n\n< Strike Any Key to Return to Ferrovex ... >\n";

class BatchRunnerTest : public testing::Test {
 protected:
  void SetUp() override {
    tk::StartOptions options;
    options.backend = tk::BackendChoice::Headless;
    options.help_file = "no-such-help-file.hlp";
    ASSERT_EQ(tk::start(options), 0);
    dos::set_clock(&clock_);
    // A transfer set to last 61 seconds moves the clock on by 61, and the runner finds that
    // difference between its readings before and after.
    host_.elapse = [this](std::uint32_t seconds) { clock_.now += seconds; };
    logged_on = 0;
    current_logon = LogonParams{};
    reset_spec(current_spec);
    current_criteria.clear();
  }
  void TearDown() override {
    tk::end();
    // The clock is a member of the fixture and dies with it, so the pointer to it must be
    // withdrawn here, before the next test.
    dos::set_clock(nullptr);
    logged_on = 0;
  }

  int run(const std::string& list) {
    write_text("jobs.lst", list);
    // Standard error is captured for the length of the run, since the boxes of the headless
    // toolkit report their texts there. A second run in the same test replaces stderr_.
    testing::internal::CaptureStderr();
    const int result = run_batch("jobs.lst", host_);
    stderr_ = testing::internal::GetCapturedStderr();
    return result;
  }

  // Declared first, so the temporary directory is entered before the other members are built and
  // left after they are gone.
  test::ScopedWorkingDirectory dir_;
  StepClock clock_;
  test::FakeHostLink host_;
  std::string stderr_;
};

// What the screens start runs through: the host link in force, here the
// fake put in place of the program's.
TEST_F(BatchRunnerTest, RunsOnTheHostLinkInForce) {
  save("A");
  write_text("jobs.lst", "A\r\n");
  set_host_link(&host_);
  EXPECT_EQ(&host_link(), &host_);
  testing::internal::CaptureStderr();
  EXPECT_EQ(run_batch("jobs.lst"), 0);
  // The text is not looked at, but the capture has to be ended before another one can start.
  testing::internal::GetCapturedStderr();
  // Must come before the test ends: the link in force is a plain pointer to host_, which is
  // destroyed with the fixture.
  set_host_link(nullptr);
  EXPECT_EQ(&host_link(), &program_host_link());
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"log_on QUSER", "start", "transfer A.TXT", "end", "log_off"}));
}

// An empty line ends the list even when names follow it, a last name needs no line end, and the
// bytes 1A and 0C end a name as a line end does. The literal "A\x1a" "B\x0c" is split because B is
// a hexadecimal digit and would otherwise be taken into the escape.
TEST_F(BatchRunnerTest, ListLinesUpToTheFirstEmptyOneAreRun) {
  save("A");
  save("B");
  save("CCC");
  const struct {
    const char* list;
    std::vector<std::string> transfers;
  } cases[] = {
      {"\nA\r\n", {}},
      {"A\r\n\r\nB\r\n", {"transfer A.TXT"}},
      {"CCC\r\nB", {"transfer CCC.TXT", "transfer B.TXT"}},
      {"A\x1a" "B\x0c", {"transfer A.TXT", "transfer B.TXT"}},
  };
  for (const auto& c : cases) {
    // The fake goes on collecting calls over several runs, so those of the case before must be
    // removed.
    host_.calls.clear();
    ASSERT_EQ(run(c.list), 0);
    std::vector<std::string> transfers;
    for (const auto& call : host_.calls) {
      // rfind with position 0 can match at the start alone, which makes it a prefix test.
      if (call.rfind("transfer", 0) == 0) transfers.push_back(call);
    }
    EXPECT_EQ(transfers, c.transfers) << c.list;
  }
  run("\nA\r\n");
  // Four runs went before this one in the same directory, so the exact match also shows that a run
  // replaces the log instead of adding to it.
  EXPECT_EQ(log_lines(), std::string(HEADER) + CLOSING);
}

TEST_F(BatchRunnerTest, ThreeSpecificationsShareOneSignOnAndTheLogTellsEverything) {
  save("ONE");
  save("TWO");
  save("THREE");
  // Result, record count and seconds for the three transfers in turn. The 130 seconds of the last
  // appear as 2 Mins 10 Seconds, since 130 = 2 * 60 + 10.
  host_.transfers = {{RC_OK, 12, 3}, {RC_OK, 0, 0}, {RC_OK, 125, 130}};
  ASSERT_EQ(run("ONE\r\nTWO\r\nTHREE\r\n"), 0);

  // One sign-on and one start come before the first transfer, and their counterparts after the
  // last. "Logging Onto Host" therefore stands in the log under ONE and not under TWO or THREE.
  EXPECT_EQ(host_.calls,
            (std::vector<std::string>{"log_on QUSER", "start", "transfer ONE.TXT", "transfer TWO.TXT",
                                      "transfer THREE.TXT", "end", "log_off"}));
  EXPECT_EQ(host_.log_off_sessions, std::vector<std::uint16_t>{3}) << "signed off where it signed on";
  EXPECT_EQ(logged_on, 0);
  EXPECT_EQ(fixed_text(current_spec.name), "") << "a run that signed on by itself resets the record";
  EXPECT_EQ(fixed_text(current_spec.system_type), "AS/400");
  EXPECT_EQ(log_lines(), std::string(HEADER) +
                             "\nRunning Transfer Specification ONE.xfr\n\n"
                             "Logging Onto Host\n"
                             "Transfer Specification ONE.xfr Successfully Completed\n"
                             "12 Records Transferred, Elapsed Time: 0 Mins  3 Seconds\n"
                             "\nRunning Transfer Specification TWO.xfr\n\n"
                             "Transfer Specification TWO.xfr Successfully Completed\n"
                             "0 Records Transferred, Elapsed Time: 0 Mins  0 Seconds\n"
                             "\nRunning Transfer Specification THREE.xfr\n\n"
                             "Transfer Specification THREE.xfr Successfully Completed\n"
                             "125 Records Transferred, Elapsed Time: 2 Mins  10 Seconds\n" +
                             CLOSING);
  const std::string raw = read_text("ferrovex.log");
  EXPECT_NE(raw.find("Logging Onto Host\r\n"), std::string::npos) << "stored with CR LF";
  // With CR LF throughout, a blank line is stored as CR LF CR LF, so two adjacent LF bytes would
  // betray a line written without its CR. log_lines() would hide that.
  EXPECT_EQ(raw.find("\n\n"), std::string::npos) << "no bare line feed";
}

TEST_F(BatchRunnerTest, StartingSignedOnTheSignOnInForceIsUsedAndKept) {
  save("A");
  // The flag and the session together stand for a sign-on made before the run. The runner then
  // neither signs on nor starts the application, and it leaves both running at the end.
  logged_on = 1;
  current_logon.session.set(5);
  ASSERT_EQ(run("A\r\n"), 0);
  EXPECT_EQ(host_.calls, std::vector<std::string>{"transfer A.TXT"});
  EXPECT_EQ(logged_on, 1);
  EXPECT_EQ(fixed_text(current_spec.name), "A") << "the record holds the last specification read";
}

TEST_F(BatchRunnerTest, AForcedSignOnThatFailsIsLoggedAndWarnedAbout) {
  save("FORCED", {.force_log_on = "Yes"});
  logged_on = 1;
  current_logon.session.set(2);
  host_.log_on_result = RC_STILL_SIGNON_SCREEN;
  ASSERT_EQ(run("FORCED\r\n"), 0);
  // The old application and sign-on are ended before the new sign-on is tried. When that fails,
  // nothing is started or transferred, and there is nothing left to sign off at the end.
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"end", "log_off", "log_on QUSER"}));
  EXPECT_EQ(host_.log_off_sessions, std::vector<std::uint16_t>{2}) << "the old sign-on is ended";
  EXPECT_EQ(logged_on, 0);
  // The warning appears because the run began signed on and ends signed off.
  EXPECT_EQ(log_lines(), std::string(HEADER) +
                             "\nRunning Transfer Specification FORCED.xfr\n\n"
                             "Forcing Log On\n"
                             "Logging Onto Host\n"
                             "Error 2012 Logging Onto Host\n"
                             "\nDone With File Transfers\n"
                             "\n\nWarning: Ferrovex Logged Off Host\n"
                             "\n\n< Strike Any Key to Return to Ferrovex ... >\n");
}

// Errors from ending the old application and from signing off are logged, but the new sign-on is
// still tried. As the run began signed on, no "end" or "log_off" follows the transfer.
TEST_F(BatchRunnerTest, AForcedSignOnGoesOnAfterFailuresOfTheOldOne) {
  save("FORCED", {.force_log_on = "Yes"});
  logged_on = 1;
  host_.end_result = RC_NO_ANSWER;
  host_.log_off_result = RC_SIGNOFF_FAILED;
  ASSERT_EQ(run("FORCED"), 0);
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"end", "log_off", "log_on QUSER", "start", "transfer FORCED.TXT"}));
  const std::string log = log_lines();
  EXPECT_NE(log.find("Forcing Log On\nError 2011 Terminating Host Ferrovex\nError 2017 Logging Off Host\n"
                     "Logging Onto Host\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("Warning"), std::string::npos) << "signed on again";
  EXPECT_EQ(logged_on, 1) << "the sign-on in force stays, though another one";
}

TEST_F(BatchRunnerTest, AHostApplicationThatDoesNotStartIsStoppedAndSignedOff) {
  save("A");
  save("B");
  host_.start_result = RC_HOST_APP_NOT_STARTED;
  ASSERT_EQ(run("A\r\nB\r\n"), 0);
  // A failed start is undone at once with "end" and "log_off", so B begins signed off and goes
  // through the whole sequence again instead of relying on what A left behind.
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"log_on QUSER", "start", "end", "log_off", "log_on QUSER",
                                                   "start", "end", "log_off"}));
  EXPECT_EQ(host_.log_off_sessions, (std::vector<std::uint16_t>{3, 3}));
  EXPECT_NE(log_lines().find("Logging Onto Host\nError 3001 Starting Host Ferrovex\n"), std::string::npos);
  EXPECT_EQ(logged_on, 0);
}

TEST_F(BatchRunnerTest, AFailedTransferStillLogsItsCountAndTheRunGoesOn) {
  save("BAD");
  save("GOOD");
  // The fake hands these out in order, so BAD gets the failure and GOOD the success. The 61
  // seconds are logged as 1 Mins 1 Seconds.
  host_.transfers = {{RC_NO_ANSWER, 40, 61}, {RC_OK, 7, 0}};
  ASSERT_EQ(run("BAD\r\nGOOD\r\n"), 0);
  const std::string log = log_lines();
  EXPECT_NE(log.find("Error 2011 Occurred During Transfer for BAD.xfr\n"
                     "40 Records Transferred, Elapsed Time: 1 Mins  1 Seconds\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("Transfer Specification GOOD.xfr Successfully Completed\n7 Records"), std::string::npos);
  // The box words the failure differently from the log: "During Transfer Specification BAD.xfr"
  // here, "During Transfer for BAD.xfr" there.
  EXPECT_NE(stderr_.find("Error 2011 Occurred During Transfer Specification BAD.xfr"), std::string::npos);
  EXPECT_NE(stderr_.find("Transfer Specification GOOD.xfr Successfully Completed"), std::string::npos);
}

TEST_F(BatchRunnerTest, DamagedFilesAreLoggedAndTheNextLineIsRead) {
  save("CRIT2", {.criteria = 2});
  {
    auto bytes = dos::read_whole_file("CRIT2.xfr");
    ASSERT_TRUE(bytes.ok());
    // Keeps the first 425 bytes while the header still claims two criteria, so the file is shorter
    // than its own count calls for.
    write_text("SHORT.xfr", std::string(bytes.value().begin(), bytes.value().begin() + 290 + 135));
    // 100 bytes end before the header does, so the header cannot be read whole; this is logged as
    // error 0.
    write_text("HEADER.xfr", std::string(100, 'x'));
  }
  save("LIBCOUNT", {.view_type = "Library"});
  {
    // A library view whose header claims a criterion the file does not hold.
    auto bytes = dos::read_whole_file("LIBCOUNT.xfr");
    ASSERT_TRUE(bytes.ok());
    std::string text(bytes.value().begin(), bytes.value().end());
    // Changes one byte inside the criteria count, which save() wrote as 0, and leaves the file
    // size alone.
    text[288] = 1;
    write_text("LIBCOUNT.xfr", text);
  }
  save("GOOD");
  // The damaged entries come first, which shows that a bad file neither stops the run nor causes a
  // sign-on. "sub/GOOD" fails with error 22 although a GOOD.xfr exists.
  ASSERT_EQ(run("NOFILE\r\nSHORT\r\nHEADER\r\nLIBCOUNT\r\nsub/GOOD\r\nGOOD\r\n"), 0);
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"log_on QUSER", "start", "transfer GOOD.TXT", "end", "log_off"}));
  const std::string log = log_lines();
  // Cutting at the first "\nRunning" shows that the five errors precede GOOD and that none of them
  // got a "Running" heading.
  EXPECT_EQ(log.substr(0, log.find("\nRunning")),
            std::string(HEADER) +
                "Error 2 Opening Transfer Specification File NOFILE.xfr\n"
                "Selection Criteria Records vs File Size Mismatch: File SHORT.xfr\n"
                "Error 0 Reading Transfer Specification File HEADER.xfr\n"
                "Selection Criteria Records vs File Size Mismatch: File LIBCOUNT.xfr\n"
                "Error 22 Opening Transfer Specification File sub/GOOD.xfr\n");
}

// A list line finds its file in any case, as on DOS; the log lines and
// the result boxes name it as the list does, the box titles by the name
// the file holds.
TEST_F(BatchRunnerTest, NamesAreLoggedAndShownAsListedWhateverTheFilesCase) {
  save("CUSTWKS");
  save("BAD");
  save("mixed");
  // The extension is in capitals too, so the list line "damaged" must find its file whatever the
  // case of either part.
  write_text("DAMAGED.XFR", std::string(100, 'x'));
  // Three results for four list lines, because the damaged file never gets as far as a transfer.
  host_.transfers = {{RC_OK, 3, 0}, {RC_NO_ANSWER, 0, 0}, {RC_OK, 1, 0}};
  ASSERT_EQ(run("custwks\r\nBad\r\nMIXED\r\ndamaged\r\n"), 0);
  EXPECT_EQ(host_.calls,
            (std::vector<std::string>{"log_on QUSER", "start", "transfer CUSTWKS.TXT", "transfer BAD.TXT",
                                      "transfer mixed.TXT", "end", "log_off"}));
  EXPECT_EQ(log_lines(), std::string(HEADER) +
                             "\nRunning Transfer Specification custwks.xfr\n\n"
                             "Logging Onto Host\n"
                             "Transfer Specification custwks.xfr Successfully Completed\n"
                             "3 Records Transferred, Elapsed Time: 0 Mins  0 Seconds\n"
                             "\nRunning Transfer Specification Bad.xfr\n\n"
                             "Error 2011 Occurred During Transfer for Bad.xfr\n"
                             "0 Records Transferred, Elapsed Time: 0 Mins  0 Seconds\n"
                             "\nRunning Transfer Specification MIXED.xfr\n\n"
                             "Transfer Specification MIXED.xfr Successfully Completed\n"
                             "1 Records Transferred, Elapsed Time: 0 Mins  0 Seconds\n"
                             "Error 0 Reading Transfer Specification File damaged.xfr\n" +
                             CLOSING);
  for (const char* shown :
       {"Executing Transfer Specification CUSTWKS", "Transfer Specification custwks.xfr Successfully Completed",
        "Error 2011 Occurred During Transfer Specification Bad.xfr", "Executing Transfer Specification mixed",
        "Transfer Specification MIXED.xfr Successfully Completed"}) {
    EXPECT_NE(stderr_.find(shown), std::string::npos) << shown << " in " << stderr_;
  }
  // The spelling of the file name on disk must not show up with its extension. Box titles do use
  // that spelling but carry no ".xfr", so they do not trip this check.
  for (const char* file : {"CUSTWKS.xfr", "BAD.xfr", "mixed.xfr"}) {
    EXPECT_EQ(stderr_.find(file), std::string::npos) << file << " in " << stderr_;
  }
}

TEST_F(BatchRunnerTest, CriteriaGoWithTheRequestAndStayForTheScreens) {
  save("CRIT2", {.criteria = 2});
  save("NONE");
  ASSERT_EQ(run("CRIT2\r\nNONE\r\n"), 0);
  // NONE is handed no criteria although those of CRIT2 are still held in current_criteria.
  EXPECT_EQ(host_.criteria_seen, (std::vector<std::size_t>{2, 0}));
  ASSERT_EQ(current_criteria.size(), 2u) << "the criteria of the last specification that had any";
  EXPECT_EQ(current_criteria[1].field_number.get(), 2);
}

TEST_F(BatchRunnerTest, PasswordsReachNeitherTheLogNorStandardError) {
  save("A");
  // One failed transfer and one missing file, so that texts from both error paths are searched for
  // the passwords.
  host_.transfers = {{RC_NO_ANSWER, 0, 0}};
  host_.start_result = RC_OK;
  ASSERT_EQ(run("A\r\nMISSING\r\n"), 0);
  const std::string log = read_text("ferrovex.log");
  for (const char* secret : {"HUSH1", "QQZ9"}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
    EXPECT_EQ(stderr_.find(secret), std::string::npos) << secret;
  }
}

TEST_F(BatchRunnerTest, AListOrLogThatCannotBeOpenedEndsTheRunWithMinusOne) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(run_batch("absent.lst", host_), -1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Error 2 Opening File absent.lst"), std::string::npos);
  // The list is opened before the log, so a missing list leaves no log behind.
  EXPECT_FALSE(std::filesystem::exists("ferrovex.log"));

  // A directory under the log's name makes opening it fail, here with error 21.
  std::filesystem::create_directory("ferrovex.log");
  save("A");
  EXPECT_EQ(run("A\r\n"), -1);
  EXPECT_NE(stderr_.find("Error 21 Opening File FERROVEX.LOG"), std::string::npos) << stderr_;
  // The log is opened before the host is touched, so a run that cannot log does not sign on.
  EXPECT_TRUE(host_.calls.empty());
}

TEST_F(BatchRunnerTest, ALogThatCannotBeWrittenIsReported) {
  save("A");
  write_text("jobs.lst", "A\r\n");
  // The disk is full after the log's first 40 bytes. The box texts go to a
  // pipe meanwhile, which no file-size limit cuts short.
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  // Flushed before the descriptor changes, so that text still in the buffer goes to the old
  // standard error and not into the pipe.
  std::fflush(stderr);
  const int saved_stderr = dup(STDERR_FILENO);
  dup2(pipe_ends[1], STDERR_FILENO);
  // Standard error is now the one write end left. Putting the saved descriptor back closes it, and
  // without that the read loop below would never see the end of the pipe.
  close(pipe_ends[1]);
  int result = 0;
  {
    // HEADER takes 25 bytes on disk, 21 characters and two CR LF pairs, so a limit of 40 lets it
    // through and cuts the log within the lines about A.
    test::FileSizeLimit full(40);
    ASSERT_TRUE(full.set());
    result = run_batch("jobs.lst", host_);
  }
  std::fflush(stderr);
  dup2(saved_stderr, STDERR_FILENO);
  close(saved_stderr);
  std::string said;
  char buffer[4096];
  for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(n));
  close(pipe_ends[0]);
  EXPECT_EQ(result, -1);
  EXPECT_NE(said.find("Error 27 Writing File FERROVEX.LOG"), std::string::npos) << said;
  // The five calls are sign-on, start, transfer, end and sign-off: a log that fails midway changes
  // the result to -1 but does not stop the run.
  EXPECT_EQ(host_.calls.size(), 5u) << "the transfers themselves still ran";
}

}  // namespace
}  // namespace fvx
