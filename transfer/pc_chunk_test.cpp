// Cutting PC file chunks at the record boundaries of every format.
#include "transfer/pc_chunk.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "session/result_codes.h"

namespace fvx {
namespace {

// Checks the cuts first on chunks held in memory and then through a real file. The table test
// gives cut_pc_chunk a chunk, a rule and the short-read flag and compares the result code and the
// usable length; member text has its own small table. Worksheet chunks are built cell by cell. The
// last test calls read_pc_chunk repeatedly, so that each call depends on the file position the one
// before it left.
std::span<const std::uint8_t> bytes_of(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(PcChunk, CutsOnRecordBoundaries) {
  // One tuple is 21 bytes (6 + 5 + 5 + 5), so the full read that holds two of them and the start
  // of a third must be cut at 42.
  const std::string tuple = "-1,0\r\nBOT\r\n1,0\r\n\"A\"\r\n";
  struct Case {
    const char* name;
    ChunkRule rule;
    bool short_read;
    std::string chunk;
    std::size_t record_length;
    ResultCode rc;
    std::size_t usable;
  } cases[] = {
      {"after the last line feed", ChunkRule::Lines, false, "A,1\r\nB,2\r\nC,", 0, RC_OK, 10},
      {"a last line without its end is not sent", ChunkRule::Lines, true, "A,1\r\nB", 0, RC_OK, 5},
      {"a short read without any line end", ChunkRule::Lines, true, "ABC", 0, RC_OK, 0},
      {"a full read without a line end is too long", ChunkRule::Lines, false, "ABCDEFGH", 0, RC_BAD_RECORD, 0},
      {"whole fixed records of a full read", ChunkRule::FixedRecords, false, "AAAABBBBCC", 4, RC_OK, 8},
      {"a short read keeps all but a final end mark", ChunkRule::FixedRecords, true, "AAAABB\x1A", 4, RC_OK, 6},
      {"only the end mark left", ChunkRule::FixedRecords, true, "\x1A", 4, RC_OK, 0},
      {"record length 0", ChunkRule::FixedRecords, false, "AAAA", 0, RC_BAD_RECORD, 0},
      {"record longer than a full read", ChunkRule::FixedRecords, false, "AAAA", 5, RC_BAD_RECORD, 0},
      {"DIF: before the last tuple of a full read", ChunkRule::DifTuples, false, tuple + tuple + "-1,0\r\nBO", 0,
       RC_OK, 2 * tuple.size()},
      {"DIF: the end marker ends the data", ChunkRule::DifTuples, true, tuple + "-1,0\r\nEOD\r\n", 0, RC_OK,
       tuple.size()},
      {"DIF: a chunk starting at the end marker is empty", ChunkRule::DifTuples, true, "-1,0\r\nEOD\r\n\x1A", 0, RC_OK,
       0},
      {"DIF: one tuple filling a full read", ChunkRule::DifTuples, false, tuple + "1,0\r\n\"B", 0, RC_BAD_RECORD, 0},
      {"no reader for the format", ChunkRule::None, true, "x", 0, RC_NO_FORMAT_ROUTINE, 0},
  };
  for (const auto& c : cases) {
    // Starts at a value that no case expects, so a cut that fails to write usable shows up even
    // where 0 is the right answer.
    std::size_t usable = 99;
    EXPECT_EQ(cut_pc_chunk(bytes_of(c.chunk), c.short_read, c.rule, '\n', c.record_length, usable), c.rc) << c.name;
    if (c.rc == RC_OK) {
      EXPECT_EQ(usable, c.usable) << c.name;
    }
  }
  // Member text: after the last line feed, never between CR and LF; a file
  // of CR line ends after the last CR.
  struct Member {
    // In the first case the last line feed is at index 4, which gives 5. The carriage return at
    // the end stays behind because its line feed may open the next chunk.
    std::string chunk;
    bool short_read;
    std::size_t usable;
  } members[] = {{"ONE\r\nTWO\r", false, 5}, {"ONE\nTWO\nTH", false, 8}, {"ONE\rTWO\rTH", false, 8},
                 {"LAST LINE", true, 0}};
  for (const auto& m : members) {
    std::size_t usable = 99;
    EXPECT_EQ(cut_pc_chunk(bytes_of(m.chunk), m.short_read, ChunkRule::MemberLines, '\n', 0, usable), RC_OK) << m.chunk;
    EXPECT_EQ(usable, m.usable) << m.chunk;
  }
}

TEST(PcChunk, WorksheetChunksEndBeforeTheLastRow) {
  // Builds a cell record of 17 bytes: a 4-byte header whose length field says 13, then 5 bytes
  // with the column and row, then 8 zero bytes. Only the low bytes of column and row are filled
  // in, so both must stay below 256.
  auto cell = [](std::uint16_t column, std::uint16_t row) {
    std::string c = {0x0E, 0x00, 13, 0x00, static_cast<char>(0xFF), static_cast<char>(column), 0,
                     static_cast<char>(row), 0};
    c += std::string(8, '\0');
    return c;
  };
  const std::string rows = cell(0, 0) + cell(1, 0) + cell(0, 1) + cell(1, 1) + cell(0, 2);
  std::size_t usable = 0;
  // The chunk is five cells of 17 bytes and 6 bytes of a sixth, 91 in all. Row 2 starts at byte
  // 68, so the cut falls there although its first cell is complete.
  ASSERT_EQ(cut_pc_chunk(bytes_of(rows + cell(1, 2).substr(0, 6)), false, ChunkRule::WorksheetRows, 0, 0, usable),
            RC_OK);
  EXPECT_EQ(usable, 4 * cell(0, 0).size());  // row 2 goes whole into the next chunk
  EXPECT_EQ(cut_pc_chunk(bytes_of(cell(0, 5) + cell(1, 5)), false, ChunkRule::WorksheetRows, 0, 0, usable),
            RC_BAD_RECORD);  // a single row filling the buffer
}

TEST(PcChunk, ReadingLeavesTheFileAfterTheUsableBytes) {
  const std::string name = testing::TempDir() + "pc_chunk_test_" + std::to_string(getpid()) + ".txt";
  {
    // The inner block closes the stream, which writes out its buffer before the file is opened for
    // reading.
    std::ofstream out(name, std::ios::binary);
    out << "AAA,1\r\nBBB,2\r\nCCC,3\r\nDD";  // the last line has no end
  }
  auto file = dos::File::open(name, dos::OpenMode::Read);
  ASSERT_TRUE(file.ok());
  TransferContext ctx;
  FormatContext format;
  // Ten bytes hold one 7-byte line and 3 bytes of the next, so full reads are cut at 7 and the
  // file goes to 7, then 14, then 21.
  std::uint8_t buffer[10] = {};
  std::string seen;
  // Four calls are enough: three lines, then the unfinished DD, which gives 0. The limit ends the
  // loop if the file position stops advancing.
  for (int round = 0; round < 10; ++round) {
    std::size_t usable = 0;
    ASSERT_EQ(read_pc_chunk(file.value(), buffer, '\n', ctx, format, FORMAT_DELIMITED, usable), RC_OK);
    if (usable == 0) break;
    seen.append(reinterpret_cast<char*>(buffer), usable);
  }
  EXPECT_EQ(seen, "AAA,1\r\nBBB,2\r\nCCC,3\r\n");
  std::remove(name.c_str());
}

}  // namespace
}  // namespace fvx
