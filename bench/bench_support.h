// What the end-to-end benchmarks share beyond the tests' own support: a
// set-up failure ends the benchmark with a message, the working directory
// is readied with the benchmark records and the program's scan code table,
// `emu5250 serve` is resident with display session 1 selected, and the
// demo sign-on with the host application started.
#pragma once

#include <sys/types.h>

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
// the demo database and `records` benchmark records (views BIGRD and
// BIGNRD, Enter views BIGEN and BIGNEN), and `wide_records` of the wide
// file (views BIGWRD and BIGWEN).
void prepare_directory(std::int64_t records, std::int64_t wide_records = 0);

// Processor time in nanoseconds: of this process, and of another process
// (the sum over its threads, from /proc).
std::uint64_t own_cpu_ns();
std::uint64_t process_cpu_ns(pid_t pid);

// What the emulator's block of session 1 counts for the benchmarks: the
// host's busy time (microseconds, modulo 2^32) and its answers.
struct HostCounters {
  std::uint32_t busy_us = 0;
  std::uint32_t answers = 0;
};
HostCounters host_counters();

// Figures beside their targets, printed together at the end of a
// benchmark program (print_figures), so that a run shows what it met.
void note_figure(const std::string& figure, double value, const std::string& target);
void print_figures();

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
