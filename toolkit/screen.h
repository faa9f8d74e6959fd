// The virtual screen: 25 rows of 80 cells, each a character and a colour
// attribute. Characters are printable ASCII plus the line-drawing codes of
// the PC character set (GLYPH_*), which to_string() shows as + - = | and
// the terminal back end draws as line graphics. Rows and columns count
// from 0; writes outside the screen are clipped.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/attributes.h"

namespace fvx::tk {

inline constexpr int SCREEN_ROWS = 25;
inline constexpr int SCREEN_COLS = 80;
inline constexpr int SCREEN_CELLS = SCREEN_ROWS * SCREEN_COLS;

// Line-drawing characters (PC code page 437 codes).
inline constexpr std::uint8_t GLYPH_H = 0xC4;
inline constexpr std::uint8_t GLYPH_V = 0xB3;
inline constexpr std::uint8_t GLYPH_TL = 0xDA;
inline constexpr std::uint8_t GLYPH_TR = 0xBF;
inline constexpr std::uint8_t GLYPH_BL = 0xC0;
inline constexpr std::uint8_t GLYPH_BR = 0xD9;
inline constexpr std::uint8_t GLYPH_DH = 0xCD;
inline constexpr std::uint8_t GLYPH_DV = 0xBA;
inline constexpr std::uint8_t GLYPH_DTL = 0xC9;
inline constexpr std::uint8_t GLYPH_DTR = 0xBB;
inline constexpr std::uint8_t GLYPH_DBL = 0xC8;
inline constexpr std::uint8_t GLYPH_DBR = 0xBC;
inline constexpr std::uint8_t GLYPH_UP_ARROW = 0x18;
inline constexpr std::uint8_t GLYPH_DOWN_ARROW = 0x19;

struct Cell {
  std::uint8_t ch = ' ';
  Attr attr = ATTR_BLANK;
  bool operator==(const Cell&) const = default;
};

// The character a cell shows as plain text (line graphics as ASCII).
char plain_char(std::uint8_t ch);

class ScreenImage {
 public:
  ScreenImage() = default;
  explicit ScreenImage(Cell fill) { cells_.fill(fill); }

  Cell& at(int row, int col) { return cells_[row * SCREEN_COLS + col]; }
  const Cell& at(int row, int col) const { return cells_[row * SCREEN_COLS + col]; }
  static bool contains(int row, int col) {
    return row >= 0 && row < SCREEN_ROWS && col >= 0 && col < SCREEN_COLS;
  }

  void put(int row, int col, std::uint8_t ch, Attr attr);
  // Text from (row, col) to the right, clipped at the screen's edge.
  void put_text(int row, int col, std::string_view text, Attr attr);
  void fill(Cell cell) { cells_.fill(cell); }
  void fill_row(int row, Cell cell);

  // One row as plain text (80 characters), and the whole screen as 25 such
  // rows each ended by '\n'.
  std::string row_text(int row) const;
  std::string to_string() const;

  bool operator==(const ScreenImage&) const = default;

 private:
  std::array<Cell, SCREEN_CELLS> cells_{};
};

}  // namespace fvx::tk
