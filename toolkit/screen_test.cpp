// The virtual screen's cells and their plain-text rendering.
#include "toolkit/screen.h"

#include <gtest/gtest.h>

namespace fvx::tk {
namespace {

// Each case writes one text on a fresh blank screen and compares only the start of one row. Text
// aimed at row -1 must leave row 0 blank rather than land there.
TEST(ScreenImage, TextIsClippedAtTheEdges) {
  struct Case {
    int row, col;
    const char* text;
    int check_row;
    const char* expected_start;
  } cases[] = {
      {0, 0, "hello", 0, "hello "},
      {1, 77, "abcdef", 1, "   "},  // only "abc" lands, at the end of the row
      {-1, 0, "gone", 0, "     "},
      {24, 0, "last", 24, "last "},
  };
  for (const auto& c : cases) {
    ScreenImage s(Cell{' ', ATTR_DESKTOP});
    s.put_text(c.row, c.col, c.text, ATTR_WINDOW);
    EXPECT_EQ(s.row_text(c.check_row).substr(0, std::string(c.expected_start).size()), c.expected_start)
        << c.text;
  }
  // The loop sees only row starts, so the right edge is checked here: from column 77 just cells 77
  // to 79 remain, which hold "abc".
  ScreenImage s;
  s.put_text(1, 77, "abcdef", ATTR_WINDOW);
  EXPECT_EQ(s.row_text(1).substr(77), "abc");
}

TEST(ScreenImage, LineGraphicsShowAsPlainCharacters) {
  ScreenImage s;
  // Codes 0x80 and 7 are neither printable nor line graphics, so both come out as blanks.
  const std::uint8_t line[] = {GLYPH_TL, GLYPH_H, GLYPH_DH, GLYPH_V, GLYPH_DV, GLYPH_BR, 0x80, 7, 'x'};
  for (int i = 0; i < 9; ++i) s.put(0, i, line[i], ATTR_WINDOW);
  EXPECT_EQ(s.row_text(0).substr(0, 9), "+-=||+  x");
}

TEST(ScreenImage, ToStringHasTwentyFiveRowsOfEighty) {
  ScreenImage s(Cell{'.', ATTR_DESKTOP});
  std::string text = s.to_string();
  // 25 rows of 80 characters plus a line end make 2025.
  EXPECT_EQ(text.size(), static_cast<std::size_t>(SCREEN_ROWS * (SCREEN_COLS + 1)));
  EXPECT_EQ(text.substr(0, 81), std::string(80, '.') + "\n");
}

}  // namespace
}  // namespace fvx::tk
