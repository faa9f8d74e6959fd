// An error reply to each request a transfer sends: the host answers the
// chosen request with its fault-test error (the program's 4020), the run
// log names the code for that specification, the PC file a download began
// is left readable, and the batch goes on with the next specification.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>

#include "e2e/batch_run.h"
#include "e2e/text_files.h"

namespace fvx::faults {
namespace {

using namespace fvx::test;

// The log lines of the faulted specification.
constexpr const char* FAILED = "Error 4020 Occurred During Transfer for FAULTED.xfr\n";
constexpr const char* COMPLETED = "Transfer Specification FAULTED.xfr Successfully Completed\n";

constexpr int NO_PC_FILE = -1;
constexpr int NOT_A_DOWNLOAD = -2;

struct ErrorCase {
  const char* name;
  const char* fault;  // --error-reply CODE:N (N counts the host application's requests of CODE)
  bool upload;
  const char* logged;
  // A download's DIF file: the tuples it holds, or NO_PC_FILE when the
  // fault came before the first block was in hand.
  int tuples;
};

// The host application is started once for the batch, and its start sends
// the first REQ_IDENTIFY (0xE3); a transfer sends its own behind
// REQ_BEGIN_TRANSFER (0xA0). Both open steps of a download are
// REQ_OPEN_RECEIVE (0x88); an upload's open steps and blocks are all
// REQ_OPEN_SEND (0x84). The end of the exchange (REQ_END_TRANSFER, 0xF1)
// comes after all data has gone through and been acknowledged: its answer
// is not reported, so the transfer stands. A download opens its PC file
// after the view and writes to it once the first block is in hand; the
// demo customers come in one block, and the request for the next one is
// sent before that block is written.
const ErrorCase CASES[] = {
    {"DownloadBegin", "0xA0:1", false, FAILED, NO_PC_FILE},
    {"DownloadIdentify", "0xE3:2", false, FAILED, NO_PC_FILE},
    {"DownloadOpenView", "0x88:1", false, FAILED, NO_PC_FILE},
    {"DownloadOpenParameters", "0x88:2", false, FAILED, NO_PC_FILE},
    {"DownloadFirstBlock", "0xF0:1", false, FAILED, NO_PC_FILE},
    {"DownloadNextBlock", "0xF0:2", false, FAILED, 8},
    {"DownloadEndOfTransfer", "0xF1:1", false, COMPLETED, 8},
    {"UploadBegin", "0xA0:1", true, FAILED, NOT_A_DOWNLOAD},
    {"UploadIdentify", "0xE3:2", true, FAILED, NOT_A_DOWNLOAD},
    {"UploadOpenView", "0x84:1", true, FAILED, NOT_A_DOWNLOAD},
    {"UploadOpenParameters", "0x84:2", true, FAILED, NOT_A_DOWNLOAD},
    {"UploadBlock", "0x84:3", true, FAILED, NOT_A_DOWNLOAD},
    {"UploadEndOfData", "0xFF:1", true, FAILED, NOT_A_DOWNLOAD},
    {"UploadEndOfTransfer", "0xF1:1", true, COMPLETED, NOT_A_DOWNLOAD},
};

// Test names show the case's name, not its bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class ErrorReply : public testing::TestWithParam<ErrorCase> {};

TEST_P(ErrorReply, IsLoggedWithItsCodeAndTheBatchGoesOn) {
  const ErrorCase& c = GetParam();
  BatchRun run;
  // Downloads go to a DIF file, whose trailer shows that the file was
  // finished; uploads send the shipped new customers.
  if (c.upload) {
    run.save("FAULTED", upload("CUSTEN", "0- Variable Length Fields", "NEWCUST.CSV"));
  } else {
    run.save("FAULTED", download("CUSTRD", "2- Data Interchange (DIF)", "FAULTED.DIF"));
  }
  run.save("NEXT", download("CUSTRD", "0- Variable Length Fields", "NEXT.CSV"));
  const RunResult result =
      run.run_list("FAULTED\r\nNEXT\r\n", {.emulator_options = std::string("--error-reply ") + c.fault});
  ASSERT_EQ(result.exit_code, 0) << result.error_output;
  EXPECT_NE(result.log.find(std::string("\nRunning Transfer Specification FAULTED.xfr\n\nLogging Onto Host\n") +
                            c.logged),
            std::string::npos)
      << result.log;
  EXPECT_NE(result.log.find("\nRunning Transfer Specification NEXT.xfr\n\n"
                            "Transfer Specification NEXT.xfr Successfully Completed\n8 Records Transferred"),
            std::string::npos)
      << result.log;
  EXPECT_EQ(count_of(read_text(run.directory() + "/NEXT.CSV"), "\r\n"), 8);

  if (c.tuples == NOT_A_DOWNLOAD) return;
  const std::string dif_file = run.directory() + "/FAULTED.DIF";
  if (c.tuples == NO_PC_FILE) {
    EXPECT_FALSE(std::filesystem::exists(dif_file)) << "a transfer that received nothing leaves no PC file";
    return;
  }
  // Whatever reached the file ends with the end marker, and the header's
  // count is the tuples in it.
  const std::string dif = read_text(dif_file);
  ASSERT_GE(dif.size(), 51u) << dif;
  EXPECT_EQ(dif.substr(dif.size() - 11), "-1,0\r\nEOD\r\n") << dif;
  EXPECT_EQ(count_of(dif, "\r\nBOT\r\n"), c.tuples) << dif;
  char count[6];
  std::snprintf(count, sizeof count, "%05d", c.tuples);
  EXPECT_EQ(dif.substr(46, 5), count) << dif;
}

INSTANTIATE_TEST_SUITE_P(EveryRequest, ErrorReply, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<ErrorCase>& p) { return p.param.name; });

}  // namespace
}  // namespace fvx::faults
