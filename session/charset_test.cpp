// The ASCII-to-EBCDIC table, conversion in place and blank padding.
#include "session/charset.h"

#include <gtest/gtest.h>

#include <cstring>

#include "codepage/code_page_037.h"

namespace fvx {
namespace {

// Returned by value, so a test can alter single entries without touching the shared code page.
CharTable table_037() {
  CharTable t{};
  std::copy(emu::CODE_PAGE_037_TO_ASCII.begin(), emu::CODE_PAGE_037_TO_ASCII.end(), t.begin());
  return t;
}

TEST(ToEbcdicTable, LowestEbcdicCodeWins) {
  // The other 254 codes map to 0, leaving 0x4A and 0x5B as the only two sources of '$'.
  CharTable emulator{};
  emulator[0x4A] = '$';
  emulator[0x5B] = '$';
  EXPECT_EQ(make_to_ebcdic_table(emulator)['$'], 0x4A);
}

TEST(ToEbcdicTable, FixedCodesIgnoreTheEmulator) {
  CharTable scrambled{};
  // Reversed, so plain inversion would give 'A' (0x41) the code 0xBE; the expected 0xC1 can only
  // come from the fixed codes.
  for (int e = 0; e < 256; ++e) scrambled[e] = static_cast<std::uint8_t>(255 - e);
  CharTable t = make_to_ebcdic_table(scrambled);
  const struct {
    char ascii;
    std::uint8_t ebcdic;
  } cases[] = {{'0', 0xF0}, {'9', 0xF9}, {'A', 0xC1}, {'I', 0xC9}, {'J', 0xD1}, {'R', 0xD9},
               {'S', 0xE2}, {'Z', 0xE9}, {'a', 0x81}, {'j', 0x91}, {'s', 0xA2}, {'z', 0xA9}};
  for (const auto& c : cases) EXPECT_EQ(t[static_cast<unsigned char>(c.ascii)], c.ebcdic) << c.ascii;
}

TEST(ToEbcdicTable, ControlCodesHighCodesAndUnmappedCharactersBecomeBlanks) {
  CharTable emulator = table_037();
  emulator[0xA1] = 0;  // nothing produces '~' any more
  CharTable t = make_to_ebcdic_table(emulator);
  EXPECT_EQ(t['\n'], 0x40);
  EXPECT_EQ(t[0x00], 0x40);
  EXPECT_EQ(t['~'], 0x40);
  EXPECT_EQ(t[' '], 0x40);
  EXPECT_EQ(t[0x80], 0x40);
  EXPECT_EQ(t[0xFF], 0x40);
  EXPECT_EQ(t[0x07], 0x2F);  // BEL follows the emulator (037 has it at 0x2F)
  EXPECT_EQ(t['.'], 0x4B);
  CharTable no_bel = table_037();
  // With 0x2F now yielding 0x3F, no code yields BEL, so it falls back to a blank.
  no_bel[0x2F] = 0x3F;
  EXPECT_EQ(make_to_ebcdic_table(no_bel)[0x07], 0x40);
}

TEST(Conversion, CountZeroMeansUpToTheTerminatingZero) {
  // Both conversions read these session-wide tables, so they must be set first.
  set_session_tables(table_037());
  char text[] = "ABC";
  EXPECT_EQ(to_ebcdic(text, 0), 3u);
  EXPECT_EQ(static_cast<std::uint8_t>(text[0]), 0xC1);
  EXPECT_EQ(to_ascii(text, 3), 3u);
  EXPECT_STREQ(text, "ABC");
  // With an explicit count a zero byte doesn't end the conversion: 0xF2 behind it still becomes
  // '2'.
  std::uint8_t with_zero[] = {0xF1, 0x00, 0xF2};
  EXPECT_EQ(to_ascii(with_zero, 3), 3u);
  EXPECT_EQ(with_zero[2], '2');
}

TEST(PadWithBlanks, FillsOrCutsToWidth) {
  char short_text[11] = "ABC";
  pad_with_blanks(short_text, 10);
  EXPECT_STREQ(short_text, "ABC       ");
  // Twelve letters cut to 10: the zero lands at index 10, over the 'K'.
  char long_text[13] = "ABCDEFGHIJKL";
  pad_with_blanks(long_text, 10);
  EXPECT_STREQ(long_text, "ABCDEFGHIJ");
}

}  // namespace
}  // namespace fvx
