// Colour attributes of screen cells, as a PC text screen has them: the low
// four bits are the foreground colour, the next three the background. The
// ATTR_ roles give the toolkit its classic blue and cyan look; the terminal
// back end maps them to colour pairs, or to plain/reverse/bold on a
// monochrome terminal.
#pragma once

#include <cstdint>

namespace fvx::tk {

using Attr = std::uint8_t;

enum Colour : std::uint8_t {
  BLACK = 0, BLUE = 1, GREEN = 2, CYAN = 3, RED = 4, MAGENTA = 5, BROWN = 6, LIGHT_GREY = 7,
  DARK_GREY = 8, LIGHT_BLUE = 9, LIGHT_GREEN = 10, LIGHT_CYAN = 11, LIGHT_RED = 12,
  LIGHT_MAGENTA = 13, YELLOW = 14, WHITE = 15,
};

constexpr Attr attribute(Colour foreground, Colour background) {
  return static_cast<Attr>((background & 0x07) << 4 | (foreground & 0x0F));
}
constexpr Colour foreground_of(Attr a) { return static_cast<Colour>(a & 0x0F); }
constexpr Colour background_of(Attr a) { return static_cast<Colour>((a >> 4) & 0x07); }

inline constexpr Attr ATTR_BLANK = 0;  // black on black: an empty screen
inline constexpr Attr ATTR_DESKTOP = attribute(LIGHT_GREY, BLUE);
inline constexpr Attr ATTR_BANNER = attribute(WHITE, BLUE);
inline constexpr Attr ATTR_TITLE_LINE = attribute(BLACK, CYAN);
inline constexpr Attr ATTR_STATUS_LINE = attribute(BLACK, CYAN);
inline constexpr Attr ATTR_MENU_BAR = attribute(BLACK, CYAN);
inline constexpr Attr ATTR_DESCRIPTION = attribute(YELLOW, BLUE);
inline constexpr Attr ATTR_WINDOW = attribute(BLACK, CYAN);
inline constexpr Attr ATTR_BORDER = attribute(WHITE, CYAN);
inline constexpr Attr ATTR_WINDOW_TITLE = attribute(YELLOW, CYAN);
// The window's "colour 1": values beside their labels.
inline constexpr Attr ATTR_VALUE = attribute(BLUE, CYAN);
inline constexpr Attr ATTR_HIGHLIGHT = attribute(WHITE, BLUE);
inline constexpr Attr ATTR_MARKED = attribute(YELLOW, CYAN);
inline constexpr Attr ATTR_MARKED_HIGHLIGHT = attribute(YELLOW, BLUE);
inline constexpr Attr ATTR_FIELD = attribute(WHITE, BLUE);
inline constexpr Attr ATTR_FIELD_CURRENT = attribute(YELLOW, BLUE);
inline constexpr Attr ATTR_FIELD_DISPLAY_ONLY = attribute(BLUE, CYAN);
inline constexpr Attr ATTR_MESSAGE = attribute(WHITE, RED);
inline constexpr Attr ATTR_MESSAGE_BORDER = attribute(YELLOW, RED);
inline constexpr Attr ATTR_HELP = attribute(BLACK, LIGHT_GREY);
inline constexpr Attr ATTR_HELP_BORDER = attribute(BLUE, LIGHT_GREY);

}  // namespace fvx::tk
