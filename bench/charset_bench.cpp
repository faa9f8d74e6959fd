// to_ascii and to_ebcdic on 1 MiB beside glibc's iconv doing the same code
// page 037 conversion, in the same binary and the same run. Each iteration
// times both, so every reported ratio comes from interleaved measurements.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "codepage/code_page_037.h"
#include "session/charset.h"

namespace {

constexpr std::size_t MIB = 1 << 20;
using Clock = std::chrono::steady_clock;

// Text as it stands in screens and records: mostly letters, digits and
// blanks, some punctuation.
std::vector<std::uint8_t> ascii_text() {
  static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789      .,-/&'";
  std::mt19937 random(1);
  std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 2);
  std::vector<std::uint8_t> text(MIB);
  for (auto& c : text) c = static_cast<std::uint8_t>(alphabet[pick(random)]);
  return text;
}

std::vector<std::uint8_t> ebcdic_text() {
  std::vector<std::uint8_t> text = ascii_text();
  const auto to_037 = emu::ascii_to_code_page_037();
  for (auto& c : text) c = to_037[c];
  return text;
}

void use_code_page_037() {
  fvx::CharTable table{};
  std::copy(emu::CODE_PAGE_037_TO_ASCII.begin(), emu::CODE_PAGE_037_TO_ASCII.end(), table.begin());
  fvx::set_session_tables(table);
}

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      std::fprintf(stderr, "iconv_open(%s, %s) failed\n", to, from);
      std::exit(1);
    }
  }
  ~Iconv() { iconv_close(cd_); }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  void convert(const std::vector<std::uint8_t>& in, std::vector<std::uint8_t>& out) {
    char* src = reinterpret_cast<char*>(const_cast<std::uint8_t*>(in.data()));
    char* dst = reinterpret_cast<char*>(out.data());
    std::size_t src_left = in.size(), dst_left = out.size();
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd_, &src, &src_left, &dst, &dst_left) == static_cast<std::size_t>(-1) || src_left != 0) {
      std::perror("iconv");
      std::exit(1);
    }
  }

 private:
  iconv_t cd_;
};

using Converter = std::size_t (*)(std::uint8_t*, std::size_t);

// One iteration: convert a fresh copy of the text with the program's
// routine (in place, as it is used), then the same text with iconv into a
// second buffer. The copy that refreshes the input is outside both timings.
void run(benchmark::State& state, Converter convert, const char* to, const char* from,
         const std::vector<std::uint8_t>& text) {
  use_code_page_037();
  Iconv cd(to, from);
  std::vector<std::uint8_t> work(text.size()), out(text.size());
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    work = text;
    auto t0 = Clock::now();
    std::size_t n = convert(work.data(), work.size());
    auto t1 = Clock::now();
    cd.convert(text, out);
    auto t2 = Clock::now();
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
    ours += std::chrono::duration<double>(t1 - t0).count();
    theirs += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  // Both must agree where the two tables agree (the printable text used here).
  if (!std::equal(work.begin(), work.end(), out.begin())) state.SkipWithError("results differ from iconv");
  const double bytes = static_cast<double>(text.size()) * static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
  state.counters["ours_MiB_s"] = bytes / ours / MIB;
  state.counters["iconv_MiB_s"] = bytes / theirs / MIB;
  state.counters["ratio"] = theirs / ours;  // our throughput over iconv's; target >= 3
}

void BM_to_ascii_vs_iconv(benchmark::State& state) {
  static const std::vector<std::uint8_t> text = ebcdic_text();
  run(state, fvx::to_ascii, "ISO-8859-1", "IBM037", text);
}

void BM_to_ebcdic_vs_iconv(benchmark::State& state) {
  static const std::vector<std::uint8_t> text = ascii_text();
  run(state, fvx::to_ebcdic, "IBM037", "ISO-8859-1", text);
}

}  // namespace

BENCHMARK(BM_to_ascii_vs_iconv)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_to_ebcdic_vs_iconv)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
