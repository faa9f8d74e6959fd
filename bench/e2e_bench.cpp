// End to end: a download and an upload of a 100,000-record view through
// `emu5250 serve` and the host database. The program's whole transfer is a
// batch run of one specification over the sign-on in force (run_batch, the
// road every transfer takes: specification, request, engine, formats, PC
// file, run log, progress box). Beside it, in the same iteration, a minimal
// PC-side client asks the same host for the same transfer with the same
// requests and only discards the blocks (download) or sends blocks prepared
// beforehand (upload). The ratio is the program's time over the client's;
// blocks per second of the client is what the screen round trip allows.
// The ratio reported is the median over the iterations (see report()).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "e2e/text_files.h"
#include "host/packing.h"
#include "host/protocol.h"
#include "session/session.h"
#include "specs/batch_runner.h"
#include "specs/request_fill.h"
#include "testing/temp_dir.h"
#include "toolkit/toolkit.h"
#include "transfer/block_exchange.h"
#include "transfer/open_view.h"
#include "transfer/run_transfer.h"
#include "transfer/transfer_context.h"
#include "transfer/upload_blocks.h"

namespace fvx::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::int64_t RECORDS = 100'000;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

struct ClientRun {
  std::uint64_t records = 0;
  std::uint64_t blocks = 0;
};

// The host records of the client's last download, each record_stride bytes
// as the blocks carry them: the upload sends them again.
std::vector<std::uint8_t> received_records;
std::size_t received_stride = 0;

TransferRequest request_for(const std::string& name, const test::SpecOptions& options) {
  TransferRequest request{};
  fill_transfer_request(test::make_spec(name, options), request);
  return request;
}

void check(ResultCode rc, const char* what) {
  if (rc != RC_OK) fail(std::string(what) + " failed with " + std::to_string(rc));
}

// Begin, identify, the two-step open, block requests until the end, the
// end of the exchange and the end request: what the engine sends, without
// converting or writing anything.
ClientRun client_download(bool keep) {
  TransferRequest request = request_for("DOWN", big_download());
  ClientRun run;
  TransferContext ctx;
  ctx.system_type = AS_400;
  check(begin_host_transfer(request), "begin");
  check(open_view(ctx, request, {}), "open");
  if (keep) {
    received_records.clear();
    received_stride = ctx.record_stride();
  }
  std::vector<std::uint8_t> block(SCREEN_SIZE);
  for (;;) {
    std::uint32_t sent_at = 0;
    check(send_request_header(REQ_NEXT_BLOCK, 0, false), "block request");
    check(press_enter_no_wait(sent_at), "Enter");
    check(await_host_answer(sent_at), "block answer");
    ReplyHeader header{};
    check(read_reply_header(header), "block reply");
    bool present = false;
    std::size_t length = 0;
    check(read_data_block(header, block, present, length), "block read");
    if (!present) break;
    const std::size_t records = length / ctx.record_stride();
    run.records += records;
    ++run.blocks;
    if (keep) received_records.insert(received_records.end(), block.begin(), block.begin() + records * ctx.record_stride());
  }
  close_exchange(RC_OK);
  check(send_end_host_app(), "end request");
  return run;
}

// The same framing for an upload: blocks of the prepared records as the
// engine fills them, sent without waiting for an intermediate block's
// reply, the last one and the end of data waited for.
ClientRun client_upload() {
  TransferRequest request = request_for("UP", big_upload());
  ClientRun run;
  TransferContext ctx;
  ctx.system_type = AS_400;
  check(begin_host_transfer(request), "begin");
  check(open_view(ctx, request, {}), "open");
  const std::size_t stride = ctx.record_stride();
  if (stride != received_stride) fail("the upload view's records differ from the download's");
  const bool packed = !ctx.unpacked_blocks;
  const std::size_t per_block = upload_block_capacity(ctx) / stride;
  const std::size_t total = received_records.size() / stride;
  std::vector<std::uint8_t> block(UPLOAD_BLOCK_BUFFER);
  bool outstanding = false;
  std::uint32_t sent_at = 0;
  auto await_previous = [&] {
    if (!outstanding) return;
    outstanding = false;
    check(await_host_answer(sent_at), "block answer");
    ReplyHeader header{};
    check(read_reply_header(header), "block reply");
  };
  for (std::size_t first = 0; first < total; first += per_block) {
    const std::size_t n = std::min(per_block, total - first);
    const std::size_t length = n * stride;
    std::copy_n(received_records.begin() + static_cast<std::ptrdiff_t>(first * stride), length, block.begin());
    std::size_t screen_bytes = length, remainder = 0;
    if (packed) screen_bytes = pack_7in8(length, block, remainder);
    await_previous();
    check(write_request_data(screen_bytes, block.data()), "block write");
    check(send_request_header(REQ_OPEN_SEND, static_cast<std::uint16_t>(length), packed), "block header");
    const bool last = first + n == total;
    if (last) {
      ReplyHeader header{};
      check(await_reply(header), "last block");
    } else {
      check(press_enter_no_wait(sent_at), "Enter");
      outstanding = true;
    }
    run.records += n;
    ++run.blocks;
  }
  await_previous();
  check(send_request_header(REQ_END_OF_DATA, 0, false), "end of data");
  ReplyHeader header{};
  check(await_reply(header), "end of data reply");
  close_exchange(RC_OK);
  check(send_end_host_app(), "end request");
  return run;
}

// The program's transfer: run_batch over a list naming one specification.
double program_transfer(const std::string& list) {
  const auto start = Clock::now();
  if (run_batch(list) != 0) fail("run_batch " + list);
  return seconds_since(start);
}

// The ratio is the median of the iterations' ratios, each of a program run
// and a client run side by side: the host database and the machine drift
// over a run (every upload adds 100,000 records).
void report(benchmark::State& state, double ours, double client, const ClientRun& run, std::vector<double> ratios) {
  const double iterations = static_cast<double>(state.iterations());
  std::sort(ratios.begin(), ratios.end());
  const std::size_t n = ratios.size();
  state.counters["ratio"] = n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;  // target <= 1.15
  state.counters["ratio_min"] = ratios.front();
  state.counters["ratio_max"] = ratios.back();
  state.counters["records_per_s"] = static_cast<double>(run.records) * iterations / ours;
  state.counters["client_records_per_s"] = static_cast<double>(run.records) * iterations / client;
  state.counters["client_blocks_per_s"] = static_cast<double>(run.blocks) * iterations / client;
  state.counters["blocks"] = static_cast<double>(run.blocks);
}

// One side after the other, the order swapped every iteration so that a
// drift of the machine's load weighs on both alike.
template <typename Client>
void side_by_side(benchmark::State& state, const std::string& list, Client client) {
  double ours = 0, minimal = 0;
  std::vector<double> ratios;
  ClientRun run;
  bool program_first = true;
  for (auto _ : state) {
    double program = 0;
    if (program_first) program = program_transfer(list);
    const auto start = Clock::now();
    run = client();
    const double client_seconds = seconds_since(start);
    if (!program_first) program = program_transfer(list);
    program_first = !program_first;
    if (run.records != static_cast<std::uint64_t>(RECORDS)) fail("the client did not move every record");
    ours += program;
    minimal += client_seconds;
    ratios.push_back(program / client_seconds);
    state.SetIterationTime(program);
  }
  report(state, ours, minimal, run, ratios);
}

void BM_download_100k(benchmark::State& state) {
  side_by_side(state, "down.lst", [] { return client_download(true); });
}

void BM_upload_100k(benchmark::State& state) { side_by_side(state, "up.lst", client_upload); }

BENCHMARK(BM_download_100k)->Iterations(16)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_upload_100k)->Iterations(16)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fvx::bench

int main(int argc, char** argv) {
  using namespace fvx::bench;
  benchmark::Initialize(&argc, argv);
  fvx::test::ScopedWorkingDirectory directory("ferrovex-e2e-bench");
  prepare_directory(RECORDS);
  require(fvx::test::save_spec("DOWN", big_download()), "cannot save DOWN");
  require(fvx::test::save_spec("UP", big_upload()), "cannot save UP");
  require(fvx::test::write_text("down.lst", "DOWN\r\n"), "cannot write down.lst");
  require(fvx::test::write_text("up.lst", "UP\r\n"), "cannot write up.lst");
  fvx::tk::StartOptions options;
  options.backend = fvx::tk::BackendChoice::Headless;
  if (fvx::tk::start(options) != 0) fail("toolkit");
  {
    const auto emulator = serve();
    const fvx::LogonParams params = sign_on_and_start();
    // The batch runner's boxes also go to standard error when headless.
    quiet_standard_error();
    // The uploads send what the downloads brought: both run once first.
    program_transfer("down.lst");
    client_download(true);
    benchmark::RunSpecifiedBenchmarks();
    end_and_sign_off(params);
  }
  fvx::tk::end();
  benchmark::Shutdown();
  return 0;
}
