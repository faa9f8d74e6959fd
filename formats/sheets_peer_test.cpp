// The files are for spreadsheet programs, so a real one checks them: the
// gnumeric converter `ssconvert` must read every DIF and worksheet file a
// download writes (new, replaced, appended) with the records' values and
// labels, and a DIF file it exports from a spreadsheet must upload.
// Skipped when ssconvert is not installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "dos/files.h"
#include "session/result_codes.h"
#include "testing/sheets_peer_support.h"
#include "testing/sheets_test_support.h"

namespace fvx {
namespace {

using namespace sheets_testing;
namespace fs = std::filesystem;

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

class SheetsPeerTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!ssconvert_installed()) GTEST_SKIP() << "ssconvert (gnumeric) is not installed";
    use_code_page_037();
    dir_ = fs::path(testing::TempDir()) / ("sheets_peer_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  // What the spreadsheet shows of a file, through a CSV export.
  fs::path dir_;
};

Rows expected_rows(const std::vector<Customer>& customers) {
  Rows rows;
  for (const auto& c : customers) rows.push_back(c.cells);
  return rows;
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
