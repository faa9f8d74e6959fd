// The cost of waiting. A 5-second host stall (`emu5250 serve --latency
// 5000`): the processor time the program's waits take meanwhile (getrusage
// of this process) and the emulator's (its threads, from /proc: the
// session's key taker and host), over the wall time. And a host that
// answers at once: how long after the answer the
// program's wait returns, with the resident emulator of emu5250 in this
// process and a host connection that notes the moment it hands its answer back
// (the emulator raises the reply flag right behind it).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdlib.h>
#include <thread>
#include <vector>

#include "bench/bench_support.h"
#include "emu5250/emulator.h"
#include "emu5250/host_connection.h"
#include "hostsim/screen_text.h"
#include "session/control_block.h"
#include "session/session.h"
#include "testing/temp_dir.h"
#include "transfer/block_exchange.h"

namespace fvx::bench {
namespace {

using Clock = std::chrono::steady_clock;

// The host each benchmark needs, set up when it starts (one at a time:
// the session layer works on one emulator).
std::unique_ptr<test::ServedEmulator> stalling_emulator;
std::unique_ptr<emu::Emulator> instant_emulator;

void use_stalling_host();
void use_instant_host();

// --- A 5-second stall ----------------------------------------------------

// Enter on the sign-on screen, answered 5 seconds later, through the wait
// of the Enter operations (press_enter_and_wait) or the block loops'
// (Enter without waiting, then await_host_answer).
void BM_stall_5s(benchmark::State& state) {
  use_stalling_host();
  const bool block_wait = state.range(0) == 1;
  double cpu = 0, emulator_cpu = 0, wall = 0;
  for (auto _ : state) {
    const std::uint64_t cpu_before = own_cpu_ns();
    const std::uint64_t emulator_before = process_cpu_ns(stalling_emulator->pid());
    const auto start = Clock::now();
    if (block_wait) {
      std::uint32_t sent_at = 0;
      if (press_enter_no_wait(sent_at) != RC_OK || await_host_answer(sent_at) != RC_OK) fail("no answer");
    } else if (press_enter_and_wait(90) != RC_OK) {
      fail("no answer");
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    cpu += static_cast<double>(own_cpu_ns() - cpu_before) / 1e9;
    emulator_cpu += static_cast<double>(process_cpu_ns(stalling_emulator->pid()) - emulator_before) / 1e9;
    wall += elapsed;
    state.SetIterationTime(elapsed);
  }
  state.counters["program_percent_of_a_core"] = 100 * cpu / wall;
  state.counters["emulator_percent_of_a_core"] = 100 * emulator_cpu / wall;
  state.counters["together_percent_of_a_core"] = 100 * (cpu + emulator_cpu) / wall;  // target <= 2
  state.counters["together_cpu_ms"] = 1000 * (cpu + emulator_cpu) / static_cast<double>(state.iterations());
  note_figure(std::string("5 s stall, ") + (block_wait ? "block wait" : "Enter wait") + ": program + emulator % of a core",
              100 * (cpu + emulator_cpu) / wall, "<= 2");
}

// --- An instant host -------------------------------------------------------

// How long the host of the instant-host runs takes before it answers, and
// when it handed back its last answer.
std::atomic<int> answer_delay_ms{0};
std::atomic<Clock::rep> answered_at{0};

class InstantHost final : public emu::HostConnection {
 public:
  hostsim::Screen connect() override { return hostsim::blank_screen(); }
  hostsim::Answer on_enter(hostsim::Screen&) override {
    if (int ms = answer_delay_ms.load()) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    answered_at.store(Clock::now().time_since_epoch().count());
    return hostsim::Answer::Written;
  }
  std::vector<hostsim::InputField> secret_fields(const hostsim::Screen&) const override { return {}; }
};

// From the host's answer to the end of the program's wait, for an answer
// that comes at once (the wait still spinning) and 1, 20 and 50 ms after
// Enter (the wait asleep on the wake-up word). Microseconds: median, 99th
// and 99.9th percentile and largest of the samples.
void BM_instant_host_seen(benchmark::State& state) {
  use_instant_host();
  answer_delay_ms = static_cast<int>(state.range(0));
  std::vector<double> delays;
  for (auto _ : state) {
    const auto start = Clock::now();
    if (press_enter_and_wait(90) != RC_OK) fail("no answer");
    const auto seen = Clock::now();
    const auto answered = Clock::time_point(Clock::duration(answered_at.load()));
    delays.push_back(std::chrono::duration<double, std::micro>(seen - answered).count());
    state.SetIterationTime(std::chrono::duration<double>(seen - start).count());
  }
  std::sort(delays.begin(), delays.end());
  auto at = [&](double q) { return delays[static_cast<std::size_t>(q * static_cast<double>(delays.size() - 1))]; };
  state.counters["seen_after_us_median"] = at(0.5);
  state.counters["seen_after_us_p99"] = at(0.99);
  state.counters["seen_after_us_p999"] = at(0.999);  // target <= 100
  state.counters["seen_after_us_max"] = delays.back();
  state.counters["samples"] = static_cast<double>(delays.size());
  if (answer_delay_ms == 0) {
    note_figure("instant host seen after, us: median", at(0.5), "-");
    note_figure("instant host seen after, us: p99.9", at(0.999), "<= 100");
    note_figure("instant host seen after, us: maximum", delays.back(), "reported");
  }
}

void use_stalling_host() {
  if (stalling_emulator) return;
  instant_emulator.reset();
  // The sign-on screen's Enter, answered after 5 seconds.
  stalling_emulator = serve("--latency 5000");
}

void use_instant_host() {
  if (instant_emulator) return;
  stalling_emulator.reset();
  const std::string image = (std::filesystem::current_path() / "pcmem-instant").string();
  auto started = emu::Emulator::start(image, emu::EmulatorSetup{{{emu::SessionKind::Display}}, ""},
                                      [](int, hostsim::SystemType) { return std::make_unique<InstantHost>(); });
  if (!started.ok()) fail("in-process emulator: " + started.error().message);
  instant_emulator = std::move(started.value());
  setenv("FERROVEX_PCMEM", image.c_str(), 1);
  reset_session_state();
  if (find_emulator() != 0 || select_session(1) != RC_OK) fail("in-process emulator not found");
}

BENCHMARK(BM_stall_5s)->ArgName("block_wait")->Arg(0)->Arg(1)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_instant_host_seen)->ArgName("answer_after_ms")->Arg(0)->Iterations(20'000)->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_instant_host_seen)->ArgName("answer_after_ms")->Arg(1)->Arg(20)->Arg(50)->Iterations(200)->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fvx::bench

int main(int argc, char** argv) {
  using namespace fvx::bench;
  benchmark::Initialize(&argc, argv);
  fvx::test::ScopedWorkingDirectory directory("ferrovex-wait-bench");
  prepare_directory(0);
  benchmark::RunSpecifiedBenchmarks();
  print_figures();
  fvx::reset_session_state();
  stalling_emulator.reset();
  instant_emulator.reset();
  benchmark::Shutdown();
  return 0;
}
