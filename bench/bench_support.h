// What the end-to-end benchmarks share beyond the tests' own support: a
// set-up failure ends the benchmark with a message, the working directory
// is readied with the benchmark records and the program's scan code table,
// `emu5250 serve` is resident with display session 1 selected, and the
// demo sign-on with the host application started.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "e2e/served_emulator.h"
#include "e2e/spec_writer.h"
#include "records/logon_params.h"

namespace fvx::bench {

// Ends the benchmark with a message: set-up failures leave no figure.
[[noreturn]] void fail(const std::string& what);
// fail(what) unless `ok`.
void require(bool ok, const std::string& what);

// Sends standard error to /dev/null (the program's headless boxes write
// there); fail() still reports on standard output.
void quiet_standard_error();

// Fills the current directory as a user's: the shipped files, signon.dat,
// scancode.tbl (also loaded into the program's table) and host.db holding
// the demo database and `records` benchmark records (view BIGRD, Enter
// view BIGEN).
void prepare_directory(std::int64_t records);

// The benchmark view BIGRD downloaded into BIG.CSV in format 0, and
// BIG.CSV uploaded into its Enter view BIGEN.
test::SpecOptions big_download();
test::SpecOptions big_upload();

// `emu5250 serve OPTIONS` at ./pcmem, found by the program's session layer
// and its display session 1 selected.
std::unique_ptr<test::ServedEmulator> serve(const std::string& options = "");

// The demo sign-on of the interactive log-on (AS/400, FVXUSER, application
// user FVX1) on the first display session, with the host application
// started; logged_on and current_logon say so afterwards.
LogonParams sign_on_and_start();
void end_and_sign_off(const LogonParams& params);

}  // namespace fvx::bench
