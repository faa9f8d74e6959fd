// Host screens written and read in ASCII over code page 037.
#include "hostsim/screen_text.h"

#include "codepage/code_page_037.h"

namespace hostsim {

namespace {

// Lays ASCII text into the host's EBCDIC screen buffer and reads it back, with one table per
// direction; the one for writing is built on first use and then shared. Callers start from a blank
// screen and write by row and column or by position. Reading clips to the screen and, for a field,
// drops the padding.
const std::array<std::uint8_t, 256>& to_ebcdic() {
  static const auto table = emu::ascii_to_code_page_037();
  return table;
}

}  // namespace

Screen blank_screen() {
  Screen screen;
  screen.buffer.fill(EBCDIC_BLANK);
  return screen;
}

void put_text(Screen& screen, int row, int column, std::string_view ascii) {
  put_text_at(screen, screen_position(row, column), ascii);
}

void put_text_at(Screen& screen, int position, std::string_view ascii) {
  for (std::size_t i = 0; i < ascii.size(); ++i) {
    const std::size_t at = static_cast<std::size_t>(position) + i;
    // A negative position writes nothing. Text that passes the last column runs on into the next
    // row; only the end of the buffer cuts it.
    if (position < 0 || at >= screen.buffer.size()) return;
    screen.buffer[at] = to_ebcdic()[static_cast<unsigned char>(ascii[i])];
  }
}

std::string screen_text(const Screen& screen, int position, int n) {
  std::string text;
  for (int i = 0; i < n && position >= 0 && position + i < SCREEN_SIZE; ++i) {
    text += static_cast<char>(emu::CODE_PAGE_037_TO_ASCII[screen.buffer[position + i]]);
  }
  return text;
}

std::string field_text(const Screen& screen, const InputField& field) {
  std::string text = screen_text(screen, field.start, field.length);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
  return text;
}

}  // namespace hostsim
