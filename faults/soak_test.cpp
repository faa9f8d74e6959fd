// A soak batch: 200 specifications of every kind (downloads in every
// format, uploads in every format that has a reader, library members both
// ways) in one run of the batch runner in this process, beside `emu5250
// serve`. The heap in use and the open descriptors after the 200th
// transfer are those after the 10th: nothing a transfer allocates or opens
// outlives it.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/batch_run.h"
#include "e2e/served_emulator.h"
#include "e2e/text_files.h"
#include "records/transfer_spec.h"
#include "specs/batch_runner.h"
#include "specs/logon_state.h"
#include "specs/program_host_link.h"
#include "toolkit/toolkit.h"

#if defined(__SANITIZE_ADDRESS__)
// Declared here: GCC does not ship the sanitizer's allocator header.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace fvx::faults {
namespace {

using namespace fvx::test;

namespace fs = std::filesystem;

constexpr int SPECIFICATIONS = 200;
constexpr int FIRST_SAMPLE = 10;
// 19 kinds: the 10th and the 200th specification are of the same kind.
constexpr std::size_t KINDS = 19;
constexpr std::size_t ONE_TIME_ROOM = 4096;

// Bytes the program holds on the heap right now.
std::size_t heap_in_use() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

std::size_t open_descriptors() {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++n;
  return n;  // the iterator's own descriptor is counted in every sample alike
}

struct Sample {
  std::size_t heap = 0;
  std::size_t descriptors = 0;
};

// The runner's host services, counted: the state after the 10th and after
// the last transfer is sampled where the runner stands between two
// specifications.
class SampledHost final : public HostServices {
 public:
  ResultCode run_transfer(TransferRequest& request, std::span<const SelectionCriterion> criteria,
                          std::uint32_t& record_count) override {
    const ResultCode rc = program_host_link().run_transfer(request, criteria, record_count);
    ++transfers;
    if (transfers == FIRST_SAMPLE) after_first = {heap_in_use(), open_descriptors()};
    if (transfers == FIRST_SAMPLE + static_cast<int>(KINDS)) after_round = {heap_in_use(), open_descriptors()};
    if (transfers == SPECIFICATIONS) after_last = {heap_in_use(), open_descriptors()};
    return rc;
  }

  int transfers = 0;
  Sample after_first;
  Sample after_round;  // the 10th once more, every kind having run
  Sample after_last;
};

struct Format {
  const char* digit;
  const char* menu_text;
  const char* extension;
};
const Format VIEW_FORMATS[] = {
    {"0", "0- Variable Length Fields", "CSV"}, {"1", "1- Fixed Length Fields", "FIX"},
    {"2", "2- Data Interchange (DIF)", "DIF"}, {"3", "3- Lotus/Symphony (WKS/WRK)", "WKS"},
    {"5", "5- Unconverted", "RAW"},            {"6", "6- ASCII Fixed Length", "TXT"},
    {"7", "7- dBase SDF", "SDF"},
};

// The upload files: the shipped new customers sent to the Enter view once,
// then the view downloaded in every format that has a reader. The list of
// that preparation.
std::string save_upload_sources(const BatchRun& run) {
  run.save("SEED", upload("CUSTEN", "0- Variable Length Fields", "NEWCUST.CSV"));
  std::string list = "SEED\r\n";
  for (const Format& f : VIEW_FORMATS) {
    const std::string name = std::string("P") + f.digit;
    run.save(name, download("CUSTEN", f.menu_text, std::string("NEW.") + f.extension));
    list += name + "\r\n";
  }
  return list;
}

// Every kind of specification: downloads of the customers in every format
// and of the daily report (print file), orders, uploads of the prepared
// files in every format, a source member down and up, a program member
// down.
std::vector<std::string> save_every_kind(const BatchRun& run) {
  std::vector<std::string> names;
  auto add = [&](const std::string& name, const SpecOptions& options) {
    run.save(name, options);
    names.push_back(name);
  };
  for (const Format& f : VIEW_FORMATS) {
    add(std::string("D") + f.digit, download("CUSTRD", f.menu_text, std::string("CUST.") + f.extension));
    add(std::string("U") + f.digit, upload("CUSTEN", f.menu_text, std::string("NEW.") + f.extension));
  }
  add("D4", download("PRTRD", "4- Host Print File", "DAILY.PRT"));
  add("DO", download("ORDRD", "0- Variable Length Fields", "ORDERS.CSV"));
  SpecOptions member = download("SRCLIB", "0- Variable Length Fields", "HELLO.RPG");
  member.view_type = "Library";
  member.member = "HELLO";
  member.member_type = "Source";
  add("MD", member);
  member.direction = "Send";
  member.member = "SOAKSRC";
  member.record_length = "92";
  add("MU", member);
  member = download("PGMLIB", "0- Variable Length Fields", "NIGHTLY.TXT");
  member.view_type = "Library";
  member.member = "NIGHTLY";
  add("PD", member);
  return names;
}

TEST(SoakBatch, TwoHundredSpecificationsLeaveMemoryAndOpenFilesAsAfterTheFirstTen) {
  BatchRun run;
  ASSERT_TRUE(write_text("prepare.lst", save_upload_sources(run)));
  const std::vector<std::string> kinds = save_every_kind(run);
  ASSERT_EQ(kinds.size(), KINDS);
  std::string list;
  for (int i = 0; i < SPECIFICATIONS; ++i) list += kinds[static_cast<std::size_t>(i) % kinds.size()] + "\r\n";
  ASSERT_TRUE(write_text("soak.lst", list));

  ASSERT_TRUE(load_scan_code_table());
  SampledHost host;
  int prepared = -1;
  std::string preparation;
  int result = -1;
  {
    ServedEmulator emulator;
    ASSERT_TRUE(emulator.found()) << emulator.output();
    tk::StartOptions options;
    options.backend = tk::BackendChoice::Headless;
    ASSERT_EQ(tk::start(options), 0);
    reset_spec(current_spec);
    logged_on = 0;

    testing::internal::CaptureStderr();  // the headless boxes
    prepared = run_batch("prepare.lst");
    preparation = without_cr(read_text("ferrovex.log"));
    result = run_batch("soak.lst", host);
    testing::internal::GetCapturedStderr();
    tk::end();
  }

  ASSERT_EQ(prepared, 0);
  EXPECT_EQ(count_of(preparation, "Successfully Completed\n6 Records Transferred"), 8) << preparation;
  ASSERT_EQ(result, 0);
  const std::string log = without_cr(read_text("ferrovex.log"));
  EXPECT_EQ(count_of(log, "Successfully Completed\n"), SPECIFICATIONS) << log;
  EXPECT_EQ(count_of(log, "Logging Onto Host\n"), 1) << "one sign-on for the whole batch";
  EXPECT_EQ(count_of(log, "Error"), 0) << log;
  ASSERT_EQ(host.transfers, SPECIFICATIONS);
  EXPECT_EQ(host.after_last.descriptors, host.after_first.descriptors);
  // The heap: the same at the end as once every kind has run, and within a
  // few kilobytes of the state after the first ten, whose kinds do not
  // include all of them: reused buffers (texts of the progress box, the
  // catalogue of the member transfers) keep the size the longest of their
  // contents needed, once.
  EXPECT_EQ(host.after_last.heap, host.after_round.heap)
      << "heap in use after " << FIRST_SAMPLE + KINDS << " transfers: " << host.after_round.heap << ", after "
      << SPECIFICATIONS << ": " << host.after_last.heap;
  EXPECT_LE(host.after_last.heap, host.after_first.heap + ONE_TIME_ROOM)
      << "after " << FIRST_SAMPLE << ": " << host.after_first.heap << ", after " << SPECIFICATIONS << ": "
      << host.after_last.heap;
  std::printf("heap in use after %d, %zu and %d transfers: %zu, %zu, %zu bytes; %zu open descriptors\n", FIRST_SAMPLE,
              FIRST_SAMPLE + KINDS, SPECIFICATIONS, host.after_first.heap, host.after_round.heap, host.after_last.heap,
              host.after_last.descriptors);
}

}  // namespace
}  // namespace fvx::faults
