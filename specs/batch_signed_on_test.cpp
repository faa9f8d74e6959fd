// The batch runner in this process over a real sign-on: `emu5250 serve`
// stays resident beside the test with the demo host, the test signs on and
// starts the host application the way the interactive log-on does, and then
// runs a batch that starts signed on.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "e2e/served_host_test.h"
#include "e2e/spec_writer.h"
#include "e2e/text_files.h"
#include "host/signon.h"
#include "records/transfer_spec.h"
#include "specs/batch_runner.h"
#include "specs/logon_state.h"

namespace fvx {
namespace {

// NAME.xfr downloading the demo customers into NAME.CSV.
void save(const std::string& name, const char* force_log_on, const char* session) {
  ASSERT_TRUE(test::save_spec(name, {.force_log_on = force_log_on, .session = session}));
}

class SignedOnBatch : public test::ServedHostTest {
 protected:
  int run(const std::string& list) {
    EXPECT_TRUE(test::write_text("jobs.lst", list));
    testing::internal::CaptureStderr();
    const int result = run_batch("jobs.lst");
    stderr_ = testing::internal::GetCapturedStderr();
    log_ = test::without_cr(test::read_text("ferrovex.log"));
    return result;
  }

  std::string log_;
  std::string stderr_;
};

TEST_F(SignedOnBatch, TheSignOnInForceServesTheRunAndStays) {
  sign_on_as_the_menus_do();
  const LogonParams before = current_logon;
  save("KEPT", "No", "1st Avail. Session");
  ASSERT_EQ(run("KEPT\r\n"), 0);
  EXPECT_NE(log_.find("\nRunning Transfer Specification KEPT.xfr\n\nTransfer Specification KEPT.xfr Successfully"),
            std::string::npos)
      << log_;
  EXPECT_EQ(log_.find("Logging Onto Host"), std::string::npos);
  EXPECT_EQ(logged_on, 1);
  EXPECT_EQ(std::memcmp(&current_logon, &before, sizeof before), 0);
  EXPECT_EQ(fixed_text(current_spec.name), "KEPT") << "not reset: the run did not sign on by itself";
  EXPECT_TRUE(std::filesystem::exists("KEPT.CSV"));
}

TEST_F(SignedOnBatch, AForcedSignOnThatFailsLeavesTheHostSignedOffWithAWarning) {
  sign_on_as_the_menus_do();
  // Session 7 is no display session: the new sign-on fails.
  save("FORCED", "Yes", "Session 7");
  ASSERT_EQ(run("FORCED\r\n"), 0);
  EXPECT_EQ(log_.substr(log_.find("\n\n") + 2),
            "\nRunning Transfer Specification FORCED.xfr\n\n"
            "Forcing Log On\n"
            "Logging Onto Host\n"
            "Error 2015 Logging Onto Host\n"
            "\nDone With File Transfers\n"
            "\n\nWarning: Ferrovex Logged Off Host\n"
            "\n\n< Strike Any Key to Return to Ferrovex ... >\n");
  EXPECT_EQ(logged_on, 0);
  // The old sign-on really ended: the session shows the sign-on screen.
  LogonParams again = current_logon;
  EXPECT_EQ(host_log_off(again), RC_NOT_SIGNED_ON);
  for (const char* secret : {"FVXPASS", "PW01"}) {
    EXPECT_EQ(log_.find(secret), std::string::npos) << secret;
    EXPECT_EQ(stderr_.find(secret), std::string::npos) << secret;
  }
}

}  // namespace
}  // namespace fvx
