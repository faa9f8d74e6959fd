// The served-host test fixture.
#include "e2e/served_host_test.h"

#include "e2e/e2e_programs.h"
#include "e2e/spec_writer.h"
#include "host/host_app.h"
#include "host/signon.h"
#include "records/transfer_spec.h"
#include "session/session.h"
#include "specs/logon_state.h"
#include "toolkit/toolkit.h"

namespace fvx::test {

// The order matters: the directory is readied before the table is read from it and the emulator is
// started in it. Each ASSERT leaves SetUp at once, and the test body is then not run.
void ServedHostTest::SetUp() {
  ASSERT_EQ(prepare_working_directory(dir_.path().string()), "");
  ASSERT_TRUE(load_scan_code_table());
  emulator_ = std::make_unique<ServedEmulator>();
  ASSERT_GT(display_session_count, 0) << "emu5250 serve did not come up\n" << emulator_->output();
  tk::StartOptions options;
  options.backend = tk::BackendChoice::Headless;
  options.help_file = "no-such-help-file.hlp";
  ASSERT_EQ(tk::start(options), 0);
  reset_spec(current_spec);
  logged_on = 0;
}

// Runs after a failed SetUp too, when emulator_ may still be null; reset() allows that.
void ServedHostTest::TearDown() {
  tk::end();
  emulator_.reset();
  logged_on = 0;
}

// An ASSERT here returns from this function only, so a caller must check for a fatal failure
// itself. logged_on changes only once both host calls gave RC_OK.
void ServedHostTest::sign_on_as_the_menus_do() {
  LogonParams params = demo_logon_params();
  ASSERT_EQ(host_log_on(params), RC_OK);
  ASSERT_EQ(host_start_app(params), RC_OK);
  logged_on = 1;
  current_logon = params;
}

}  // namespace fvx::test
