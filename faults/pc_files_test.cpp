// Faults on the PC side: a disk that fills during a download (a file-size
// limit with SIGXFSZ ignored, so that writes fall short instead of ending
// the program), a working directory where the run log cannot be created,
// links that another user put in place of the files the programs create,
// a Replace whose first block the host refuses, and a crafted
// specification whose texts would steer the terminal.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "e2e/batch_run.h"
#include "e2e/text_files.h"
#include "records/fixed_text.h"
#include "specs/spec_file.h"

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

// Another user who can write the working directory puts links where the
// programs will create their files: none of them is followed, and what the
// links point at is neither written nor created.
TEST(PlantedLinks, AreNeverFollowedToAFileTheProgramsCreate) {
  BatchRun run;
  run.save("ANY", download("CUSTRD", "0- Variable Length Fields", "ANY.CSV"));
  ASSERT_TRUE(write_text("jobs.lst", "ANY\r\n"));
  ASSERT_TRUE(write_text("theirs.txt", "theirs\n"));
  struct Planted {
    const char* link;
    const char* target;  // an existing file of theirs, or a file they hope to get
    const char* said;    // the program's message, on standard error
    int exit_code;
  } const cases[] = {
      {"ferrovex.log", "theirs.txt", "Error 40 Opening File FERROVEX.LOG", 255},
      {"trace.txt", "theirs.txt", "cannot create the trace file", 1},
      {"ANY.CSV", "got.csv", nullptr, 0},  // a new PC file: the transfer fails with 3011
  };
  for (const Planted& p : cases) {
    SCOPED_TRACE(p.link);
    fs::remove(p.link);
    ASSERT_EQ(symlink(p.target, p.link), 0);
    const RunResult result = run.run("jobs.lst");
    EXPECT_EQ(result.exit_code, p.exit_code) << result.error_output;
    if (p.said != nullptr) {
      EXPECT_NE(result.error_output.find(p.said), std::string::npos) << result.error_output;
    }
    EXPECT_EQ(read_text("theirs.txt"), "theirs\n");
    EXPECT_FALSE(fs::exists("got.csv"));
    EXPECT_TRUE(fs::is_symlink(p.link)) << "left as it was";
    if (p.exit_code == 0) {
      EXPECT_NE(result.log.find("Error 3011 Occurred During Transfer for ANY.xfr\n"), std::string::npos) << result.log;
    }
    fs::remove(p.link);
  }
  // A PC file name the user gave as a link of their own is theirs to point
  // where they like: an existing file behind it is written.
  ASSERT_TRUE(write_text("mine.csv", ""));
  ASSERT_EQ(symlink("mine.csv", "ANY.CSV"), 0);
  const RunResult result = run.run("jobs.lst");
  EXPECT_NE(result.log.find("ANY.xfr Successfully Completed\n8 Records"), std::string::npos) << result.log;
  EXPECT_EQ(count_of(read_text("mine.csv"), "\r\n"), 8);
}

// The host refuses the first block request of a download that is to
// replace a good file: the file keeps every byte it had.
TEST(RefusedReplace, LeavesTheOldFileByteForByte) {
  BatchRun run;
  for (const char* format : {"0- Variable Length Fields", "2- Data Interchange (DIF)", "3- Lotus/Symphony (WKS/WRK)"}) {
    SCOPED_TRACE(format);
    run.save("GOOD", download("CUSTRD", format, "CUSTOMER.OUT"));
    ASSERT_EQ(run.run_list("GOOD\r\n").exit_code, 0);
    const std::string good = read_text("CUSTOMER.OUT");
    ASSERT_FALSE(good.empty());
    const RunResult refused = run.run_list("GOOD\r\n", {.emulator_options = "--error-reply 0xF0:1"});
    EXPECT_NE(refused.log.find("Error 4020 Occurred During Transfer for GOOD.xfr\n"), std::string::npos)
        << refused.log;
    EXPECT_EQ(read_text("CUSTOMER.OUT"), good);
  }
}

// A specification whose name and PC file name hold escape sequences: the
// boxes that a batch run without a terminal writes to standard error show
// them with their control characters replaced.
TEST(CraftedSpecification, SendsNoControlCharacterToTheTerminal) {
  BatchRun run;
  TransferSpec spec = make_spec("EVIL", download("CUSTRD", "0- Variable Length Fields", "A\x1b]2;x\aB"));
  set_fixed_text(spec.name, "\x1b[2J\r\x1b[H");
  ASSERT_TRUE(write_spec_file("EVIL.xfr", spec, {}).ok());
  const RunResult result = run.run_list("EVIL\r\n");
  EXPECT_EQ(result.exit_code, 0) << result.error_output;
  EXPECT_NE(result.error_output.find("Executing Transfer Specification ?[2J??[H"), std::string::npos)
      << result.error_output;
  EXPECT_NE(result.error_output.find("A?]2;x?B"), std::string::npos) << result.error_output;
  for (char c : result.error_output) {
    EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << "control character " << int{c};
  }
}

}  // namespace
}  // namespace fvx::faults
