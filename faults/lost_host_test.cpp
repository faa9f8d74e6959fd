// A host that goes away in the middle of a transfer: it stops answering
// (keyboard locked for good), or the connection drops (session-active byte
// 0). The transfer ends with its time-out code within the 90-second limit,
// never hangs, and a DIF or worksheet download keeps a file that is whole:
// its trailer written, its count agreeing with its rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "e2e/batch_run.h"
#include "e2e/text_files.h"
#include "e2e/whole_files.h"

namespace fvx::faults {
namespace {

using namespace fvx::test;

constexpr std::int64_t RECORDS = 400;  // a dozen blocks of the benchmark view

enum class Lost { Silent, Dropped };

struct LostCase {
  const char* name;
  Lost lost;
  bool upload;
  const char* format;  // downloads: DIF or worksheet
  const char* file;
};

const LostCase CASES[] = {
    {"SilentDuringDifDownload", Lost::Silent, false, "2- Data Interchange (DIF)", "BIG.DIF"},
    {"SilentDuringWorksheetDownload", Lost::Silent, false, "3- Lotus/Symphony (WKS/WRK)", "BIG.WKS"},
    {"SilentDuringUpload", Lost::Silent, true, "0- Variable Length Fields", "BIG.CSV"},
    {"DroppedDuringDifDownload", Lost::Dropped, false, "2- Data Interchange (DIF)", "BIG.DIF"},
    {"DroppedDuringWorksheetDownload", Lost::Dropped, false, "3- Lotus/Symphony (WKS/WRK)", "BIG.WKS"},
    {"DroppedDuringUpload", Lost::Dropped, true, "0- Variable Length Fields", "BIG.CSV"},
};

std::uint16_t le16(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8);
}

// A worksheet walked record by record from its beginning-of-file record to
// an end-of-file record that is the last four bytes. Its highest row + 1.
int whole_worksheet_rows(const std::string& wks) {
  EXPECT_EQ(wks.substr(0, 6), std::string("\x00\x00\x02\x00\x04\x04", 6));
  std::size_t at = 6;
  int rows = 0;
  while (at + 4 <= wks.size()) {
    const std::uint16_t type = le16(wks, at), length = le16(wks, at + 2);
    if (type == 1) break;
    if ((type == 0x0E || type == 0x0F) && length >= 5) rows = std::max(rows, le16(wks, at + 7) + 1);
    at += 4 + length;
  }
  EXPECT_EQ(at + 4, wks.size()) << "the end-of-file record is the last record";
  EXPECT_EQ(wks.substr(at), std::string("\x01\x00\x00\x00", 4));
  return rows;
}

// Test names show the case's name, not its bytes.
void PrintTo(const LostCase& c, std::ostream* os) { *os << c.name; }

class LostHost : public testing::TestWithParam<LostCase> {};

TEST_P(LostHost, EndsWithItsTimeOutCodeWithinTheTimeOutAndKeepsTheFileWhole) {
  const LostCase& c = GetParam();
  BatchRun run({.records = RECORDS});
  if (c.upload) {
    // The upload sends what a plain download brought.
    run.save("FETCH", download("BIGRD", c.format, c.file));
    ASSERT_EQ(run.run_list("FETCH\r\n").exit_code, 0);
    run.save("FAULTED", upload("BIGEN", c.format, c.file));
  } else {
    run.save("FAULTED", download("BIGRD", c.format, c.file));
  }
  ASSERT_TRUE(write_text("jobs.lst", "FAULTED\r\n"));
  // Downloads: the third block request (two blocks are in the file). Uploads:
  // the fourth REQ_OPEN_SEND, the second block (after the two open steps).
  const std::string request = c.upload ? "0x84:4" : "0xF0:3";
  const std::string option = (c.lost == Lost::Silent ? "--no-answer " : "--drop ") + request;

  BatchRun::Background background(run, "jobs.lst", option);
  // The 90-second limit and what follows it; a run that goes past that is a hang.
  ASSERT_TRUE(background.wait_for_log("Occurred During Transfer for FAULTED.xfr\n", 150)) << background.log();
  ASSERT_TRUE(background.wait_for_log("Elapsed Time:", 10)) << background.log();
  const std::string log = background.log();
  int code = 0, minutes = -1, seconds = -1;
  long records = -1;
  const std::size_t failed = log.find("Error ");
  ASSERT_NE(failed, std::string::npos) << log;
  ASSERT_EQ(std::sscanf(log.c_str() + failed,
                        "Error %d Occurred During Transfer for FAULTED.xfr\n%ld Records Transferred, Elapsed Time: %d "
                        "Mins  %d Seconds",
                        &code, &records, &minutes, &seconds),
            4)
      << log;
  EXPECT_TRUE(code == 2010 || code == 2011) << log;
  const int elapsed = minutes * 60 + seconds;
  if (c.lost == Lost::Silent) {
    EXPECT_GE(elapsed, 89) << "the whole time-out was waited for";
    EXPECT_LE(elapsed, 92) << "and no second one on top";
  } else {
    EXPECT_LE(elapsed, 2) << "a dropped session is not waited for";
  }
  EXPECT_GT(records, 0);
  EXPECT_LT(records, RECORDS);
  if (c.lost == Lost::Silent) background.stop();  // the batch's own sign-off has time-outs of its own

  if (!c.upload) {
    const std::string file = read_text(c.file);
    const int rows = c.format[0] == '2' ? whole_dif_tuples(file) : whole_worksheet_rows(file);
    EXPECT_GT(rows, 0);
    EXPECT_LE(rows, records);
  }
}

INSTANTIATE_TEST_SUITE_P(MidTransfer, LostHost, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<LostCase>& p) { return p.param.name; });

}  // namespace
}  // namespace fvx::faults
