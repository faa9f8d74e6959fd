// Worksheet records: cells and the beginning and end records on real files,
// the append scan, the row reader and the upload chunk boundaries.
#include "formats/worksheet.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace fvx {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Exercises the worksheet code on byte vectors put together here and on real files in the
// temporary directory. The builders below make cells with the writers under test, so the layout
// test first compares those writers with literal bytes, and the later tests join their output into
// files and chunks. The file tests check returned rows and offsets, the position the scan leaves
// and the bytes on disk. The reader and chunk tests need no file: they run tables of chunks and
// compare status, bytes consumed and values.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Type and body length go out low byte first, then the body as given. Nothing checks the body
// against the type, which lets the tests build cells too short for their own position or value.
Bytes record(std::uint16_t type, const Bytes& body) {
  Bytes r = {static_cast<std::uint8_t>(type), static_cast<std::uint8_t>(type >> 8),
             static_cast<std::uint8_t>(body.size()), static_cast<std::uint8_t>(body.size() >> 8)};
  return r + body;
}

// Copies the bytes of the double as they lie in memory, so 1.0 becomes six zero bytes, then F0 and
// 3F.
std::array<std::uint8_t, 8> ieee(double value) {
  std::array<std::uint8_t, 8> bytes{};
  std::memcpy(bytes.data(), &value, 8);  // this machine is little-endian, as the file
  return bytes;
}

// The buffer has exactly the 17 bytes of a number cell: 4 of record header, 1 of format, 2 of
// column, 2 of row and 8 of value. The writer has to report the same count.
Bytes number(std::uint16_t column, std::uint16_t row, double value) {
  Bytes out(sizeof(WorksheetNumberCell));
  EXPECT_EQ(put_worksheet_number(out, column, row, ieee(value)), out.size());
  return out;
}

// The 11 bytes besides the text are the record header (4), format byte, column (2), row (2), the
// leading apostrophe and the closing zero. "ABC" therefore takes 14 bytes, with 10 in the length
// field, which leaves the header out.
Bytes label(std::uint16_t column, std::uint16_t row, std::string_view text) {
  Bytes out(text.size() + 11);
  EXPECT_EQ(put_worksheet_label(out, column, row, text), out.size());
  return out;
}

// Held as Bytes so that they can be joined with +. The offsets expected below count on 6 bytes
// here and 4 for END.
const Bytes BOF(WKS_BEGINNING_OF_FILE_RECORD.begin(), WKS_BEGINNING_OF_FILE_RECORD.end());
const Bytes END(WKS_END_OF_FILE_RECORD.begin(), WKS_END_OF_FILE_RECORD.end());

// Column 0x0102 and row 0x0304 have different high and low bytes, so a swapped byte order would
// show. An empty label still has a body of 7 bytes.
TEST(WorksheetCells, AreLaidOutByteForByte) {
  EXPECT_EQ(label(1, 0, "ABC"),
            (Bytes{0x0F, 0x00, 10, 0x00, 0xFF, 0x01, 0x00, 0x00, 0x00, '\'', 'A', 'B', 'C', 0x00}));
  EXPECT_EQ(label(0x0102, 0x0304, ""), (Bytes{0x0F, 0x00, 7, 0x00, 0xFF, 0x02, 0x01, 0x04, 0x03, '\'', 0x00}));
  EXPECT_EQ(number(2, 65535, 1.0),
            (Bytes{0x0E, 0x00, 13, 0x00, 0xFF, 0x02, 0x00, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
  // One byte short for both cells: a number takes 17 and a label of six characters 6 + 11 = 17. A
  // writer without room returns 0.
  Bytes small(16);
  EXPECT_EQ(put_worksheet_number(small, 0, 0, ieee(1.0)), 0u);
  EXPECT_EQ(put_worksheet_label(small, 0, 0, "ABCDEF"), 0u);
}

class WorksheetFileTest : public testing::Test {
 protected:
  // The process id keeps test processes running at the same time from sharing one file.
  void SetUp() override { path_ = testing::TempDir() + "wks_test_" + std::to_string(getpid()) + ".wks"; }
  void TearDown() override { std::remove(path_.c_str()); }
  void put_file(const Bytes& content) {
    // A failed ASSERT leaves only this helper; the calling test goes on with whatever is at the
    // path.
    auto file = dos::File::open(path_, dos::OpenMode::Create);
    ASSERT_TRUE(file.ok());
    ASSERT_TRUE(file.value().write_all(content));
  }
  // A file that cannot be read counts as a failure and gives an empty vector, so the caller's
  // comparison can still run.
  Bytes file_bytes() {
    auto bytes = dos::read_whole_file(path_);
    EXPECT_TRUE(bytes.ok());
    return bytes.ok() ? bytes.value() : Bytes();
  }
  dos::File open_read_write() {
    auto file = dos::File::open(path_, dos::OpenMode::ReadWrite);
    EXPECT_TRUE(file.ok());
    return std::move(file.value());
  }
  std::string path_;
};

TEST_F(WorksheetFileTest, TwoRecordsMakeTheBeginningTwoRowsOfCellsAndTheEnd) {
  {
    // The inner block ends the life of this File before file_bytes opens the path again.
    auto file = dos::File::open(path_, dos::OpenMode::Create);
    ASSERT_TRUE(file.ok());
    ASSERT_TRUE(write_worksheet_header(file.value()));
    ASSERT_TRUE(file.value().write_all(number(0, 0, 12.5) + label(1, 0, "AB")));
    ASSERT_TRUE(file.value().write_all(number(0, 1, -7) + label(1, 1, "")));
    ASSERT_TRUE(write_worksheet_trailer(file.value()));
  }
  EXPECT_EQ(file_bytes(), BOF + number(0, 0, 12.5) + label(1, 0, "AB") + number(0, 1, -7) + label(1, 1, "") + END);
}

TEST_F(WorksheetFileTest, FindsTheHighestRowAndWhereTheNextRowsGo) {
  // The rows come as 3, 7, 5, so only a scan that keeps the maximum gives 7; taking the last cell
  // would give 5. The content is 6 + 17 + 12 + 17 = 52 bytes long.
  const Bytes row7 = BOF + number(0, 3, 1) + label(1, 7, "x") + number(0, 5, 2);
  // position is where the next rows are to be written: on the end record, or on a last record that
  // is cut short, whose row 9 is not counted. A file without cells gives 0 as its highest row, so
  // a caller that adds 1 starts at row 1. The integer cell carries row 40 but is only stepped
  // over, 6 + 4 + 7 = 17.
  struct Case {
    const char* name;
    Bytes content;
    std::int32_t highest;
    std::int64_t position;
  } cases[] = {
      {"on the end record", row7 + END, 7, static_cast<std::int64_t>(row7.size())},
      {"no end record: at the end", row7, 7, static_cast<std::int64_t>(row7.size())},
      {"a record cut short is written over", row7 + Bytes{0x0E, 0x00, 13, 0x00, 0xFF, 0, 0, 9, 0}, 7,
       static_cast<std::int64_t>(row7.size())},
      {"half a record header", row7 + Bytes{0x0E}, 7, static_cast<std::int64_t>(row7.size())},
      {"no cells", BOF + record(0x0C, {1, 2, 3}) + END, 0, 13},
      {"only the beginning record", BOF, 0, 6},
      {"integer and formula cells have no rows", BOF + record(WKS_INTEGER_CELL, {0xFF, 0, 0, 40, 0, 1, 0}) + END,
       0, 17},
      {"row 65535", BOF + label(0, 65535, "") + END, 65535, 17},
  };
  for (const auto& c : cases) {
    put_file(c.content);
    dos::File file = open_read_write();
    // The scan has to run before the position is asked for, since the position is its second
    // result. lseek by 0 from the current place reports the offset without moving it.
    EXPECT_EQ(find_worksheet_rows(file), c.highest) << c.name;
    EXPECT_EQ(lseek(file.fd(), 0, SEEK_CUR), c.position) << c.name;
  }
}

// Each content breaks the walk in another way: no beginning record, a record cut off inside the
// beginning record, or a label body of 3 bytes where format, column and row need 5. The answer is
// -1, which no row number can be.
TEST_F(WorksheetFileTest, AFileThatCannotBeWalkedIsRefusedAndStaysAsItWas) {
  struct Case {
    const char* name;
    Bytes content;
  } cases[] = {
      {"no beginning record", number(0, 0, 1) + END},
      {"a text file", Bytes{'a', ',', 'b', '\r', '\n'}},
      {"beginning record cut short", Bytes{0, 0, 2, 0, 4}},
      {"a cell too short for its position", BOF + record(WKS_LABEL_CELL, {0xFF, 0, 0}) + END},
      {"shorter than a record header", Bytes{0, 0}},
  };
  for (const auto& c : cases) {
    put_file(c.content);
    dos::File file = open_read_write();
    EXPECT_EQ(find_worksheet_rows(file), -1) << c.name;
    // Closed before reading back, so the comparison sees the file as the scan left it.
    file.close();
    EXPECT_EQ(file_bytes(), c.content) << c.name;
  }
}

// The old tail is 5 bytes, the end record and the 0x1A. The new cells take 17 + 16 bytes and start
// on that tail, so they cover it whole and nothing has to be cut off before the new end record is
// written.
TEST_F(WorksheetFileTest, AppendingAfterRow7WritesFromRow8AndMovesTheEndBehind) {
  const Bytes old = BOF + number(0, 7, 1) + label(1, 7, "seven");
  put_file(old + END + Bytes{WKS_DOS_END_OF_FILE});
  {
    dos::File file = open_read_write();
    // The scan gives the highest row, 7, and leaves the file on the end record, so this one call
    // settles both the next row number and the place of the write.
    std::int32_t rows_before = find_worksheet_rows(file) + 1;
    ASSERT_EQ(rows_before, 8);
    auto row = static_cast<std::uint16_t>(rows_before);
    ASSERT_TRUE(file.write_all(number(0, row, 2) + label(1, row, "eight")));
    ASSERT_TRUE(write_worksheet_trailer(file));
  }
  EXPECT_EQ(file_bytes(), old + number(0, 8, 2) + label(1, 8, "eight") + END);
}

// Values read for one row, as text for comparing: "n:<double>", "l:<text>", "-".
std::string describe(std::span<const WorksheetValue> values) {
  std::string out;
  for (const auto& v : values) {
    if (!out.empty()) out += ' ';
    if (v.kind == WorksheetValueKind::Default) {
      out += '-';
    } else if (v.kind == WorksheetValueKind::Number) {
      double d;
      std::memcpy(&d, v.number.data(), 8);
      // The fraction is dropped to keep the expected texts short, so values that differ only
      // behind the point look alike; the reader's cases use whole numbers.
      out += "n:" + std::to_string(static_cast<int>(d));
    } else {
      out += "l:" + std::string(v.label);
    }
  }
  return out;
}

// Row 0 is asked for in every case. With skip_bad off, a wrong record makes the call Bad; with it
// on, the record is passed over and its bytes count as consumed, as in 12 + 47 for a label ahead
// of a good row.
TEST(WorksheetReader, TakesTheCellsOfARowFieldByField) {
  // Fields: a number, a label of 3, a number.
  const std::vector<WorksheetExpectedCell> cells = {{true, 8}, {false, 3}, {true, 4}};
  using S = WorksheetRowStatus;
  // 17 + 13 + 17 = 47 bytes.
  const Bytes row0 = number(0, 0, 1) + label(1, 0, "AB") + number(2, 0, 3);
  struct Case {
    const char* name;
    Bytes in;
    bool skip_bad;
    S status;
    // The end record counts as consumed where the row starts (4 bytes), but not when it closes a
    // short row (17, the number cell alone), so the next call still meets it. A cell of row 4
    // consumes nothing and gives a row of defaults. A skipped record that runs past the chunk
    // takes the rest along, 17 + 5 = 22.
    std::size_t consumed;
    std::string values;
  } cases[] = {
      {"a whole row", row0 + number(0, 1, 9), false, S::Row, row0.size(), "n:1 l:AB n:3"},
      {"a row lacking column 1 keeps the cell of column 2",
       number(0, 0, 1) + number(2, 0, 3) + number(0, 1, 5), false, S::Row, 34, "n:1 - n:3"},
      {"the next row's cell ends a short row", number(0, 0, 1) + number(0, 1, 5), false, S::Row, 17, "n:1 - -"},
      {"the chunk's end ends a short row", number(0, 0, 1) + label(1, 0, "A"), false, S::Row, 29, "n:1 l:A -"},
      {"the end record ends a short row and stays", number(0, 0, 1) + END, false, S::Row, 17, "n:1 - -"},
      {"the end record where the row starts", END + number(0, 0, 1), false, S::EndOfData, 4, ""},
      {"other records are passed over",
       record(WKS_INTEGER_CELL, {0xFF, 0, 0, 0, 0, 7, 0}) + number(0, 0, 1) +
           record(WKS_FORMULA_CELL, {0xFF, 1, 0, 0, 0, 1, 2, 3}) + label(1, 0, "") + number(2, 0, 3),
       false, S::Row, 11 + 17 + 12 + 11 + 17, "n:1 l: n:3"},
      {"integer cells do not map to fields", record(WKS_INTEGER_CELL, {0xFF, 0, 0, 0, 0, 7, 0}) + END, false,
       S::EndOfData, 15, ""},
      {"a column past the last field is passed over", number(0, 0, 1) + label(1, 0, "A") + label(3, 0, "x") +
       number(2, 0, 3), false, S::Row, 17 + 12 + 12 + 17, "n:1 l:A n:3"},
      {"a later row leaves defaults", number(0, 4, 1), false, S::Row, 0, "- - -"},
      {"only records of no row before the chunk's end", record(0x0C, {1}), false, S::Skipped, 5, ""},
      {"label for a number", label(0, 0, "1") + row0, false, S::Bad, 0, ""},
      {"label for a number, skipped", label(0, 0, "1") + row0, true, S::Row, 12 + row0.size(), "n:1 l:AB n:3"},
      {"number for a label", number(0, 0, 1) + number(1, 0, 2), false, S::Bad, 0, ""},
      {"label longer than the field", number(0, 0, 1) + label(1, 0, "ABCD"), false, S::Bad, 0, ""},
      {"label longer than the field, skipped", number(0, 0, 1) + label(1, 0, "ABCD") + label(1, 0, "ABC") +
       number(2, 0, 3), true, S::Row, 17 + 15 + 14 + 17, "n:1 l:ABC n:3"},
      {"a record running past the chunk", number(0, 0, 1) + Bytes{0x0F, 0, 40, 0, 0xFF, 1, 0, 0, 0}, false,
       S::Bad, 0, ""},
      {"a record running past the chunk, skipped", number(0, 0, 1) + Bytes{0x0F, 0, 40, 0, 0xFF}, true,
       S::Skipped, 22, ""},
      {"half a record header", number(0, 0, 1) + Bytes{0x0E, 0}, false, S::Bad, 0, ""},
      {"a number cell too short for its value", record(WKS_NUMBER_CELL, {0xFF, 0, 0, 0, 0, 1}), false, S::Bad,
       0, ""},
      {"a label cell too short for its position", record(WKS_LABEL_CELL, {0xFF, 0}) + row0, true, S::Row,
       6 + row0.size(), "n:1 l:AB n:3"},
  };
  for (const auto& c : cases) {
    // Fresh for each case, so no value can come from the case before.
    std::vector<WorksheetValue> values(cells.size());
    auto read = read_worksheet_row(c.in, 0, cells, c.skip_bad, values);
    EXPECT_EQ(read.status, c.status) << c.name;
    // After Bad the bytes and values are not compared, so the 0 and the empty text in those cases
    // carry no expectation.
    if (read.status != c.status || c.status == S::Bad) continue;
    EXPECT_EQ(read.consumed, c.consumed) << c.name;
    // EndOfData and Skipped produce no row, so values is left unread for them.
    if (c.status == S::Row) {
      EXPECT_EQ(describe(values), c.values) << c.name;
    }
  }
}

// The upload's loop over one chunk: the expected row is the count of rows
// read so far; every call must either consume bytes or produce a row.
std::vector<std::string> read_all_rows(const Bytes& chunk, std::span<const WorksheetExpectedCell> cells,
                                       bool skip_bad) {
  std::vector<std::string> rows;
  std::size_t pos = 0;
  // Sixteen bits wide like the row in a cell, so it returns to 0 after row 65535.
  std::uint16_t expected = 0;
  // The limit lies above the 65536 rows a sheet can have; a reader that never came to an end would
  // fail the test instead of hanging it.
  while (pos < chunk.size() && rows.size() < 70000) {
    std::vector<WorksheetValue> values(cells.size());
    auto read = read_worksheet_row(std::span(chunk).subspan(pos), expected, cells, skip_bad, values);
    if (read.status == WorksheetRowStatus::Bad) {
      rows.push_back("bad");
      break;
    }
    // Leaves before pos moves, so bytes behind an end record are never offered to the reader.
    if (read.status == WorksheetRowStatus::EndOfData) break;
    if (read.status == WorksheetRowStatus::Row) {
      rows.push_back(describe(values));
      // Moves on even when the row consumed nothing. That is how a gap is crossed: the same cell
      // is offered again with the next row number until the two agree.
      ++expected;
    } else if (read.consumed == 0) {
      // A call with neither a row nor consumed bytes would be repeated unchanged for ever.
      break;
    }
    pos += read.consumed;
  }
  return rows;
}

// In the first case row 0 is missing, so the cell of row 1 consumes nothing and gives "-"; then
// row 1 gives 10. With row 2 expected, the cell of row 0 is lower and is taken as it is, giving
// 20.
TEST(WorksheetReader, RowsOutOfOrderAndGapsEndAfterFinitelyManyRows) {
  const std::vector<WorksheetExpectedCell> one_number = {{true, 4}};
  using Rows = std::vector<std::string>;
  // A gap is a row of defaults; a lower row than expected is taken as it comes.
  EXPECT_EQ(read_all_rows(number(0, 1, 10) + number(0, 0, 20), one_number, false), (Rows{"-", "n:10", "n:20"}));
  // With skip_bad the missing row 0 yields no row of defaults; the cell of row 1 is taken at once.
  EXPECT_EQ(read_all_rows(number(0, 1, 10) + number(0, 0, 20), one_number, true), (Rows{"n:10", "n:20"}));
  // A cell of a column no field has never holds the reader up.
  EXPECT_EQ(read_all_rows(number(5, 0, 1) + number(0, 0, 2) + END, one_number, false), (Rows{"n:2"}));
  // The highest row there is: every row before it is a gap.
  auto rows = read_all_rows(number(0, 65535, 3), one_number, false);
  // 65535 gaps and the one real row. ASSERT, because back() needs a row to be there.
  ASSERT_EQ(rows.size(), 65536u);
  EXPECT_EQ(rows.back(), "n:3");
}

// The chunk holds a sound cell, so Bad can only come from the missing field list.
TEST(WorksheetReader, AnEmptyFieldListIsBad) {
  std::vector<WorksheetValue> values;
  EXPECT_EQ(read_worksheet_row(number(0, 0, 1), 0, {}, false, values).status, WorksheetRowStatus::Bad);
}

// After a full read more data may follow, so the last row may be incomplete and is left for the
// next chunk: rows of 29 + 29 bytes and the start of a third give 58. After a short read the last
// row is complete and stays in.
TEST(WorksheetChunk, IsCutAtTheFirstCellOfTheLastRow) {
  const Bytes row0 = number(0, 0, 1) + label(1, 0, "A");  // 29 bytes
  const Bytes row1 = number(0, 1, 2) + label(1, 1, "B");
  struct Case {
    const char* name;
    Bytes chunk;
    bool short_read;
    bool ok;
    // ok is false when a full read holds no more than one row or one oversized record, as no cut
    // would make progress; 0 with ok true means the data end at once. A cell cut off before its
    // row number cannot be told from the row before it, so the cut falls at 29, not 58. Whole
    // records of no row may be taken alone, 6 + 5 = 11.
    std::size_t usable;
  } cases[] = {
      {"full read: before the last row", row0 + row1 + number(0, 2, 3), false, true, 58},
      {"full read: before a last cell cut short", row0 + Bytes{0x0E, 0, 13, 0, 0xFF, 0, 0, 1, 0, 0}, false, true,
       29},
      {"full read: a cell cut before its row counts with the row before", row0 + row1 + Bytes{0x0E, 0, 13, 0, 0xFF},
       false, true, 29},
      {"full read: one row only", row0 + number(2, 0, 1), false, false, 0},
      {"full read: records of no row", record(0x0C, {1, 2}) + record(0x0C, {3}) + Bytes{0x0C, 0, 40}, false, true,
       11},
      {"full read: one record larger than the chunk", Bytes{0x0C, 0, 40, 0, 1}, false, false, 0},
      {"full read: records before the only row", record(0x0C, {1}) + row0, false, true, 5},
      {"the end record ends the data", row0 + END + row1, false, true, 29},
      {"short read: before the end record", row0 + row1 + END, true, true, 58},
      {"short read: a chunk that starts with the end record", END, true, true, 0},
      {"short read: all but a final 0x1A", row0 + Bytes{WKS_DOS_END_OF_FILE}, true, true, 29},
      {"short read: one row", row0, true, true, 29},
  };
  for (const auto& c : cases) {
    auto cut = cut_worksheet_chunk(c.chunk, c.short_read);
    EXPECT_EQ(cut.ok, c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(cut.usable, c.usable) << c.name;
    }
  }
}

// The start is worked out from the length in the beginning record: 4 + 2 = 6, or 8 for a body of
// 4. Data without that record start at 0, where the append scan refuses the same content. A file
// too short to tell gives -1.
TEST_F(WorksheetFileTest, AnUploadStartsBehindTheBeginningRecord) {
  struct Case {
    const char* name;
    Bytes content;
    std::int64_t start;
  } cases[] = {
      {"beginning record", BOF + number(0, 0, 1), 6},
      {"no beginning record", number(0, 0, 1), 0},
      {"a beginning record with a longer body", record(0, {4, 4, 0, 0}) + END, 8},
      {"shorter than a type", Bytes{0}, -1},
      {"type 0 without its length", Bytes{0, 0, 2}, -1},
  };
  for (const auto& c : cases) {
    put_file(c.content);
    dos::File file = open_read_write();
    EXPECT_EQ(find_worksheet_data(file), c.start) << c.name;
  }
}

}  // namespace
}  // namespace fvx
