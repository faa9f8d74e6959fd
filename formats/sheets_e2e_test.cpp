// DIF and worksheet transfers end to end: `emu5250 run -- ferrovex /BLIST`
// in a private working directory prepared by `emu5250 init`, beside the
// simulated host over its demo database. Downloads are opened with a real
// spreadsheet program (gnumeric's ssconvert); uploads are checked in the
// host database.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "dos/files.h"
#include "formats/dif.h"
#include "formats/sheets_peer_support.h"
#include "formats/worksheet.h"
#include "specs/spec_file.h"
#include "testing/temp_dir.h"
#include "specs/transfer_spec.h"

namespace fvx {
namespace {

using sheets_testing::Rows;

std::string read_text(const std::string& name) {
  auto bytes = dos::read_whole_file(name);
  return bytes.ok() ? std::string(bytes.value().begin(), bytes.value().end()) : "";
}

void write_bytes(const std::string& name, const std::string& bytes) {
  auto file = dos::File::open(name, dos::OpenMode::Create);
  ASSERT_TRUE(file.ok()) << name;
  ASSERT_TRUE(file.value().write_all(bytes));
}

std::string without_cr(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != '\r') out += c;
  }
  return out;
}

// The output of a command line of this test's own (no outside input in it).
std::string command_output(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

constexpr const char* DIF_FORMAT = "2- Data Interchange (DIF)";
constexpr const char* WKS_FORMAT = "3- Lotus/Symphony (WKS/WRK)";

struct SpecOptions {
  const char* view_name = "CUSTRD";
  const char* view_type = "Read";
  const char* direction = "Receive";
  const char* format = DIF_FORMAT;
  const char* pc_file = "CUST.DIF";
  const char* pc_file_operation = "Replace File";
  const char* host_file_operation = "Replace File";
};

void save(const std::string& name, const SpecOptions& options) {
  TransferSpec spec{};
  set_spec_text(spec.system_type, "AS/400");
  reset_spec(spec);
  set_spec_text(spec.name, name);
  set_spec_text(spec.view_name, options.view_name);
  set_spec_text(spec.view_type, options.view_type);
  set_spec_text(spec.direction, options.direction);
  set_spec_text(spec.file_format, options.format);
  set_spec_text(spec.pc_file_name, options.pc_file);
  set_spec_text(spec.pc_file_operation, options.pc_file_operation);
  set_spec_text(spec.host_file_operation, options.host_file_operation);
  set_spec_text(spec.user_id, "FVXUSER");
  set_spec_text(spec.password, "FVXPASS");
  set_spec_text(spec.app_user_id, "FVX1");
  set_spec_text(spec.app_password, "PW01");
  ASSERT_TRUE(write_spec_file(spec_file_name(name), spec, {}).ok());
}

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

class SheetsEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* program : {FERROVEX_PROGRAM, EMU5250_PROGRAM, DEMO_SETUP_PROGRAM}) {
      ASSERT_TRUE(std::filesystem::exists(program)) << program;
    }
    const std::string dir = dir_.path().string();
    ASSERT_EQ(std::system((std::string(EMU5250_PROGRAM) + " init " + dir + " >/dev/null").c_str()), 0);
    ASSERT_EQ(std::system((std::string(DEMO_SETUP_PROGRAM) + " " + dir).c_str()), 0);
  }

  // emu5250 run -- ferrovex /B<list of these specifications>; the exit code.
  int run(const std::vector<std::string>& specs) {
    std::string list;
    for (const auto& name : specs) list += name + "\r\n";
    write_bytes("jobs.lst", list);
    const std::string command = "FERROVEX_PCMEM=" + (dir_.path() / "pcmem").string() + " " + EMU5250_PROGRAM +
                                " run -- " + FERROVEX_PROGRAM + " /Bjobs.lst </dev/null >stdout.txt 2>stderr.txt";
    const int status = std::system(command.c_str());
    log_ = without_cr(read_text("ferrovex.log"));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  bool logged(const std::string& text) const { return log_.find(text) != std::string::npos; }
  std::string completed(const std::string& spec, int records) const {
    return spec + ".xfr Successfully Completed\n" + std::to_string(records) + " Records Transferred";
  }

  testing::ScopedWorkingDirectory dir_;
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
  write_bytes("newcust.csv",
              "2001,NORTHWIND TRADERS,OSLO,MN,1500.25,5000\n"
              "2002,\"say \"\"hi\"\" CO\",ERIE,PA,-12.5,0\n"
              "2003,ZED,AMES,IA,0,250.75\n");
  ASSERT_TRUE(sheets_testing::ssconvert("newcust.csv", "newcust.dif"));
  // And the worksheet of a download: its columns 7 and 8 have no field in
  // CUSTEN and are passed over.
  save("GETWKS", {.format = WKS_FORMAT, .pc_file = "CUST.WKS"});
  save("PUTDIF", {.view_name = "CUSTEN", .view_type = "Enter", .direction = "Send", .pc_file = "newcust.dif"});
  save("PUTWKS", {.view_name = "CUSTEN", .view_type = "Enter", .direction = "Send", .format = WKS_FORMAT,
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
    write_bytes("FULL.DIF", dif);
  }
  std::string wks(WKS_BEGINNING_OF_FILE_RECORD.begin(), WKS_BEGINNING_OF_FILE_RECORD.end());
  wks += std::string("\x0F\x00\x07\x00\xFF\x00\x00\xFF\xFF'\x00", 11);
  wks.append(WKS_END_OF_FILE_RECORD.begin(), WKS_END_OF_FILE_RECORD.end());
  write_bytes("FULL.WKS", wks);
  save("MOREDIF", {.pc_file = "FULL.DIF", .pc_file_operation = "Append to File"});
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
  write_bytes("NOTES.DIF", "just some notes\r\n");
  write_bytes("NOTES.WKS", "just some notes\r\n");
  save("NOTEDIF", {.pc_file = "NOTES.DIF", .pc_file_operation = "Append to File"});
  save("NOTEWKS", {.format = WKS_FORMAT, .pc_file = "NOTES.WKS", .pc_file_operation = "Append to File"});
  ASSERT_EQ(run({"NOTEDIF", "NOTEWKS"}), 0) << log_;
  EXPECT_TRUE(logged("Error 3009 Occurred During Transfer for NOTEDIF.xfr")) << log_;
  EXPECT_TRUE(logged("Error 3009 Occurred During Transfer for NOTEWKS.xfr")) << log_;
  EXPECT_EQ(read_text("NOTES.DIF"), "just some notes\r\n");
  EXPECT_EQ(read_text("NOTES.WKS"), "just some notes\r\n");
}

}  // namespace
}  // namespace fvx
