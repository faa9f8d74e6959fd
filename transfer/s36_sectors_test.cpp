// System/36 member sectors to PC lines, with records and runs that
// continue from one sector into the next.
#include "transfer/s36_sectors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codepage/code_page_037.h"
#include "session/charset.h"
#include "session/result_codes.h"

namespace fvx {
namespace {

class S36Sectors : public testing::Test {
 protected:
  void SetUp() override { set_session_tables(emu::CODE_PAGE_037_TO_ASCII); }
};

// A compressed stream written as pieces: a literal run, a blank run.
struct Piece {
  bool literal;
  std::string text;  // literal characters
  int blanks = 0;
};
Piece lit(const std::string& text) { return {true, text, 0}; }
Piece blanks(int n) { return {false, "", n}; }

std::vector<std::uint8_t> stream(const std::vector<Piece>& pieces) {
  static const auto to_ebcdic = emu::ascii_to_code_page_037();
  std::vector<std::uint8_t> out;
  for (const Piece& p : pieces) {
    if (p.literal) {
      out.push_back(static_cast<std::uint8_t>(0x80 | p.text.size()));
      for (char c : p.text) out.push_back(to_ebcdic[static_cast<unsigned char>(c)]);
    } else {
      out.push_back(static_cast<std::uint8_t>(p.blanks));
    }
  }
  return out;
}

struct Decoded {
  ResultCode rc = RC_OK;
  std::string text;
  std::uint32_t records = 0;
  // Continuation state after each sector.
  std::vector<std::pair<std::uint16_t, std::uint16_t>> states;  // remaining, pending control
};

// Splits the stream into zero-filled sectors and decompresses them in turn.
Decoded decode(std::uint8_t record_length, std::vector<std::uint8_t> bytes) {
  bytes.resize((bytes.size() / S36_SECTOR_SIZE + 1) * S36_SECTOR_SIZE, 0);
  TransferContext ctx;
  ctx.system_type = SYSTEM_36;
  ctx.view_kind = 'L';
  ctx.library_record_length = record_length;
  Decoded result;
  std::vector<std::uint8_t> out(S36_SECTOR_MAX_OUTPUT);
  for (std::size_t at = 0; at < bytes.size(); at += S36_SECTOR_SIZE) {
    std::size_t consumed = 0, produced = 0;
    result.rc = decompress_s36_sector(ctx, std::span(bytes).subspan(at, S36_SECTOR_SIZE), out, consumed, produced);
    if (result.rc != RC_OK) break;
    EXPECT_LE(consumed, S36_SECTOR_SIZE);
    result.text.append(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(produced));
    result.states.emplace_back(ctx.s36_record_remaining, ctx.s36_pending_control);
  }
  result.records = ctx.record_count;
  return result;
}

std::string repeat(char c, std::size_t n) { return std::string(n, c); }

TEST_F(S36Sectors, RecordsWithinOneSector) {
  struct Case {
    const char* name;
    std::uint8_t record_length;
    std::vector<Piece> pieces;
    std::string text;
    std::uint32_t records;
  } cases[] = {
      {"trailing blanks are not written", 10, {lit("ABC"), blanks(7)}, "ABC\r\n", 1},
      {"inner blanks are", 10, {lit("A"), blanks(3), lit("B"), blanks(5)}, "A   B\r\n", 1},
      {"a blank run past the record end ends it", 10, {lit("AB"), blanks(30)}, "AB\r\n", 1},
      {"a record filled by literals", 4, {lit("ABCD"), lit("EF"), blanks(2)}, "ABCD\r\nEF\r\n", 2},
      {"an all-blank record", 8, {blanks(8)}, "\r\n", 1},
      {"an unfinished record is not a line", 10, {lit("AB")}, "AB", 0},
  };
  for (const auto& c : cases) {
    Decoded d = decode(c.record_length, stream(c.pieces));
    EXPECT_EQ(d.rc, RC_OK) << c.name;
    EXPECT_EQ(d.text, c.text) << c.name;
    EXPECT_EQ(d.records, c.records) << c.name;
  }
}

TEST_F(S36Sectors, LiteralRunCutBySectorEndContinuesInTheNext) {
  // Three 80-character records fill bytes 0-242, "x" takes 243-244, and the
  // 20-character run starts at 245: 10 bytes now, 10 from the next sector.
  std::string a = repeat('a', 80), b = repeat('b', 80), c = repeat('c', 80);
  std::string run = "0123456789ABCDEFGHIJ";
  auto bytes = stream({lit(a), lit(b), lit(c), lit("x"), lit(run), blanks(59)});
  ASSERT_EQ(bytes[245], 0x80 | 20);
  Decoded d = decode(80, bytes);
  ASSERT_EQ(d.rc, RC_OK);
  ASSERT_GE(d.states.size(), 2u);
  EXPECT_EQ(d.states[0].first, 80 - 11);  // "x" and 10 characters taken
  EXPECT_EQ(d.states[0].second, 0x80 | 10);
  EXPECT_EQ(d.states[1], std::make_pair(std::uint16_t{0}, std::uint16_t{0}));
  EXPECT_EQ(d.text, a + "\r\n" + b + "\r\n" + c + "\r\n" + "x" + run + "\r\n");
  EXPECT_EQ(d.records, 4u);
}

TEST_F(S36Sectors, RecordEndingAtTheSectorEndStartsTheNextAtPositionZero) {
  // Four records of 63 literal characters take 4 x 64 = 256 bytes: the
  // last one ends on the sector's last byte.
  std::string r = repeat('r', 63);
  auto bytes = stream({lit(r), lit(r), lit(r), lit(r), lit("NEXT"), blanks(59)});
  ASSERT_EQ(bytes.size(), 256u + 5 + 1);
  Decoded d = decode(63, bytes);
  ASSERT_EQ(d.rc, RC_OK);
  EXPECT_EQ(d.states[0], std::make_pair(std::uint16_t{0}, std::uint16_t{0}));
  std::string line = r + "\r\n";
  EXPECT_EQ(d.text, line + line + line + line + "NEXT\r\n");
  EXPECT_EQ(d.records, 5u);
}

TEST_F(S36Sectors, ControlByteOnTheSectorsLastByteAppliesToTheNextSector) {
  // 101 + 1 + 125 + 28 = 255 bytes of runs: the control of the 2-blank run
  // is the sector's last byte; the blanks and the rest come with sector 2.
  std::string r = repeat('r', 100), s = repeat('s', 124), q = repeat('q', 27);
  auto bytes = stream({lit(r), blanks(1), lit(s), lit(q), blanks(2), lit("T")});
  ASSERT_EQ(bytes[255], 2);
  Decoded d = decode(255, bytes);
  ASSERT_EQ(d.rc, RC_OK);
  EXPECT_EQ(d.states[0].second, 2);
  EXPECT_EQ(d.states[0].first, 255 - 252);
  EXPECT_EQ(d.text, r + " " + s + q + "  " + "T" + "\r\n");
  EXPECT_EQ(d.records, 1u);
}

TEST_F(S36Sectors, MalformedSectorsAreRefused) {
  EXPECT_EQ(decode(10, stream({lit("ABCDEFGHIJK")})).rc, RC_BAD_RECORD);  // run past the record
  EXPECT_EQ(decode(0, stream({lit("A")})).rc, RC_BAD_RECORD);             // no record length
}

TEST_F(S36Sectors, BlanksBeforeTheRecordEndAreDroppedEvenInSeveralRuns) {
  // A record of 200 holding "A" ends in 199 blanks: more than one run holds.
  Decoded d = decode(200, stream({lit("A"), blanks(127), blanks(72), lit("B"), blanks(100), blanks(99)}));
  ASSERT_EQ(d.rc, RC_OK);
  EXPECT_EQ(d.text, "A\r\nB\r\n");
  // Blanks followed by characters stay, also when a sector end lies between.
  auto bytes = stream({lit(repeat('f', 126)), lit(repeat('g', 124)), blanks(1), blanks(1), blanks(1), blanks(1),
                       lit("Z")});
  // 127 + 125 + 3 = 255: the fourth 1-blank run is the sector's last byte.
  ASSERT_EQ(bytes[255], 1);
  d = decode(255, bytes);
  ASSERT_EQ(d.rc, RC_OK);
  EXPECT_EQ(d.states[0].first, 255 - 253);
  EXPECT_EQ(d.states[0].second, 1);
  EXPECT_EQ(d.text, repeat('f', 126) + repeat('g', 124) + "    Z\r\n");
}

TEST_F(S36Sectors, OutputNeverPassesTheBound) {
  // The most verbose runs, and arbitrary sectors with every continuation.
  std::vector<std::vector<std::uint8_t>> sectors;
  std::vector<std::uint8_t> verbose;
  while (verbose.size() + 4 <= S36_SECTOR_SIZE) verbose.insert(verbose.end(), {127, 127, 0x81, 0xE7});
  verbose.resize(S36_SECTOR_SIZE, 127);
  sectors.push_back(verbose);
  std::uint32_t seed = 12345;
  for (int i = 0; i < 4000; ++i) {
    std::vector<std::uint8_t> sector(S36_SECTOR_SIZE);
    for (auto& b : sector) {
      seed = seed * 1103515245u + 12345u;
      b = static_cast<std::uint8_t>(seed >> 16);
      if (b == 0) b = 1;
    }
    sectors.push_back(sector);
  }
  for (std::uint8_t record_length : {std::uint8_t{1}, std::uint8_t{80}, std::uint8_t{255}}) {
    TransferContext ctx;
    ctx.library_record_length = record_length;
    std::vector<std::uint8_t> out(S36_SECTOR_MAX_OUTPUT);
    for (const auto& sector : sectors) {
      std::size_t consumed = 0, produced = 0;
      if (decompress_s36_sector(ctx, sector, out, consumed, produced) != RC_OK) continue;
      EXPECT_LE(produced, S36_SECTOR_MAX_OUTPUT);
      EXPECT_LE(consumed, S36_SECTOR_SIZE);
    }
  }
}

}  // namespace
}  // namespace fvx
