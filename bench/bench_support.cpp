/*
 * Readies a benchmark's directory, emulator and sign-on, and takes the readings its figures are
 * made from. The steps build on one another: prepare_directory fills the current directory, serve
 * starts the emulator there, and sign_on_and_start works on the session serve selected. A step
 * that fails ends the process, so the code after it can count on success. Figures gather in one
 * list until print_figures writes them out.
 */
#include "bench/bench_support.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "e2e/e2e_programs.h"
#include "emu5250/control_block.h"
#include "e2e/spec_writer.h"
#include "host/host_app.h"
#include "host/signon.h"
#include "session/session.h"
#include "specs/logon_state.h"

namespace fvx::bench {

namespace {

// The benchmark source member as large as the database tool makes it by
// default: the figures were taken beside it.
constexpr std::int64_t SOURCE_LINES = 10'000;

}  // namespace

void fail(const std::string& what) {
  std::fprintf(stdout, "benchmark failed: %s\n", what.c_str());
  std::fflush(stdout);
  std::exit(1);
}

void require(bool ok, const std::string& what) {
  if (!ok) fail(what);
}

void quiet_standard_error() {
  const int null = open("/dev/null", O_WRONLY);
  // If /dev/null cannot be opened, standard error stays as it was. After dup2 the extra descriptor
  // is no longer needed.
  if (null >= 0) {
    dup2(null, STDERR_FILENO);
    close(null);
  }
}

void prepare_directory(std::int64_t records, std::int64_t wide_records) {
  // The result is an error text, empty on success, so it serves as both the condition and the
  // message below.
  const std::string failed = test::prepare_working_directory(
      std::filesystem::current_path().string(),
      {.records = records, .source_lines = SOURCE_LINES, .wide_records = wide_records});
  require(failed.empty(), failed);
  require(test::load_scan_code_table(), "scancode.tbl");
}

std::uint64_t own_cpu_ns() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // A timeval holds seconds and microseconds: 2 s and 500 us give 2,000,500,000 ns. User and
  // system time are added, so work in the kernel counts too.
  auto ns = [](const timeval& t) {
    return static_cast<std::uint64_t>(t.tv_sec) * 1'000'000'000u + static_cast<std::uint64_t>(t.tv_usec) * 1000u;
  };
  return ns(usage.ru_utime) + ns(usage.ru_stime);
}

std::uint64_t process_cpu_ns(pid_t pid) {
  // The first number of a thread's schedstat is its time on a processor,
  // in nanoseconds.
  std::uint64_t total = 0;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code error;
  // With `error` passed, a process that is already gone gives an empty range and a sum of 0
  // instead of an exception.
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream stat(task.path() / "schedstat");
    std::uint64_t on_cpu = 0;
    if (stat >> on_cpu) total += on_cpu;
  }
  return total;
}

HostCounters host_counters() {
  const dos::PcMemory& memory = pc_memory();
  // Entry 0 belongs to session 1 and gives the segment of its block. The counters are running
  // totals, so callers subtract two readings; unsigned arithmetic keeps that right across a wrap:
  // from 4,294,967,290 to 10 is 16.
  const std::uint16_t block = session_table.entries[0];
  return HostCounters{memory.read32(dos::linear_address(block, emu::CB_HOST_BUSY_US)),
                      memory.read32(dos::linear_address(block, emu::CB_HOST_ANSWERS))};
}

namespace {

struct Figure {
  std::string figure;
  double value;
  std::string target;
};
std::vector<Figure> figures;

}  // namespace

void note_figure(const std::string& figure, double value, const std::string& target) {
  figures.push_back({figure, value, target});
}

void print_figures() {
  if (figures.empty()) return;
  std::printf("\n%-58s %12s   %s\n", "figure", "result", "target");
  for (const Figure& f : figures) std::printf("%-58s %12.3f   %s\n", f.figure.c_str(), f.value, f.target.c_str());
  std::fflush(stdout);
}

test::SpecOptions big_download() {
  return test::download("BIGRD", "0- Variable Length Fields", "BIG.CSV");
}
test::SpecOptions big_upload() { return test::upload("BIGEN", "0- Variable Length Fields", "BIG.CSV"); }

std::unique_ptr<test::ServedEmulator> serve(const std::string& options) {
  auto emulator = std::make_unique<test::ServedEmulator>(options);
  // The emulator must be found before a session can be selected. The caller owns the returned
  // object and keeps it for as long as it uses the session.
  require(emulator->found(), "emu5250 serve did not come up: " + emulator->output());
  require(select_session(1) == RC_OK, "no display session 1");
  return emulator;
}

LogonParams sign_on_and_start() {
  LogonParams params = test::demo_logon_params();
  // Any result other than zero is a failure. The globals below are set only after both calls
  // succeed, so logged_on never announces a half-made sign-on.
  if (ResultCode rc = host_log_on(params)) fail("sign-on: " + std::to_string(rc));
  if (ResultCode rc = host_start_app(params)) fail("host application start: " + std::to_string(rc));
  logged_on = 1;
  current_logon = params;
  return params;
}

void end_and_sign_off(const LogonParams& params) {
  // The reverse of the start: the application ends while the sign-on still stands, then the
  // session logs off.
  host_end_app();
  host_log_off(params);
  logged_on = 0;
}

}  // namespace fvx::bench
