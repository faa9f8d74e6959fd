// The batch runner in this process over a real sign-on: `emu5250 serve`
// stays resident beside the test with the demo host, the test signs on and
// starts the host application the way the interactive log-on does, and then
// runs a batch that starts signed on.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "dos/files.h"
#include "host/host_app.h"
#include "host/signon.h"
#include "session/scan_codes.h"
#include "session/session.h"
#include "specs/batch_runner.h"
#include "specs/logon_state.h"
#include "specs/spec_file.h"
#include "testing/temp_dir.h"
#include "specs/transfer_spec.h"
#include "toolkit/toolkit.h"

namespace fvx {
namespace {

std::string read_text(const std::string& name) {
  auto bytes = dos::read_whole_file(name);
  return bytes.ok() ? std::string(bytes.value().begin(), bytes.value().end()) : "";
}

std::string without_cr(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != '\r') out += c;
  }
  return out;
}

void save(const std::string& name, const char* force_log_on, const char* session) {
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
  set_spec_text(spec.force_log_on, force_log_on);
  set_spec_text(spec.session, session);
  ASSERT_TRUE(write_spec_file(spec_file_name(name), spec, {}).ok());
}

class SignedOnBatch : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string dir = dir_.path().string();
    ASSERT_EQ(std::system((std::string(EMU5250_PROGRAM) + " init " + dir + " >/dev/null").c_str()), 0);
    ASSERT_EQ(std::system((std::string(DEMO_SETUP_PROGRAM) + " " + dir).c_str()), 0);
    auto table = dos::read_whole_file("scancode.tbl");
    ASSERT_TRUE(table.ok() && table.value().size() == sizeof scan_code_table);
    std::memcpy(scan_code_table.data(), table.value().data(), sizeof scan_code_table);

    image_ = (dir_.path() / "pcmem").string();
    setenv("FERROVEX_PCMEM", image_.c_str(), 1);
    emulator_ = fork();
    ASSERT_GE(emulator_, 0);
    if (emulator_ == 0) {
      execl(EMU5250_PROGRAM, EMU5250_PROGRAM, "serve", static_cast<char*>(nullptr));
      _exit(127);
    }
    reset_session_state();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (find_emulator() != 0 && std::chrono::steady_clock::now() < until) {
      reset_session_state();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_GT(display_session_count, 0) << "emu5250 serve did not come up";

    tk::StartOptions options;
    options.backend = tk::BackendChoice::Headless;
    options.help_file = "no-such-help-file.hlp";
    ASSERT_EQ(tk::start(options), 0);
    reset_spec(current_spec);
    logged_on = 0;
  }
  void TearDown() override {
    tk::end();
    reset_session_state();
    if (emulator_ > 0) {
      kill(emulator_, SIGTERM);
      int status = 0;
      waitpid(emulator_, &status, 0);
    }
    unsetenv("FERROVEX_PCMEM");
    logged_on = 0;
  }

  // The interactive log-on's sign-on and start, leaving logged_on 1.
  void sign_on_as_the_menus_do() {
    LogonParams params{};
    params.system_type.set(3);
    std::strcpy(params.user_id, "FVXUSER");
    std::strcpy(params.password, "FVXPASS");
    std::strcpy(params.app_user_id, "FVX1");
    std::strcpy(params.app_password, "PW01");
    ASSERT_EQ(host_log_on(params), RC_OK);
    ASSERT_EQ(host_start_app(params), RC_OK);
    logged_on = 1;
    current_logon = params;
  }

  int run(const std::string& list) {
    auto file = dos::File::open("jobs.lst", dos::OpenMode::Create);
    EXPECT_TRUE(file.ok() && file.value().write_all(list));
    file.value().close();
    ::testing::internal::CaptureStderr();
    const int result = run_batch("jobs.lst");
    stderr_ = ::testing::internal::GetCapturedStderr();
    log_ = without_cr(read_text("ferrovex.log"));
    return result;
  }

  testing::ScopedWorkingDirectory dir_;
  std::string image_;
  pid_t emulator_ = -1;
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
  EXPECT_EQ(spec_text(current_spec.name), "KEPT") << "not reset: the run did not sign on by itself";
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
