// Escape during a batch download and upload, with the terminal back end:
// tmux runs `emu5250 run -- ferrovex /BLIST` in a private working
// directory; once the progress box counts records the test presses Escape.
// The transfer ends with 5000 at the next block boundary: a download keeps
// the whole blocks before it, an upload sends no block it had not sent and
// no end of data.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "e2e/batch_run.h"
#include "e2e/host_records.h"
#include "e2e/terminal.h"
#include "e2e/text_files.h"

namespace fvx::faults {
namespace {

using namespace fvx::test;

constexpr std::int64_t RECORDS = 3000;
// Benchmark records take 47 bytes of a block: 35 fill a packed block.
constexpr long RECORDS_PER_BLOCK = 35;

class EscapeInTerminal : public testing::TestWithParam<bool> {};

TEST_P(EscapeInTerminal, EndsTheTransferWith5000AtTheNextBlock) {
  if (!tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  const bool upload_run = GetParam();
  BatchRun run({.records = RECORDS});
  if (upload_run) {
    run.save("FETCH", download("BIGRD", "0- Variable Length Fields", "BIG.CSV"));
    ASSERT_EQ(run.run_list("FETCH\r\n").exit_code, 0);
    run.save("BIG", upload("BIGEN", "0- Variable Length Fields", "BIG.CSV"));
  } else {
    run.save("BIG", download("BIGRD", "0- Variable Length Fields", "BIG.CSV"));
  }
  ASSERT_TRUE(write_text("jobs.lst", "BIG\r\n"));
  const std::string dir = run.directory();
  Terminal term(dir, "esc");
  ASSERT_TRUE(term.start(run.command("jobs.lst", {.emulator_options = "--latency 20"})));
  std::string screen;
  const char* counting = upload_run ? "Records Sent To Host" : "Records Received From Host";
  ASSERT_TRUE(term.wait_shown(counting, 60, &screen)) << screen;
  term.send("Escape");
  ASSERT_EQ(term.exit_code(60), "0\n") << term.screen();
  const std::string log = without_cr(read_text(dir + "/ferrovex.log"));
  long records = -1;
  const std::size_t failed = log.find("Error 5000 Occurred During Transfer for BIG.xfr\n");
  ASSERT_NE(failed, std::string::npos) << log;
  ASSERT_EQ(std::sscanf(log.c_str() + failed, "Error 5000 Occurred During Transfer for BIG.xfr\n%ld Records", &records), 1);
  EXPECT_GT(records, 0);
  EXPECT_LT(records, RECORDS);
  if (upload_run) {
    // Whole blocks were stored, and none the program had not sent.
    const std::optional<std::string> rows = member_records(dir + "/host.db", "BIGNEW");
    ASSERT_TRUE(rows.has_value()) << "sqlite3 reads the host database";
    const long stored = count_of(*rows, "\n");
    EXPECT_EQ(stored % RECORDS_PER_BLOCK, 0) << stored;
    EXPECT_LE(stored, records);
  } else {
    // The file holds the whole blocks received before Escape was seen.
    const long lines = count_of(read_text(dir + "/BIG.CSV"), "\r\n");
    EXPECT_EQ(lines, records);
    EXPECT_EQ(lines % RECORDS_PER_BLOCK, 0) << lines;
  }
}

INSTANTIATE_TEST_SUITE_P(DownloadAndUpload, EscapeInTerminal, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "Upload" : "Download"; });

}  // namespace
}  // namespace fvx::faults
