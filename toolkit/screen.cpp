// Cells of the virtual screen and their plain-text rendering.
#include "toolkit/screen.h"

namespace fvx::tk {

// Stores characters with their attributes in a grid of cells and renders the characters as plain
// text. Writing drops whatever falls outside the grid, and reading a row outside it gives blanks,
// so callers may draw partly off the screen. Frame glyphs become ASCII look-alikes on the way out.
char plain_char(std::uint8_t ch) {
  switch (ch) {
    case GLYPH_H: return '-';
    case GLYPH_DH: return '=';
    case GLYPH_V:
    case GLYPH_DV: return '|';
    case GLYPH_TL: case GLYPH_TR: case GLYPH_BL: case GLYPH_BR:
    case GLYPH_DTL: case GLYPH_DTR: case GLYPH_DBL: case GLYPH_DBR: return '+';
    case GLYPH_UP_ARROW: return '^';
    case GLYPH_DOWN_ARROW: return 'v';
    default: break;
  }
  // Bytes outside 32 to 126 become a space, which keeps one character per cell.
  return ch >= 32 && ch <= 126 ? static_cast<char>(ch) : ' ';
}

void ScreenImage::put(int row, int col, std::uint8_t ch, Attr attr) {
  if (contains(row, col)) at(row, col) = Cell{ch, attr};
}

void ScreenImage::put_text(int row, int col, std::string_view text, Attr attr) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Clips character by character, so text starting at column -2 still shows from its third
    // character on.
    put(row, col + static_cast<int>(i), static_cast<std::uint8_t>(text[i]), attr);
  }
}

void ScreenImage::fill_row(int row, Cell cell) {
  if (row < 0 || row >= SCREEN_ROWS) return;
  for (int c = 0; c < SCREEN_COLS; ++c) at(row, c) = cell;
}

std::string ScreenImage::row_text(int row) const {
  std::string out(SCREEN_COLS, ' ');
  if (row < 0 || row >= SCREEN_ROWS) return out;
  for (int c = 0; c < SCREEN_COLS; ++c) out[c] = plain_char(at(row, c).ch);
  return out;
}

std::string ScreenImage::to_string() const {
  std::string out;
  // One extra character per row for the line end.
  out.reserve(SCREEN_CELLS + SCREEN_ROWS);
  for (int r = 0; r < SCREEN_ROWS; ++r) {
    out += row_text(r);
    out += '\n';
  }
  return out;
}

}  // namespace fvx::tk
