// DIF text: header, tuples, trailer and append scan on real files, the
// tuple reader and the upload chunk boundaries on byte buffers.
#include "formats/dif.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace fvx {
namespace {

// Drives the DIF functions from two sides. The DifFileTest cases share one temporary file path:
// put_file sets its bytes, download plays a whole transfer, and file_text or the descriptor's
// offset shows what was left. The other cases need no file; the reader and chunk tests pass text
// through bytes_of, whose span only points into the string, so the string must outlive it. The
// byte counts in the tables rest on two sizes: the header of make_dif_header is 72 bytes, and a CR
// LF tuple holding one single-digit number is 19.
std::span<const std::uint8_t> bytes_of(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string text_of(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

std::string header_text(unsigned fields) {
  auto header = make_dif_header(fields);
  return {header.begin(), header.end()};
}

class DifFileTest : public testing::Test {
 protected:
  // The process id keeps test programs that run side by side off each other's file. Tests within
  // one process reuse the name, so TearDown has to remove the file.
  void SetUp() override { path_ = testing::TempDir() + "dif_test_" + std::to_string(getpid()) + ".dif"; }
  void TearDown() override { std::remove(path_.c_str()); }

  void put_file(std::string_view content) {
    auto file = dos::File::open(path_, dos::OpenMode::Create);
    ASSERT_TRUE(file.ok());
    ASSERT_TRUE(file.value().write_all(bytes_of(content)));
  }
  std::string file_text() {
    auto bytes = dos::read_whole_file(path_);
    EXPECT_TRUE(bytes.ok());
    // A failed read gives an empty string instead of touching the missing value, so the test
    // reports a mismatch and goes on.
    return bytes.ok() ? text_of(bytes.value()) : std::string();
  }
  dos::File open_read_write() {
    auto file = dos::File::open(path_, dos::OpenMode::ReadWrite);
    EXPECT_TRUE(file.ok());
    return std::move(file.value());
  }
  // What the download does with a DIF file: header on a new file, the
  // append scan on an existing one, tuples of one number item, the trailer.
  std::int32_t download(unsigned fields, std::uint32_t records, bool replace) {
    auto file = dos::File::open(path_, replace ? dos::OpenMode::Create : dos::OpenMode::ReadWrite);
    EXPECT_TRUE(file.ok());
    dos::File& f = file.value();
    std::int32_t rows_before = 0;
    // An existing but empty file counts as new. In any other file count_dif_tuples must run before
    // the loop below, since it also leaves the file at the place where the next tuple goes.
    if (replace || f.length() == 0) {
      EXPECT_TRUE(write_dif_header(f, fields));
    } else {
      rows_before = count_dif_tuples(f);
      // Nothing has been written up to here, so a refused file keeps its bytes.
      if (rows_before < 0) return rows_before;
    }
    std::vector<std::uint8_t> buffer(256);
    for (std::uint32_t r = 0; r < records; ++r) {
      // A new PcOutput for each tuple starts at the front of the buffer again, so the 256 bytes
      // have to hold one tuple, not the whole download.
      PcOutput out(buffer);
      put_dif_tuple_start(out);
      for (unsigned i = 0; i < fields; ++i) put_dif_number(out, std::to_string(r));
      EXPECT_TRUE(f.write_all(out.bytes()));
    }
    // The trailer takes the total for the whole file: 10 records appended behind 120 pass 130.
    EXPECT_TRUE(write_dif_trailer(f, records + static_cast<std::uint32_t>(rows_before)));
    return rows_before;
  }
  std::string path_;
};

// Only CR LF ends a line here, and text behind the last CR LF is dropped. A bare LF in a download
// would therefore join two lines and upset the line counts checked below.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2) {
    lines.push_back(text.substr(start, at - start));
  }
  return lines;
}

TEST(DifHeader, IsTheTwelveLinesWithTheFieldCountAndZerosAtOffset46) {
  auto header = make_dif_header(3);
  std::string text(header.begin(), header.end());
  EXPECT_EQ(text,
            "TABLE\r\n0,1\r\n\"\"\r\nVECTORS\r\n0,003\r\n\"\"\r\nTUPLES\r\n0,00000\r\n\"\"\r\n"
            "DATA\r\n0,0\r\n\"\"\r\n");
  // The offset is the sum of the lines before it: 44 bytes up to the end of the TUPLES line, then
  // "0," takes two more. It holds for any field count of up to three digits, because that count is
  // padded with zeros to three.
  EXPECT_EQ(text.substr(46, 5), "00000");
  EXPECT_EQ(header_text(125).substr(25, 5), "0,125");
}

TEST(DifTuple, IsWrittenItemByItemAsTheTableLaysThemOut) {
  struct Case {
    const char* name;
    std::vector<std::pair<bool, std::string>> items;  // numeric?, text
    std::string expected;
  } cases[] = {
      {"number and string", {{true, "-12.34"}, {false, "ABC"}},
       "-1,0\r\nBOT\r\n0,-12.34\r\nV\r\n1,0\r\n\"ABC\"\r\n"},
      {"blank string is a pair of quotes", {{false, ""}}, "-1,0\r\nBOT\r\n1,0\r\n\"\"\r\n"},
      {"inner quotes unchanged", {{false, "ab\"c"}}, "-1,0\r\nBOT\r\n1,0\r\n\"ab\"c\"\r\n"},
      {"no items", {}, "-1,0\r\nBOT\r\n"},
  };
  for (const auto& c : cases) {
    // The longest case, a number and a string, takes 11 + 10 + 3 + 5 + 7 = 36 bytes, so no case
    // can overflow this buffer.
    std::vector<std::uint8_t> buffer(100);
    PcOutput out(buffer);
    put_dif_tuple_start(out);
    for (const auto& [numeric, text] : c.items) {
      if (numeric) {
        put_dif_number(out, text);
      } else {
        put_dif_string(out, text);
      }
    }
    EXPECT_EQ(std::string(out.bytes().begin(), out.bytes().end()), c.expected) << c.name;
  }
  // The length promised for a tuple may be generous but never too small; this real tuple has 31
  // bytes.
  EXPECT_GE(dif_tuple_max_length(1, 1, 3), std::string_view("-1,0\r\nBOT\r\n0,1\r\nV\r\n1,0\r\n\"ABC\"\r\n").size());
}

TEST_F(DifFileTest, DownloadsKeepTheTupleCountAndTheEndMarkerRight) {
  struct Step {
    unsigned fields;
    std::uint32_t records;
    bool replace;
    std::int32_t rows_before;
    std::string count_line;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"0 records", {{2, 0, true, 0, "0,00000"}}},
      {"3 fields, 120 records, then 10 appended", {{3, 120, true, 0, "0,00120"}, {3, 10, false, 120, "0,00130"}}},
      {"appending to an empty file starts it", {{1, 4, false, 0, "0,00004"}}},
      {"replacing forgets the old tuples", {{1, 5, true, 0, "0,00005"}, {1, 2, true, 0, "0,00002"}}},
      {"count above 32767", {{1, 40000, true, 0, "0,40000"}, {1, 1, false, 40000, "0,40001"}}},
  };
  for (const auto& c : cases) {
    std::remove(path_.c_str());
    // The file exists but is empty before the first step, so a first step that does not replace
    // takes the header branch of download.
    put_file("");
    std::uint32_t total = 0;
    for (const auto& step : c.steps) {
      EXPECT_EQ(download(step.fields, step.records, step.replace), step.rows_before) << c.name;
      total = step.replace ? step.records : total + step.records;
      auto lines = lines_of(file_text());
      // Twelve header lines and two marker lines are there even with 0 records. The fixed indexes
      // below rely on this, so a shorter file must stop the test.
      ASSERT_GE(lines.size(), 14u) << c.name;
      EXPECT_EQ(lines[4], "0," + std::string(3 - std::to_string(step.fields).size(), '0') +
                              std::to_string(step.fields))
          << c.name;
      EXPECT_EQ(lines[7], step.count_line) << c.name;
      // After 120 and 10 records of 3 fields this is 12 + 130 * 8 + 2 = 1054 lines. An old end
      // marker left standing between the two downloads would add two lines and show up here.
      EXPECT_EQ(lines.size(), 12 + total * (2 + 2 * step.fields) + 2) << c.name;
      EXPECT_EQ(lines[lines.size() - 2], "-1,0") << c.name;
      EXPECT_EQ(lines.back(), "EOD") << c.name;
      EXPECT_TRUE(file_text().ends_with("\r\n")) << c.name;
    }
  }
}

// Without an EOD line the last "-1,0" line is the place to go on, whether or not BOT follows it,
// and only tuples before it count. Two complete tuples without a marker thus give a count of 1 and
// position 91, the start of the second.
TEST_F(DifFileTest, CountsTuplesAndFindsWhereTheNextOneGoes) {
  const std::string header = header_text(1);
  const std::string tuple = "-1,0\r\nBOT\r\n0,1\r\nV\r\n";
  struct Case {
    const char* name;
    std::string content;
    std::int32_t tuples;
    std::int64_t position;
  } cases[] = {
      {"end marker", header + tuple + tuple + "-1,0\r\nEOD\r\n", 2, 72 + 2 * 19},
      {"end marker without a last line end", header + tuple + "-1,0\r\nEOD", 1, 72 + 19},
      {"only the header and the end marker", header + "-1,0\r\nEOD\r\n", 0, 72},
      {"no end marker: the last tuple is written over", header + tuple + tuple, 1, 72 + 19},
      {"no end marker, last line -1,0", header + tuple + "-1,0\r\n", 1, 72 + 19},
      {"lines ended by LF alone", "TABLE\n0,1\n\"\"\nDATA\n0,0\n\"\"\n-1,0\nBOT\n0,1\nV\n-1,0\nEOD\n", 1, 40},
      {"a blank line before EOD", header + tuple + "-1,0\r\n\r\nEOD\r\n", 1, 72 + 19},
      {"EOD ends the scan", header + "-1,0\r\nEOD\r\n-1,0\r\nBOT\r\n", 0, 72},
  };
  for (const auto& c : cases) {
    put_file(c.content);
    dos::File file = open_read_write();
    EXPECT_EQ(count_dif_tuples(file), c.tuples) << c.name;
    // Moving by 0 from the current place only reads the offset. It is checked because callers
    // write right after the scan without seeking.
    EXPECT_EQ(lseek(file.fd(), 0, SEEK_CUR), c.position) << c.name;
  }
}

TEST_F(DifFileTest, AFileWithoutTuplesCannotBeAppendedToAndStaysAsItWas) {
  for (std::string content : {"TABLE\r\n0,1\r\n\"\"\r\n", "just some text\nBOT\n", "\x1A"}) {
    put_file(content);
    // The -1 comes out of download before it writes anything, which is why the content can be
    // compared unchanged afterwards.
    EXPECT_EQ(download(1, 3, false), -1) << content;
    EXPECT_EQ(file_text(), content);
  }
}

TEST_F(DifFileTest, TheTrailerCutsWhatStoodBehindTheOldEndAndSparesAForeignHeader) {
  // Another program's header has its count elsewhere: five digits at 46
  // would break its lines. The tuples still go behind its last one.
  const std::string foreign = "TABLE\n0,1\n\"GNUMERIC\"\nVECTORS\n0,1\n\"\"\nTUPLES\n0,1\n\"\"\nDATA\n0,0\n\"\"\n";
  put_file(foreign + "-1,0\nBOT\n0,7\nV\n-1,0\nEOD\n\x1A\x1A");
  // In this header the line with the tuple count starts at byte 43, so byte 46 is its line end and
  // not a digit. The expected text therefore keeps the old count, while the new tuple takes the
  // place of the old end marker.
  EXPECT_EQ(download(1, 1, false), 1);
  EXPECT_EQ(file_text(), foreign + "-1,0\nBOT\n0,7\nV\n-1,0\r\nBOT\r\n0,0\r\nV\r\n-1,0\r\nEOD\r\n");
}

TEST(DifReader, ReadsTuplesAndRefusesWhatDoesNotFitTheFields) {
  // One number followed by one string of at most 3 characters; each input below is judged against
  // this pair, in this order.
  const std::vector<DifExpectedItem> items = {{DifItemKind::Number, 0}, {DifItemKind::String, 3}};
  using S = DifTupleStatus;
  struct Case {
    const char* name;
    std::string in;
    S status;
    std::size_t consumed;
    std::string number, text;
  } cases[] = {
      {"CR LF lines", "-1,0\r\nBOT\r\n0,12.5\r\nV\r\n1,0\r\n\"AB\"\r\n-1,0\r\n", S::Tuple, 33, "12.5", "AB"},
      {"LF lines", "-1,0\nBOT\n0,-3\nV\n1,0\n\"A\"\"\n", S::Tuple, 25, "-3", "A\""},
      {"last tuple of the chunk", "-1,0\r\nBOT\r\n0,\r\nV\r\n1,0\r\n\"\"\r\n", S::Tuple, 27, "", ""},
      {"a value with blanks is the caller's to refuse", "-1,0\nBOT\n0,1 2\nV\n1,0\n\"\"\n", S::Tuple, 24, "1 2", ""},
      {"end marker", "-1,0\r\nEOD\r\n", S::EndOfData, 11, "", ""},
      {"end marker at the end of the file", "-1,0\nEOD", S::EndOfData, 8, "", ""},
      {"string item for a number", "-1,0\nBOT\n1,0\n\"1\"\n1,0\n\"A\"\n", S::Bad, 0, "", ""},
      {"number item for a string", "-1,0\nBOT\n0,1\nV\n0,2\nV\n", S::Bad, 0, "", ""},
      {"string longer than the field", "-1,0\nBOT\n0,1\nV\n1,0\n\"ABCD\"\n", S::Bad, 0, "", ""},
      {"string without quotes", "-1,0\nBOT\n0,1\nV\n1,0\nAB\n", S::Bad, 0, "", ""},
      {"a special value other than V", "-1,0\nBOT\n0,0\nNA\n1,0\n\"\"\n", S::Bad, 0, "", ""},
      {"fewer items than fields", "-1,0\nBOT\n0,1\nV\n-1,0\nBOT\n", S::Bad, 0, "", ""},
      {"more items than fields", "-1,0\nBOT\n0,1\nV\n1,0\n\"A\"\n0,2\nV\n-1,0\n", S::Bad, 0, "", ""},
      {"cut short", "-1,0\r\nBOT\r\n0,12.5\r\nV\r\n1,0\r\n\"AB", S::Bad, 0, "", ""},
      {"number text too long", "-1,0\nBOT\n0," + std::string(64, '1') + "\nV\n1,0\n\"\"\n", S::Bad, 0, "", ""},
      {"no -1,0 line", "BOT\n0,1\nV\n", S::Malformed, 0, "", ""},
      {"neither BOT nor EOD", "-1,0\nXYZ\n0,1\nV\n1,0\n\"\"\n", S::Malformed, 0, "", ""},
      {"nothing", "", S::Malformed, 0, "", ""},
  };
  for (const auto& c : cases) {
    // Slot 0 takes the number and slot 1 the string, in the order of the items.
    std::string_view texts[2];
    auto read = read_dif_tuple(bytes_of(c.in), items, texts);
    EXPECT_EQ(read.status, c.status) << c.name;
    // With the wrong status the remaining fields would only add follow-on failures.
    if (read.status != c.status) continue;
    // Bad and malformed input consumes 0, so a caller has to find the way on by itself. A tuple's
    // count stops before the next "-1,0" line: 33 in the first case, although 6 more bytes follow.
    EXPECT_EQ(read.consumed, c.consumed) << c.name;
    if (c.status == S::Tuple) {
      EXPECT_EQ(texts[0], c.number) << c.name;
      EXPECT_EQ(texts[1], c.text) << c.name;
    }
  }
}

// The tuple at the very start is the one being skipped, so its own "-1,0" does not count, nor does
// one inside quotes. With no further tuple the result is the input's size, 17 in the second case.
TEST(DifReader, FindsTheNextTupleToSkipTo) {
  struct Case {
    std::string in;
    std::size_t next;
  } cases[] = {
      {"-1,0\r\nBOT\r\n1,0\r\n\"-1,0\"\r\n-1,0\r\nBOT\r\n", 24},
      {"-1,0\nBOT\n0,1 2\nV\n", 17},  // the chunk ends before the next tuple
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(find_next_dif_tuple(bytes_of(c.in)), c.next) << c.in;
}

// After a full read the last tuple may go on in the next chunk, so the cut falls before it: two
// whole tuples and a begun third give 38. If that leaves nothing, as with a single tuple, the cut
// fails. After a short read there is no more to come, and the last tuple is kept.
TEST(DifChunk, IsCutBeforeTheLastTupleOrTheEndMarker) {
  const std::string tuple = "-1,0\r\nBOT\r\n0,1\r\nV\r\n";  // 19 bytes
  struct Case {
    const char* name;
    std::string chunk;
    bool short_read;
    bool ok;
    std::size_t usable;
  } cases[] = {
      {"full read: before the last tuple", tuple + tuple + "-1,0\r\nBOT\r\n0,", false, true, 38},
      {"full read: before a last -1,0 line cut short", tuple + "-1,0", false, true, 19},
      {"full read: one tuple only", tuple + "0,1\r\nV\r\n0,1\r\n", false, false, 0},
      {"full read: no tuple at all", "0,1\r\nV\r\n", false, false, 0},
      {"full read: the end marker ends the data", tuple + "-1,0\r\nEOD\r\n-1,0\r\nBOT\r\n", false, true, 19},
      {"short read: before the end marker", tuple + tuple + "-1,0\r\nEOD\r\n", true, true, 38},
      {"short read: LF end marker", "-1,0\nBOT\n0,1\nV\n-1,0\nEOD\n", true, true, 15},
      {"short read: the marker at the start leaves nothing", "-1,0\r\nEOD\r\n", true, true, 0},
      {"short read without the marker: all but a final 0x1A", tuple + "\x1A", true, true, 19},
      {"short read without the marker", tuple + tuple, true, true, 38},
  };
  for (const auto& c : cases) {
    auto cut = cut_dif_chunk(bytes_of(c.chunk), c.short_read);
    EXPECT_EQ(cut.ok, c.ok) << c.name;
    // A failed cut has no usable length to compare.
    if (c.ok) {
      EXPECT_EQ(cut.usable, c.usable) << c.name;
    }
  }
}

TEST_F(DifFileTest, AnUploadStartsAtTheFirstTuple) {
  struct Case {
    std::string content;
    std::int64_t start;
  } cases[] = {
      {header_text(2) + "-1,0\r\nEOD\r\n", 72},
      {"TABLE\n0,1\n\"\"\n-1,0\nBOT\n", 13},
      {"TABLE\n0,1\n\"\"\nDATA\n", -1},
      {"", -1},
  };
  for (const auto& c : cases) {
    put_file(c.content);
    dos::File file = open_read_write();
    EXPECT_EQ(find_first_dif_tuple(file), c.start) << c.content;
    // The file has to stand on the first tuple only when one was found; for -1 the offset is left
    // open.
    if (c.start >= 0) {
      EXPECT_EQ(lseek(file.fd(), 0, SEEK_CUR), c.start);
    }
  }
}

}  // namespace
}  // namespace fvx
