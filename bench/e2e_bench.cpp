// End to end: downloads and uploads of 1,000,000 records through
// `emu5250 serve` and the simulated host, each measured against the host's
// own busy time for the same transfer. The program's transfer is a batch run
// of one specification over the sign-on in force (run_batch, the road every
// transfer takes: specification, request, engine, formats, PC file, run
// log, progress box). The emulator counts, in its block, how long its host
// took over every Enter; that sum for the transfer is what no client of the
// screen could beat, so "wall / host busy" is how much the hand-off, the
// waits and the PC's own work add. Beside it, the processor time of the
// program (this process) and of the emulator (its threads, host included)
// per record. Every figure is the median over the iterations. The data
// sets live in /dev/shm when the machine has it (unless TMPDIR says
// otherwise): replacing a PC file of 50 MB on a disk that other users keep
// busy waits for its write-back, up to half a second, which is neither the
// hand-off nor the host.
//
// `e2e_bench --prepare DIR` only fills DIR the way the benchmarks' data set
// is filled (host database, specifications, lists), so that another build's
// `emu5250 run -- ferrovex /BLIST` can be timed in it as a whole process.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "e2e/text_files.h"
#include "hostsim/host_database.h"
#include "hostsim/sqlite_statement.h"
#include "session/session.h"
#include "specs/batch_runner.h"
#include "testing/temp_dir.h"
#include "toolkit/toolkit.h"

namespace fvx::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::int64_t RECORDS = 1'000'000;
// The wide view's records are 416 bytes: 100,000 of them already take
// 33,334 blocks (three records a block).
constexpr std::int64_t WIDE_RECORDS = 100'000;
// A DIF table holds at most 65,535 rows.
constexpr std::int64_t DIF_RECORDS = 65'535;

struct Transfer {
  const char* name;      // the specification and its list, NAME.lst
  const char* view;
  const char* format;
  const char* pc_file;
  bool upload;
  const char* member;    // the member an upload fills, emptied before each
  std::int64_t records;
  const char* made_by;   // an upload's PC file: the download that writes it
  const char* target;    // of wall / host busy
};

// The data set of 1,000,000 records (views of 47, 13 and 416 bytes a record).
const Transfer LARGE_SET[] = {
    {"D0", "BIGRD", "0- Variable Length Fields", "BIG.CSV", false, "", RECORDS, "", "<= 1.15"},
    {"U0", "BIGEN", "0- Variable Length Fields", "BIG.CSV", true, "BIGNEW", RECORDS, "D0", "<= 1.3"},
    {"D6", "BIGRD", "6- ASCII Fixed Length", "BIG.TXT", false, "", RECORDS, "", "-"},
    {"U6", "BIGEN", "6- ASCII Fixed Length", "BIG.TXT", true, "BIGNEW", RECORDS, "D6", "-"},
    {"DN", "BIGNRD", "0- Variable Length Fields", "NARROW.CSV", false, "", RECORDS, "", "-"},
    {"UN", "BIGNEN", "0- Variable Length Fields", "NARROW.CSV", true, "BIGNEW", RECORDS, "DN", "-"},
    {"DW", "BIGWRD", "0- Variable Length Fields", "WIDE.CSV", false, "", WIDE_RECORDS, "", "-"},
    {"UW", "BIGWEN", "0- Variable Length Fields", "WIDE.CSV", true, "WIDENEW", WIDE_RECORDS, "DW", "-"},
};
// The DIF data set: as many records as a DIF table can hold.
const Transfer DIF_SET[] = {
    {"D2", "BIGRD", "2- Data Interchange (DIF)", "BIG.DIF", false, "", DIF_RECORDS, "", "-"},
    {"U2", "BIGEN", "2- Data Interchange (DIF)", "BIG.DIF", true, "BIGNEW", DIF_RECORDS, "D2", "-"},
};

// Fills the current directory with a data set and its specifications.
void prepare_set(std::int64_t records, std::int64_t wide_records, std::span<const Transfer> transfers) {
  prepare_directory(records, wide_records);
  for (const Transfer& t : transfers) {
    const test::SpecOptions options =
        t.upload ? test::upload(t.view, t.format, t.pc_file) : test::download(t.view, t.format, t.pc_file);
    require(test::save_spec(t.name, options), std::string("cannot save ") + t.name);
    require(test::write_text(std::string(t.name) + ".lst", std::string(t.name) + "\r\n"),
            std::string("cannot write the list of ") + t.name);
  }
}

// One data set in a directory of its own, with its emulator served and
// signed on while its benchmarks run (one set at a time: the session
// layer works on one emulator).
struct DataSet {
  std::string directory;
  std::unique_ptr<test::ServedEmulator> emulator;
  LogonParams params{};
};
DataSet large_set, dif_set;
DataSet* active = nullptr;

void use(DataSet& set) {
  if (active == &set) return;
  if (active != nullptr) {
    end_and_sign_off(active->params);
    active->emulator.reset();
  }
  std::filesystem::current_path(set.directory);
  set.emulator = serve();
  set.params = sign_on_and_start();
  active = &set;
}

void empty_member(const char* member) {
  auto db = hostsim::HostDatabase::open("host.db");
  if (!db.ok()) fail("host.db: " + db.error().message);
  const std::string sql = std::string("DELETE FROM records WHERE member_id = (SELECT id FROM members WHERE "
                                      "library = 'BENCHLIB' AND name = '") + member + "')";
  std::string error;
  if (!hostsim::execute_sql(db.value()->connection(), sql.c_str(), &error)) fail("emptying " + std::string(member) + ": " + error);
}

std::int64_t logged_records() {
  const std::string log = test::read_text("ferrovex.log");
  const auto done = log.find("Successfully Completed\r\n");
  if (done == std::string::npos) fail("the run log shows no success: " + log);
  return std::stoll(log.substr(done + std::strlen("Successfully Completed\r\n")));
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void run_transfer_case(benchmark::State& state, DataSet& set, const Transfer& t) {
  use(set);
  const std::string list = std::string(t.name) + ".lst";
  const double records = static_cast<double>(t.records);
  std::vector<double> ratio, wall, busy, program_us, emulator_us, answers;
  if (t.upload && !std::filesystem::exists(t.pc_file)) {
    if (run_batch(std::string(t.made_by) + ".lst") != 0) fail(std::string("the download ") + t.made_by);
  }
  for (auto _ : state) {
    if (t.upload) {
      state.PauseTiming();
      empty_member(t.member);
      state.ResumeTiming();
    }
    const HostCounters host_before = host_counters();
    const std::uint64_t program_before = own_cpu_ns();
    const std::uint64_t emulator_before = process_cpu_ns(set.emulator->pid());
    const auto start = Clock::now();
    if (run_batch(list) != 0) fail("run_batch " + list);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const std::uint64_t program_ns = own_cpu_ns() - program_before;
    const std::uint64_t emulator_ns = process_cpu_ns(set.emulator->pid()) - emulator_before;
    const HostCounters host_after = host_counters();
    state.SetIterationTime(seconds);
    if (logged_records() != t.records) fail(list + ": not every record went through");
    const double host_seconds = static_cast<double>(host_after.busy_us - host_before.busy_us) / 1e6;
    wall.push_back(seconds);
    busy.push_back(host_seconds);
    ratio.push_back(seconds / host_seconds);
    program_us.push_back(static_cast<double>(program_ns) / 1e3 / records);
    emulator_us.push_back(static_cast<double>(emulator_ns) / 1e3 / records);
    answers.push_back(static_cast<double>(host_after.answers - host_before.answers));
  }
  state.counters["wall_s"] = median(wall);
  state.counters["host_busy_s"] = median(busy);
  state.counters["wall_over_host_busy"] = median(ratio);  // download format 0 <= 1.15, upload <= 1.3
  state.counters["wall_over_host_busy_min"] = *std::min_element(ratio.begin(), ratio.end());
  state.counters["wall_over_host_busy_max"] = *std::max_element(ratio.begin(), ratio.end());
  state.counters["program_cpu_us_per_record"] = median(program_us);
  state.counters["emulator_cpu_us_per_record"] = median(emulator_us);
  std::vector<double> together(program_us.size());
  for (std::size_t i = 0; i < together.size(); ++i) together[i] = program_us[i] + emulator_us[i];
  state.counters["cpu_us_per_record"] = median(together);
  state.counters["records_per_s"] = records / median(wall);
  state.counters["host_answers"] = median(answers);
  const std::string what = std::string(t.upload ? "upload " : "download ") + t.view + " format " + t.format[0] + ", ";
  note_figure(what + "wall / host busy", median(ratio), t.target);
  note_figure(what + "program + emulator CPU us/record", median(together), "-");
}

void register_set(DataSet& set, std::span<const Transfer> transfers) {
  for (const Transfer& t : transfers) {
    const std::string name = std::string(t.upload ? "BM_upload/" : "BM_download/") + t.view + "/" + t.format;
    benchmark::RegisterBenchmark(name.c_str(), [&set, &t](benchmark::State& state) { run_transfer_case(state, set, t); })
        ->Iterations(5)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
}

// The large set in DIR, the DIF set in DIR/dif.
void prepare_all(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir / "dif");
  std::filesystem::current_path(dir);
  prepare_set(RECORDS, WIDE_RECORDS, LARGE_SET);
  std::filesystem::current_path(dir / "dif");
  prepare_set(DIF_RECORDS, 0, DIF_SET);
}

}  // namespace
}  // namespace fvx::bench

int main(int argc, char** argv) {
  using namespace fvx::bench;
  if (argc == 3 && std::strcmp(argv[1], "--prepare") == 0) {
    prepare_all(std::filesystem::absolute(argv[2]));
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (std::getenv("TMPDIR") == nullptr && std::filesystem::is_directory("/dev/shm")) setenv("TMPDIR", "/dev/shm", 1);
  fvx::test::ScopedWorkingDirectory directory("ferrovex-e2e-bench");
  prepare_all(directory.path());
  large_set.directory = directory.path().string();
  dif_set.directory = (directory.path() / "dif").string();
  fvx::tk::StartOptions options;
  options.backend = fvx::tk::BackendChoice::Headless;
  if (fvx::tk::start(options) != 0) fail("toolkit");
  register_set(large_set, LARGE_SET);
  register_set(dif_set, DIF_SET);
  // The batch runner's boxes also go to standard error when headless.
  quiet_standard_error();
  benchmark::RunSpecifiedBenchmarks();
  print_figures();
  if (active != nullptr) {
    end_and_sign_off(active->params);
    active->emulator.reset();
  }
  std::filesystem::current_path(directory.path());
  fvx::tk::end();
  benchmark::Shutdown();
  return 0;
}
