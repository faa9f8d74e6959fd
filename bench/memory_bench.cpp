// Memory: the peak resident set of `ferrovex /B` downloading a view of
// 1,000 records and one of 1,000,000 (the host's large-data generator fills
// the database), each run beside `emu5250 run`. The peak is the program
// process's own (wait4 of the program, by this binary started as a small
// wrapper between the emulator and the program), not the emulator's.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "bench/bench_support.h"
#include "e2e/e2e_programs.h"
#include "e2e/shell.h"
#include "e2e/text_files.h"
#include "testing/temp_dir.h"

namespace fvx::bench {
namespace {

std::string self_path;

// memory_bench --peak-rss-of FILE -- PROGRAM ARGS...: runs the program,
// writes its peak resident set in KiB to FILE and ends with its status.
int wrap(int argc, char** argv) {
  if (argc < 5 || std::strcmp(argv[3], "--") != 0) return 2;
  const pid_t child = fork();
  if (child < 0) return 2;
  if (child == 0) {
    execv(argv[4], argv + 4);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return 2;
  std::ofstream(argv[2]) << usage.ru_maxrss << "\n";
  return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}

// A download of `records` records in format 0; the program's peak in KiB.
long peak_of_download(std::int64_t records) {
  test::ScopedWorkingDirectory directory("ferrovex-memory-bench");
  prepare_directory(records);
  require(test::save_spec("BIG", big_download()), "cannot save BIG");
  require(test::write_text("big.lst", "BIG\r\n"), "cannot write big.lst");
  const test::RunOptions wrapped{
      .wrapper = test::shell_quoted(self_path) + " --peak-rss-of rss.txt --", .trace = false};
  const std::string command = test::emulator_run_command(directory.path().string(), "/Bbig.lst", wrapped) +
                              " </dev/null >stdout.txt 2>stderr.txt";
  if (test::run_shell(command) != 0) fail("the download of " + std::to_string(records) + " records");
  const std::string text = test::read_text("ferrovex.log");
  const std::string expected = "BIG.xfr Successfully Completed\r\n" + std::to_string(records) + " Records Transferred";
  if (text.find(expected) == std::string::npos) fail("the run log of " + std::to_string(records) + ": " + text);
  long kib = 0;
  std::ifstream("rss.txt") >> kib;
  if (kib <= 0) fail("no peak resident set");
  return kib;
}

void BM_download_peak_rss(benchmark::State& state) {
  long small = 0, large = 0;
  for (auto _ : state) {
    small = peak_of_download(1'000);
    large = peak_of_download(1'000'000);
  }
  state.counters["peak_rss_kib_1k_records"] = static_cast<double>(small);
  state.counters["peak_rss_kib_1m_records"] = static_cast<double>(large);
  state.counters["ratio"] = static_cast<double>(large) / static_cast<double>(small);  // target <= 1.10
  note_figure("peak RSS, 1,000,000-record download / 1,000-record", state.counters["ratio"], "<= 1.10");
}

BENCHMARK(BM_download_peak_rss)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace fvx::bench

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--peak-rss-of") == 0) return fvx::bench::wrap(argc, argv);
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return 1;
  fvx::bench::self_path.assign(path, static_cast<std::size_t>(n));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  fvx::bench::print_figures();
  benchmark::Shutdown();
  return 0;
}
