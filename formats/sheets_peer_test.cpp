// The files are for spreadsheet programs, so a real one checks them: the
// gnumeric converter `ssconvert` must read every DIF and worksheet file a
// download writes (new, replaced, appended) with the records' values and
// labels, and a DIF file it exports from a spreadsheet must upload.
// Skipped when ssconvert is not installed.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "dos/files.h"
#include "formats/sheets_test_support.h"
#include "transfer/engine_result_codes.h"

extern char** environ;

namespace fvx {
namespace {

using namespace sheets_testing;
namespace fs = std::filesystem;

bool ssconvert_installed() {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= dirs.size();) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    fs::path candidate = fs::path(dirs.substr(start, end - start)) / "ssconvert";
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// ssconvert IN OUT, with its chatter kept out of the test output.
bool ssconvert(const std::string& in, const std::string& out) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> args = {"ssconvert", in, out};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, "ssconvert", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && fs::exists(out);
}

// The cells of a CSV file as ssconvert writes it (quotes around cells that
// need them, doubled quotes inside).
std::vector<std::vector<std::string>> read_csv(const std::string& path) {
  auto bytes = dos::read_whole_file(path);
  std::vector<std::vector<std::string>> rows;
  if (!bytes.ok()) return rows;
  std::string text(bytes.value().begin(), bytes.value().end());
  std::vector<std::string> row;
  std::string cell;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') cell += text[++i];
      else if (c == '"') quoted = false;
      else cell += c;
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      row.push_back(cell);
      cell.clear();
    } else if (c == '\n') {
      row.push_back(cell);
      rows.push_back(row);
      row.clear();
      cell.clear();
    } else if (c != '\r') {
      cell += c;
    }
  }
  return rows;
}

void put_text_file(const std::string& path, const std::string& text) {
  auto file = dos::File::open(path, dos::OpenMode::Create);
  ASSERT_TRUE(file.ok());
  ASSERT_TRUE(file.value().write_all(text));
}

// A customer view: name (character 12), balance (packed 4, 2 decimals),
// quantity (zoned 3), code (binary 2).
const Fields FIELDS = {
    FieldDescriptor::make(12, FIELD_CHARACTER), FieldDescriptor::make(4, FIELD_PACKED, 2),
    FieldDescriptor::make(3, FIELD_ZONED), FieldDescriptor::make(2, FIELD_BINARY)};

struct Customer {
  std::string name;  // as the host holds it, blank-padded to 12
  Bytes numbers;     // packed 4, zoned 3, binary 2
  std::vector<std::string> cells;  // what the spreadsheet shows
};

const std::vector<Customer> CUSTOMERS = {
    {"ACME TOOLS  ", {0x00, 0x12, 0x34, 0x5F, 0xF0, 0xF4, 0xF2, 0x00, 0x07}, {"ACME TOOLS", "123.45", "42", "7"}},
    {"Smith, Jones", {0x00, 0x00, 0x05, 0x0D, 0xF0, 0xF0, 0xD1, 0xFF, 0xFE}, {"Smith, Jones", "-0.5", "-1", "-2"}},
    {"            ", {0x00, 0x00, 0x00, 0x0F, 0xF0, 0xF0, 0xF0, 0x80, 0x00}, {"", "0", "0", "-32768"}},
    {"say \"hi\"    ", {0x99, 0x99, 0x99, 0x9F, 0xF9, 0xF9, 0xF9, 0x7F, 0xFF}, {"say \"hi\"", "99999.99", "999", "32767"}},
};

std::vector<Bytes> records_of(const std::vector<Customer>& customers) {
  std::vector<Bytes> records;
  for (const auto& c : customers) {
    Bytes r = ebcdic(c.name);
    r.insert(r.end(), c.numbers.begin(), c.numbers.end());
    records.push_back(r);
  }
  return records;
}

class SheetsPeerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ssconvert_installed()) GTEST_SKIP() << "ssconvert (gnumeric) is not installed";
    use_code_page_037();
    dir_ = fs::path(::testing::TempDir()) / ("sheets_peer_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  // What the spreadsheet shows of a file, through a CSV export.
  // What the spreadsheet shows of a file, through a CSV export; a sheet
  // without values is exported as one empty line, which is dropped.
  std::vector<std::vector<std::string>> as_seen_by_peer(const std::string& file) {
    std::string csv = file + ".csv";
    std::remove(csv.c_str());
    EXPECT_TRUE(ssconvert(file, csv)) << file;
    auto rows = read_csv(csv);
    std::erase_if(rows, [](const auto& row) {
      return std::all_of(row.begin(), row.end(), [](const std::string& cell) { return cell.empty(); });
    });
    return rows;
  }
  fs::path dir_;
};

using Rows = std::vector<std::vector<std::string>>;

Rows expected_rows(const std::vector<Customer>& customers) {
  Rows rows;
  for (const auto& c : customers) rows.push_back(c.cells);
  return rows;
}

bool is_number(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size();
}

// Labels must match exactly; numbers to the last bits of a double. The
// peer prints what it holds to 20 digits (99999.99 read from DIF text shows
// as 99999.990000000000002), and a worksheet holds the doubles of the host
// conversion, which cuts the mantissa instead of rounding it (123.45 shows
// as 123.44999999999998863).
::testing::AssertionResult same_cells(const Rows& actual, const Rows& expected) {
  if (actual.size() != expected.size()) {
    return ::testing::AssertionFailure() << actual.size() << " rows, expected " << expected.size();
  }
  for (std::size_t r = 0; r < actual.size(); ++r) {
    if (actual[r].size() != expected[r].size()) {
      return ::testing::AssertionFailure() << "row " << r << " has " << actual[r].size() << " cells";
    }
    for (std::size_t c = 0; c < actual[r].size(); ++c) {
      double a = 0;
      double e = 0;
      bool numbers = is_number(expected[r][c], e) && is_number(actual[r][c], a);
      bool same = numbers ? std::fabs(a - e) <= 1e-12 * std::max(1.0, std::fabs(e)) : actual[r][c] == expected[r][c];
      if (!same) {
        return ::testing::AssertionFailure() << "row " << r << " cell " << c << ": \"" << actual[r][c]
                                             << "\", expected \"" << expected[r][c] << "\"";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST_F(SheetsPeerTest, ReadsEveryDownloadedFileNewReplacedAndAppended) {
  const std::vector<Customer> first(CUSTOMERS.begin(), CUSTOMERS.begin() + 2);
  const std::vector<Customer> second(CUSTOMERS.begin() + 2, CUSTOMERS.end());
  std::vector<Customer> both = second;
  both.insert(both.end(), first.begin(), first.end());
  for (auto [format, name] : {std::pair{SheetFormat::Dif, "customers.dif"},
                              std::pair{SheetFormat::Worksheet, "customers.wks"}}) {
    const std::string file = path(name);
    ASSERT_EQ(download_records(file, format, FIELDS, records_of(first), false).rc, RC_OK);
    EXPECT_TRUE(same_cells(as_seen_by_peer(file), expected_rows(first))) << name << " new";

    ASSERT_EQ(download_records(file, format, FIELDS, records_of(second), true).rc, RC_OK);
    EXPECT_TRUE(same_cells(as_seen_by_peer(file), expected_rows(second))) << name << " replaced";

    auto appended = download_records(file, format, FIELDS, records_of(first), false);
    ASSERT_EQ(appended.rc, RC_OK);
    EXPECT_EQ(appended.rows_before, 2u) << name;
    EXPECT_TRUE(same_cells(as_seen_by_peer(file), expected_rows(both))) << name << " appended";
  }
}

TEST_F(SheetsPeerTest, ReadsADownloadOfNoRecords) {
  for (auto [format, name] : {std::pair{SheetFormat::Dif, "empty.dif"}, std::pair{SheetFormat::Worksheet, "empty.wks"}}) {
    ASSERT_EQ(download_records(path(name), format, FIELDS, {}, true).rc, RC_OK);
    EXPECT_TRUE(as_seen_by_peer(path(name)).empty()) << name;
  }
}

TEST_F(SheetsPeerTest, AppendsToADifFileThePeerExported) {
  // The peer's header keeps its own tuple count (the program's count sits
  // at offset 46 only in its own header); the peer reads up to EOD anyway.
  const std::string csv = path("start.csv");
  const std::string dif = path("start.dif");
  put_text_file(csv, "FIRST,1.5,3,4\n");
  ASSERT_TRUE(ssconvert(csv, dif));
  auto appended = download_records(dif, SheetFormat::Dif, FIELDS, records_of({CUSTOMERS[0]}), false);
  ASSERT_EQ(appended.rc, RC_OK);
  EXPECT_EQ(appended.rows_before, 1u);
  EXPECT_TRUE(same_cells(as_seen_by_peer(dif), Rows{{"FIRST", "1.5", "3", "4"}, CUSTOMERS[0].cells}));
}

TEST_F(SheetsPeerTest, UploadsADifFileThePeerExportedFromASpreadsheet) {
  // The peer ends its lines with LF alone where the program writes CR LF;
  // the reader takes both. It writes numbers as its General format shows
  // them, to 6 digits (99999.99 comes out as 100000), so the values here
  // have no more. Its CSV import guesses the separators and is thrown off
  // by a quoted comma, so the texts here have none.
  const std::string csv = path("sheet.csv");
  const std::string dif = path("sheet.dif");
  put_text_file(csv,
                "ACME TOOLS,123.45,42,7\n"
                "Smith; Jones,-0.5,-1,-2\n"
                "\"say \"\"hi\"\"\",9999.99,999,32767\n");
  ASSERT_TRUE(ssconvert(csv, dif));
  auto upload = upload_records(dif, SheetFormat::Dif, FIELDS, false);
  ASSERT_EQ(upload.rc, RC_OK);
  const std::vector<Customer> expected = {
      CUSTOMERS[0],
      {"Smith; Jones", {0x00, 0x00, 0x05, 0x0D, 0xF0, 0xF0, 0xD1, 0xFF, 0xFE}, {}},
      {"say \"hi\"    ", {0x09, 0x99, 0x99, 0x9F, 0xF9, 0xF9, 0xF9, 0x7F, 0xFF}, {}},
  };
  EXPECT_EQ(upload.records, records_of(expected));
}

TEST_F(SheetsPeerTest, AnEmptyNumericCellOfThePeerIsABadTuple) {
  // The peer writes an empty cell as an empty string item; a string item
  // where a number is due is a bad tuple, as for any other writer.
  const std::string csv = path("gaps.csv");
  const std::string dif = path("gaps.dif");
  put_text_file(csv, "A,1,2,3\nB,,2,3\nC,4,5,6\n");
  ASSERT_TRUE(ssconvert(csv, dif));
  auto strict = upload_records(dif, SheetFormat::Dif, FIELDS, false);
  EXPECT_EQ(strict.rc, RC_BAD_RECORD);
  EXPECT_EQ(strict.records.size(), 1u);
  auto skipping = upload_records(dif, SheetFormat::Dif, FIELDS, true);
  ASSERT_EQ(skipping.rc, RC_OK);
  ASSERT_EQ(skipping.records.size(), 2u);
  EXPECT_EQ(skipping.records[1][0], ebcdic("C")[0]);
}

TEST_F(SheetsPeerTest, ADownloadedFileUploadsBackAfterThePeerRewroteIt) {
  // Written by the program, read and written again by the peer, uploaded.
  const std::string ours = path("ours.wks");
  const std::string theirs = path("theirs.dif");
  ASSERT_EQ(download_records(ours, SheetFormat::Worksheet, FIELDS, records_of({CUSTOMERS[0], CUSTOMERS[1]}), true).rc,
            RC_OK);
  ASSERT_TRUE(ssconvert(ours, theirs));
  auto upload = upload_records(theirs, SheetFormat::Dif, FIELDS, false);
  ASSERT_EQ(upload.rc, RC_OK);
  EXPECT_EQ(upload.records, records_of({CUSTOMERS[0], CUSTOMERS[1]}));
}

}  // namespace
}  // namespace fvx
