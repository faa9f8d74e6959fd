// Faults on the PC side: a disk that fills during a download (a file-size
// limit with SIGXFSZ ignored, so that writes fall short instead of ending
// the program) and a working directory where the run log cannot be
// created.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "e2e/batch_run.h"
#include "e2e/text_files.h"

namespace fvx::faults {
namespace {

using namespace fvx::test;

namespace fs = std::filesystem;

constexpr int LIMIT_BLOCKS = 16;  // ulimit -f counts 512-byte blocks: 8 KiB
constexpr std::uintmax_t LIMIT_BYTES = LIMIT_BLOCKS * 512;

TEST(FullDisk, ADownloadThatCannotBeWrittenEndsWith3012InTheLogAndTheBatchGoesOn) {
  BatchRun run({.records = 400});  // the 400 benchmark records take some 20 KiB as text
  run.save("FULL", download("BIGRD", "0- Variable Length Fields", "FULL.CSV"));
  run.save("NEXT", download("CUSTRD", "0- Variable Length Fields", "NEXT.CSV"));
  ASSERT_TRUE(write_text("jobs.lst", "FULL\r\nNEXT\r\n"));
  const std::string limited = "sh -c 'trap \"\" XFSZ; ulimit -f " + std::to_string(LIMIT_BLOCKS) + "; exec \"$@\"' fsize";
  const RunResult result = run.run("jobs.lst", {.wrapper = limited}, 120);
  ASSERT_EQ(result.exit_code, 0) << result.error_output;
  const std::size_t failed = result.log.find("Error 3012 Occurred During Transfer for FULL.xfr\n");
  ASSERT_NE(failed, std::string::npos) << result.log;
  long records = -1;
  ASSERT_EQ(std::sscanf(result.log.c_str() + failed, "Error 3012 Occurred During Transfer for FULL.xfr\n%ld Records", &records),
            1);
  // What reached the file is whole lines of the blocks before the one that
  // did not fit. The log's count also takes in the records of that block,
  // which were converted before the write fell short.
  const std::string csv = read_text("FULL.CSV");
  EXPECT_LE(csv.size(), LIMIT_BYTES);
  EXPECT_GT(count_of(csv, "\r\n"), 0);
  EXPECT_LE(count_of(csv, "\r\n"), records) << result.log;
  EXPECT_TRUE(csv.empty() || csv.substr(csv.size() - 2) == "\r\n");
  EXPECT_NE(result.log.find("NEXT.xfr Successfully Completed\n8 Records Transferred"), std::string::npos) << result.log;
}

TEST(UnwritableDirectory, TheRunLogCannotBeCreatedMessage62AndExitCode255) {
  BatchRun run;
  run.save("ANY", download("CUSTRD", "0- Variable Length Fields", "ANY.CSV"));
  ASSERT_TRUE(write_text("jobs.lst", "ANY\r\n"));
  // The program runs in a copy of the directory that nobody may write to;
  // the emulator keeps its image and trace in the writable one.
  fs::create_directory("locked");
  for (const char* file : {"signon.dat", "scancode.tbl", "frvexhlp.hlp", "ANY.xfr", "jobs.lst"}) {
    fs::copy_file(file, fs::path("locked") / file);
  }
  ASSERT_EQ(chmod("locked", 0555), 0);
  std::string wrapper = "sh -c 'cd locked && exec \"$@\"' unwritable";
  if (geteuid() == 0) {
    // Root writes anywhere: the program runs without its capabilities, so
    // that the directory's mode counts.
    if (std::system("command -v setpriv >/dev/null 2>&1") != 0) GTEST_SKIP() << "running as root without setpriv";
    wrapper += " setpriv --bounding-set=-all --inh-caps=-all";
  }
  const RunResult result = run.run("jobs.lst", {.wrapper = wrapper}, 60);
  chmod("locked", 0755);
  EXPECT_EQ(result.exit_code, 255) << result.error_output;
  EXPECT_NE(result.error_output.find("Error 13 Opening File FERROVEX.LOG"), std::string::npos) << result.error_output;
  EXPECT_FALSE(fs::exists("locked/ferrovex.log"));
  EXPECT_FALSE(fs::exists("locked/ANY.CSV")) << "nothing ran";
}

}  // namespace
}  // namespace fvx::faults
