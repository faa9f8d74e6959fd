// DIF and worksheet transfers end to end: `emu5250 run -- ferrovex /BLIST`
// in a private working directory prepared by `emu5250 init`, beside the
// simulated host over its demo database. Downloads are opened with a real
// spreadsheet program (gnumeric's ssconvert); uploads are checked in the
// host database.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dos/files.h"
#include "e2e/batch_run.h"
#include "e2e/shell.h"
#include "e2e/text_files.h"
#include "formats/dif.h"
#include "formats/worksheet.h"
#include "testing/sheets_peer_support.h"

namespace fvx {
namespace {

using sheets_testing::Rows;
using test::command_output;
using test::read_text;
using test::SpecOptions;
using test::write_text;

constexpr const char* DIF_FORMAT = "2- Data Interchange (DIF)";
constexpr const char* WKS_FORMAT = "3- Lotus/Symphony (WKS/WRK)";

// The demo database's customers as the view CUSTRD shows them: CUSTNO,
// NAME, CITY, STATE, BALANCE, CRLIMIT, ORDCOUNT, DISCOUNT.
const Rows CUSTOMERS = {
    {"1001", "ACME TOOLS", "SPRINGFIELD", "IL", "12500.75", "20000", "14", "0.05"},
    {"1002", "BAKER & SONS", "RIVERTON", "WY", "-250.4", "5000", "3", "0"},
    {"1003", "CARTWRIGHT SUPPLY, INC.", "LAKEWOOD", "CO", "0", "0", "0", "0"},
    {"1004", "DELTA \"D\" MACHINING", "FAIRVIEW", "TN", "987654.32", "1000000", "152", "0.125"},
    {"1005", "EVERGREEN FARMS", "SALEM", "OR", "-9999.99", "2500.5", "-1", "0.001"},
    {"1006", "FOXHOLLOW BOOKS", "GREENVILLE", "SC", "45", "750.25", "32767", "99.999"},
    {"1007", "GRANITE WORKS", "BARRE", "VT", "1.01", "-100", "-32768", "12.5"},
    {"999999", "ZENITH LAST CUSTOMER", "YUMA", "AZ", "3210.09", "21474836.47", "7", "0.2"},
};

Rows twice(const Rows& rows) {
  Rows out = rows;
  out.insert(out.end(), rows.begin(), rows.end());
  return out;
}

class SheetsEndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    const test::Programs& p = test::programs();
    for (const std::string& program : {p.ferrovex, p.emu5250, p.demo_setup}) {
      ASSERT_TRUE(std::filesystem::exists(program)) << program;
    }
    ASSERT_TRUE(run_.ready());
  }

  void save(const std::string& name, const SpecOptions& options) { run_.save(name, options); }

  // emu5250 run -- ferrovex /B<list of these specifications>; the exit code.
  int run(const std::vector<std::string>& specs) {
    std::string list;
    for (const auto& name : specs) list += name + "\r\n";
    const test::RunResult result = run_.run_list(list, {.trace = false});
    log_ = result.log;
    return result.exit_code;
  }
  bool logged(const std::string& text) const { return log_.find(text) != std::string::npos; }
  std::string completed(const std::string& spec, int records) const {
    return spec + ".xfr Successfully Completed\n" + std::to_string(records) + " Records Transferred";
  }

  test::BatchRun run_;
  std::string log_;
};

TEST_F(SheetsEndToEnd, DownloadsOpenInASpreadsheetNewAppendedAndReplaced) {
  if (!sheets_testing::ssconvert_installed()) GTEST_SKIP() << "ssconvert (gnumeric) is not installed";
  for (auto [format, file] : {std::pair{DIF_FORMAT, "CUST.DIF"}, std::pair{WKS_FORMAT, "CUST.WKS"}}) {
    SCOPED_TRACE(file);
    save("NEW", {.format = format, .pc_file = file});
    save("MORE", {.format = format, .pc_file = file, .pc_file_operation = "Append to File"});
    ASSERT_EQ(run({"NEW"}), 0) << log_;
    EXPECT_TRUE(logged(completed("NEW", 8))) << log_;
    EXPECT_TRUE(sheets_testing::same_cells(sheets_testing::as_seen_by_peer(file), CUSTOMERS));

    ASSERT_EQ(run({"MORE"}), 0) << log_;
    EXPECT_TRUE(logged(completed("MORE", 8))) << log_;
    EXPECT_TRUE(sheets_testing::same_cells(sheets_testing::as_seen_by_peer(file), twice(CUSTOMERS)));
    if (std::string(format) == DIF_FORMAT) {
      EXPECT_EQ(read_text(file).substr(DIF_TUPLE_COUNT_OFFSET, 5), "00016");
      EXPECT_TRUE(read_text(file).ends_with("\r\n-1,0\r\nEOD\r\n"));
    }

    ASSERT_EQ(run({"NEW"}), 0) << log_;
    EXPECT_TRUE(sheets_testing::same_cells(sheets_testing::as_seen_by_peer(file), CUSTOMERS));
  }
}

TEST_F(SheetsEndToEnd, UploadsOfSpreadsheetFilesPutTheRecordsOnTheHost) {
  if (!sheets_testing::ssconvert_installed()) GTEST_SKIP() << "ssconvert (gnumeric) is not installed";
  // A spreadsheet saved as DIF by the peer (see sheets_peer_test for what
  // its CSV import and DIF export need), into the Enter view CUSTEN
  // (CUSTNO, NAME, CITY, STATE, BALANCE, CRLIMIT).
  ASSERT_TRUE(write_text("newcust.csv",
                         "2001,NORTHWIND TRADERS,OSLO,MN,1500.25,5000\n"
                         "2002,\"say \"\"hi\"\" CO\",ERIE,PA,-12.5,0\n"
                         "2003,ZED,AMES,IA,0,250.75\n"));
  ASSERT_TRUE(sheets_testing::ssconvert("newcust.csv", "newcust.dif"));
  // And the worksheet of a download: its columns 7 and 8 have no field in
  // CUSTEN and are passed over.
  save("GETWKS", {.format = WKS_FORMAT, .pc_file = "CUST.WKS"});
  save("PUTDIF", {.view = "CUSTEN", .view_type = "Enter", .direction = "Send", .format = DIF_FORMAT,
                  .pc_file = "newcust.dif"});
  save("PUTWKS", {.view = "CUSTEN", .view_type = "Enter", .direction = "Send", .format = WKS_FORMAT,
                  .pc_file = "CUST.WKS", .host_file_operation = "Append to File"});
  ASSERT_EQ(run({"PUTDIF"}), 0) << log_;
  EXPECT_TRUE(logged(completed("PUTDIF", 3))) << log_;
  const std::string query =
      "sqlite3 host.db \"SELECT vals FROM member_records WHERE member = 'CUSTNEW' ORDER BY record_no\"";
  // The member holds every field of the file: those CUSTEN lacks keep the
  // host's defaults, decimals their scale.
  const std::string dif_rows =
      "[2001,\"NORTHWIND TRADERS\",\"OSLO\",\"MN\",1500.25,5000.00,0,0.000,\"\"]\n"
      "[2002,\"say \\\"hi\\\" CO\",\"ERIE\",\"PA\",-12.50,0.00,0,0.000,\"\"]\n"
      "[2003,\"ZED\",\"AMES\",\"IA\",0.00,250.75,0,0.000,\"\"]\n";
  EXPECT_EQ(command_output(query), dif_rows);

  ASSERT_EQ(run({"GETWKS", "PUTWKS"}), 0) << log_;
  EXPECT_TRUE(logged(completed("PUTWKS", 8))) << log_;
  EXPECT_EQ(command_output(query),
            dif_rows +
                "[1001,\"ACME TOOLS\",\"SPRINGFIELD\",\"IL\",12500.75,20000.00,0,0.000,\"\"]\n"
                "[1002,\"BAKER & SONS\",\"RIVERTON\",\"WY\",-250.40,5000.00,0,0.000,\"\"]\n"
                "[1003,\"CARTWRIGHT SUPPLY, INC.\",\"LAKEWOOD\",\"CO\",0.00,0.00,0,0.000,\"\"]\n"
                "[1004,\"DELTA \\\"D\\\" MACHINING\",\"FAIRVIEW\",\"TN\",987654.32,1000000.00,0,0.000,\"\"]\n"
                "[1005,\"EVERGREEN FARMS\",\"SALEM\",\"OR\",-9999.99,2500.50,0,0.000,\"\"]\n"
                "[1006,\"FOXHOLLOW BOOKS\",\"GREENVILLE\",\"SC\",45.00,750.25,0,0.000,\"\"]\n"
                "[1007,\"GRANITE WORKS\",\"BARRE\",\"VT\",1.01,-100.00,0,0.000,\"\"]\n"
                "[999999,\"ZENITH LAST CUSTOMER\",\"YUMA\",\"AZ\",3210.09,21474836.47,0,0.000,\"\"]\n");
}

TEST_F(SheetsEndToEnd, AppendingPastTheLastRowStopsWith3010AndKeepsTheFileWhole) {
  // A DIF file with 65535 tuples and a worksheet whose last row is 65535.
  std::string dif;
  {
    auto header = make_dif_header(1);
    dif.assign(header.begin(), header.end());
    for (int i = 0; i < 65535; ++i) dif += "-1,0\r\nBOT\r\n0,1\r\nV\r\n";
    dif += DIF_TRAILER;
    ASSERT_TRUE(write_text("FULL.DIF", dif));
  }
  std::string wks(WKS_BEGINNING_OF_FILE_RECORD.begin(), WKS_BEGINNING_OF_FILE_RECORD.end());
  wks += std::string("\x0F\x00\x07\x00\xFF\x00\x00\xFF\xFF'\x00", 11);
  wks.append(WKS_END_OF_FILE_RECORD.begin(), WKS_END_OF_FILE_RECORD.end());
  ASSERT_TRUE(write_text("FULL.WKS", wks));
  save("MOREDIF", {.format = DIF_FORMAT, .pc_file = "FULL.DIF", .pc_file_operation = "Append to File"});
  save("MOREWKS", {.format = WKS_FORMAT, .pc_file = "FULL.WKS", .pc_file_operation = "Append to File"});
  ASSERT_EQ(run({"MOREDIF", "MOREWKS"}), 0) << log_;
  EXPECT_TRUE(logged("Error 3010 Occurred During Transfer for MOREDIF.xfr")) << log_;
  EXPECT_TRUE(logged("Error 3010 Occurred During Transfer for MOREWKS.xfr")) << log_;

  // The block that reached the limit is not written; the end marker and the
  // end record are, so both files stay whole.
  auto file = dos::File::open("FULL.DIF", dos::OpenMode::ReadWrite);
  ASSERT_TRUE(file.ok());
  EXPECT_EQ(count_dif_tuples(file.value()), 65535);
  EXPECT_EQ(read_text("FULL.DIF").substr(DIF_TUPLE_COUNT_OFFSET, 5), "65535");  // the header agrees
  EXPECT_TRUE(read_text("FULL.DIF").ends_with("0,1\r\nV\r\n-1,0\r\nEOD\r\n"));
  EXPECT_EQ(read_text("FULL.WKS"), wks);
}

TEST_F(SheetsEndToEnd, AFileWithoutRowsToAppendBehindIsRefusedWith3009AndLeftAsItWas) {
  ASSERT_TRUE(write_text("NOTES.DIF", "just some notes\r\n"));
  ASSERT_TRUE(write_text("NOTES.WKS", "just some notes\r\n"));
  save("NOTEDIF", {.format = DIF_FORMAT, .pc_file = "NOTES.DIF", .pc_file_operation = "Append to File"});
  save("NOTEWKS", {.format = WKS_FORMAT, .pc_file = "NOTES.WKS", .pc_file_operation = "Append to File"});
  ASSERT_EQ(run({"NOTEDIF", "NOTEWKS"}), 0) << log_;
  EXPECT_TRUE(logged("Error 3009 Occurred During Transfer for NOTEDIF.xfr")) << log_;
  EXPECT_TRUE(logged("Error 3009 Occurred During Transfer for NOTEWKS.xfr")) << log_;
  EXPECT_EQ(read_text("NOTES.DIF"), "just some notes\r\n");
  EXPECT_EQ(read_text("NOTES.WKS"), "just some notes\r\n");
}

}  // namespace
}  // namespace fvx
