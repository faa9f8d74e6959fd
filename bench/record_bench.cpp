// Every format's record writer (download) and reader (upload) on a batch of
// customer records with character, zoned, packed and binary fields with
// decimals, in host bytes per second, each beside a plain memcpy of the same
// host bytes. Each iteration times both, so the ratio comes from
// interleaved measurements of one run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "codepage/code_page_037.h"
#include "formats/format.h"
#include "formats/print_file.h"
#include "numbers/host_number.h"
#include "session/charset.h"

namespace {

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;
using fvx::FieldDescriptor;

// A packed block's capacity: the engine receives whole records up to it.
constexpr std::size_t BLOCK_BYTES = 1666;
// DIF and worksheet rows stop at 65535; longer runs start again at row 0,
// as a series of files would.
std::uint32_t row_of(std::size_t index) { return static_cast<std::uint32_t>(index % 65536); }

// The demo customer file: number, name, city, state, balance, credit
// limit, orders this year, discount rate (74 bytes).
const FieldDescriptor CUSTOMER_FIELDS[] = {
    FieldDescriptor::make(6, fvx::FIELD_ZONED, 0),  FieldDescriptor::make(30, fvx::FIELD_CHARACTER),
    FieldDescriptor::make(20, fvx::FIELD_CHARACTER), FieldDescriptor::make(2, fvx::FIELD_CHARACTER),
    FieldDescriptor::make(5, fvx::FIELD_PACKED, 2),  FieldDescriptor::make(4, fvx::FIELD_BINARY, 2),
    FieldDescriptor::make(2, fvx::FIELD_BINARY, 0),  FieldDescriptor::make(5, fvx::FIELD_ZONED, 3),
};
// A print view: one 136-byte field of control and line.
const FieldDescriptor PRINT_FIELDS[] = {FieldDescriptor::make(fvx::PRINT_RECORD_LENGTH, fvx::FIELD_CHARACTER)};

void use_code_page_037() {
  fvx::CharTable table{};
  std::copy(emu::CODE_PAGE_037_TO_ASCII.begin(), emu::CODE_PAGE_037_TO_ASCII.end(), table.begin());
  fvx::set_session_tables(table);
}

void fail(const char* what, std::size_t record) {
  std::fprintf(stderr, "record_bench: %s (record %zu)\n", what, record);
  std::exit(1);
}

void put_text(Bytes& record, const std::string& text, std::size_t length) {
  std::string padded = text;
  padded.resize(length, ' ');
  const std::size_t at = record.size();
  record.insert(record.end(), padded.begin(), padded.end());
  fvx::to_ebcdic(record.data() + at, length);
}

void put_number(Bytes& record, const std::string& text, FieldDescriptor d, std::size_t index) {
  const std::size_t at = record.size();
  record.resize(at + d.length());
  if (fvx::text_to_host_number(text, std::span(record).subspan(at), d, fvx::NumericOptions{}) != d.length())
    fail("number does not encode", index);
}

// Customer records, one after another as the blocks carry them.
Bytes customer_records(std::size_t count) {
  static const char* const CITIES[] = {"SPRINGFIELD", "RIVERTON", "LAKE CITY", "OAK HARBOR", "FAIRVIEW"};
  static const char* const STATES[] = {"IL", "WY", "MN", "WA", "OH"};
  Bytes all;
  char text[64];
  for (std::size_t i = 0; i < count; ++i) {
    put_number(all, std::to_string((100000 + i * 7) % 1000000), CUSTOMER_FIELDS[0], i);
    std::snprintf(text, sizeof text, "CUSTOMER %06zu & SONS", i);
    put_text(all, text, 30);
    put_text(all, CITIES[i % 5], 20);
    put_text(all, STATES[i % 5], 2);
    const long cents = static_cast<long>((i * 7919) % 10'000'000) * (i % 10 == 0 ? -1 : 1);
    std::snprintf(text, sizeof text, "%ld.%02ld", cents / 100, std::labs(cents % 100));
    if (cents < 0 && cents / 100 == 0) std::snprintf(text, sizeof text, "-0.%02ld", std::labs(cents));
    put_number(all, text, CUSTOMER_FIELDS[4], i);
    std::snprintf(text, sizeof text, "%zu.00", (i % 200) * 500);
    put_number(all, text, CUSTOMER_FIELDS[5], i);
    put_number(all, std::to_string(i % 97), CUSTOMER_FIELDS[6], i);
    std::snprintf(text, sizeof text, "0.%03zu", i % 120);
    put_number(all, text, CUSTOMER_FIELDS[7], i);
  }
  return all;
}

// Print records of a System/38 report: skip one line, 132 characters.
Bytes print_records(std::size_t count) {
  Bytes all;
  char text[160];
  for (std::size_t i = 0; i < count; ++i) {
    std::snprintf(text, sizeof text, "   1  %06zu  CUSTOMER %06zu & SONS       SPRINGFIELD        IL   %10zu.%02zu", i, i,
                  i * 13, i % 100);
    put_text(all, text, fvx::PRINT_RECORD_LENGTH);
  }
  return all;
}

struct Workload {
  std::span<const FieldDescriptor> fields;
  std::size_t records;
  Bytes host;
};

enum class Kind { Customers, PrintReport };

// Built once per kind and size, and kept for the run.
const Workload& workload(Kind kind, std::size_t records) {
  static std::map<std::pair<Kind, std::size_t>, Workload> made;
  auto found = made.find({kind, records});
  if (found != made.end()) return found->second;
  use_code_page_037();
  Workload w = kind == Kind::Customers ? Workload{CUSTOMER_FIELDS, records, customer_records(records)}
                                       : Workload{PRINT_FIELDS, records, print_records(records)};
  return made.emplace(std::pair{kind, records}, std::move(w)).first->second;
}

fvx::FormatContext context_for(const Workload& w) {
  fvx::FormatContext ctx;
  ctx.fields = w.fields;
  ctx.record_length = fvx::fields_length(w.fields);
  return ctx;
}

const fvx::FormatOps& ops_of(int format) {
  const fvx::FormatOps* ops = fvx::find_format(format);
  if (!ops) fail("no such format", 0);
  return *ops;
}

// The engine's way through a transfer: the host records come in blocks of
// whole records (as many as a packed block of 1666 bytes holds), and each
// block is converted into the download buffer, which the file takes before
// the next block. Returns the PC bytes.
std::size_t write_transfer(const fvx::FormatOps& ops, fvx::FormatContext& ctx, const Workload& w, Bytes& buffer) {
  ctx.print = fvx::PrintFileState{};
  const std::size_t per_block = BLOCK_BYTES / ctx.record_length;
  std::size_t total = 0;
  for (std::size_t first = 0; first < w.records; first += per_block) {
    fvx::PcOutput out(buffer);
    const std::size_t last = std::min(w.records, first + per_block);
    for (std::size_t i = first; i < last; ++i) {
      auto record = std::span(w.host).subspan(i * ctx.record_length, ctx.record_length);
      if (fvx::write_pc_record(ops, ctx, record, row_of(i), out) != fvx::RC_OK) fail("writer failed", i);
    }
    total += out.size();
  }
  return total;
}

// The same bytes, block by block into the same buffer.
void copy_transfer(const Workload& w, std::size_t record_length, Bytes& buffer) {
  const std::size_t block = BLOCK_BYTES / record_length * record_length;
  for (std::size_t at = 0; at < w.host.size(); at += block) {
    std::memcpy(buffer.data(), w.host.data() + at, std::min(block, w.host.size() - at));
    benchmark::ClobberMemory();
  }
}

// The whole PC file of a transfer, as an upload reads it.
Bytes pc_file(const fvx::FormatOps& ops, fvx::FormatContext& ctx, const Workload& w) {
  Bytes pc;
  Bytes buffer(BLOCK_BYTES / ctx.record_length * ops.max_record_output(ctx));
  ctx.print = fvx::PrintFileState{};
  for (std::size_t i = 0; i < w.records; ++i) {
    fvx::PcOutput out(buffer);
    auto record = std::span(w.host).subspan(i * ctx.record_length, ctx.record_length);
    if (fvx::write_pc_record(ops, ctx, record, row_of(i), out) != fvx::RC_OK) fail("writer failed", i);
    pc.insert(pc.end(), out.bytes().begin(), out.bytes().end());
  }
  return pc;
}

// The PC file back into host records, a block's worth at a time into the
// block being assembled; returns the host bytes produced.
std::size_t read_transfer(const fvx::FormatOps& ops, fvx::FormatContext& ctx, std::span<const std::uint8_t> pc,
                          Bytes& block) {
  const std::size_t block_bytes = BLOCK_BYTES / ctx.record_length * ctx.record_length;
  std::size_t pos = 0, produced = 0, in_block = 0, index = 0;
  while (pos < pc.size()) {
    fvx::RecordRead read;
    if (in_block == block_bytes) in_block = 0;
    auto at = std::span(block).subspan(in_block);
    if (fvx::read_pc_record(ops, ctx, pc.subspan(pos), row_of(index), at, read) != fvx::RC_OK)
      fail("reader failed", index);
    pos += read.consumed;
    produced += read.produced;
    in_block += read.produced;
    if (read.produced != 0) ++index;
  }
  return produced;
}

void report(benchmark::State& state, double host_bytes, double ours, double copy) {
  state.SetBytesProcessed(static_cast<std::int64_t>(host_bytes));
  state.counters["host_MB_s"] = host_bytes / ours / 1e6;
  state.counters["copy_MB_s"] = host_bytes / copy / 1e6;
  state.counters["ratio"] = copy / ours;  // our throughput over memcpy's
}

void BM_download(benchmark::State& state, int format, Kind kind) {
  const Workload& w = workload(kind, static_cast<std::size_t>(state.range(0)));
  const fvx::FormatOps& ops = ops_of(format);
  fvx::FormatContext ctx = context_for(w);
  Bytes buffer(fvx::download_buffer_size(ops, ctx, BLOCK_BYTES));
  double ours = 0, copy = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    std::size_t written = write_transfer(ops, ctx, w, buffer);
    auto t1 = Clock::now();
    copy_transfer(w, ctx.record_length, buffer);
    auto t2 = Clock::now();
    benchmark::DoNotOptimize(written);
    ours += std::chrono::duration<double>(t1 - t0).count();
    copy += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  report(state, static_cast<double>(w.host.size()) * static_cast<double>(state.iterations()), ours, copy);
}

void BM_upload(benchmark::State& state, int format, Kind kind) {
  const Workload& w = workload(kind, static_cast<std::size_t>(state.range(0)));
  const fvx::FormatOps& ops = ops_of(format);
  fvx::FormatContext ctx = context_for(w);
  const Bytes pc = pc_file(ops, ctx, w);
  Bytes block(BLOCK_BYTES + ctx.record_length);
  if (read_transfer(ops, ctx, pc, block) != w.host.size()) fail("reader produced another count", 0);
  double ours = 0, copy = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    std::size_t produced = read_transfer(ops, ctx, pc, block);
    auto t1 = Clock::now();
    copy_transfer(w, ctx.record_length, block);
    auto t2 = Clock::now();
    benchmark::DoNotOptimize(produced);
    ours += std::chrono::duration<double>(t1 - t0).count();
    copy += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  report(state, static_cast<double>(w.host.size()) * static_cast<double>(state.iterations()), ours, copy);
}

}  // namespace

// Transfers of 1,000 records (the data stays in the core's caches),
// 100,000 (the end-to-end benchmark's view) and 1,000,000 (the memory
// benchmark's, streamed from main memory).
#define FORMAT_BENCH(direction, format, kind)                                                   \
  BENCHMARK_CAPTURE(BM_##direction, format_##format, format, Kind::kind)                        \
      ->Arg(1000)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)

FORMAT_BENCH(download, 0, Customers);
FORMAT_BENCH(download, 1, Customers);
FORMAT_BENCH(download, 2, Customers);
FORMAT_BENCH(download, 3, Customers);
FORMAT_BENCH(download, 4, PrintReport);
FORMAT_BENCH(download, 5, Customers);
FORMAT_BENCH(download, 6, Customers);
FORMAT_BENCH(download, 7, Customers);
FORMAT_BENCH(upload, 0, Customers);
FORMAT_BENCH(upload, 1, Customers);
FORMAT_BENCH(upload, 2, Customers);
FORMAT_BENCH(upload, 3, Customers);
FORMAT_BENCH(upload, 5, Customers);
FORMAT_BENCH(upload, 6, Customers);
FORMAT_BENCH(upload, 7, Customers);

BENCHMARK_MAIN();
