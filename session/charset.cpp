// The ASCII-to-EBCDIC table built from the emulator's table, and in-place
// conversion through either table.
#include "session/charset.h"

#include <cstring>

namespace fvx {

namespace {

CharTable ebcdic_table{};  // ASCII -> EBCDIC, all zero until a session is selected
CharTable ascii_table{};   // copy of the current session's EBCDIC -> ASCII table

struct FixedRange {
  std::uint8_t ascii_first, ascii_last, ebcdic_first;
};

// Codes every EBCDIC code page shares.
constexpr FixedRange FIXED_CODES[] = {
    {'0', '9', 0xF0}, {'A', 'I', 0xC1}, {'J', 'R', 0xD1}, {'S', 'Z', 0xE2},
    {'a', 'i', 0x81}, {'j', 'r', 0x91}, {'s', 'z', 0xA2},
};

constexpr std::uint8_t EBCDIC_BLANK = 0x40;

// Every byte through the table. Eight looked-up bytes go out with one
// store: byte stores, one per character, are what limit a plain loop.
void translate(std::uint8_t* text, std::size_t n, const CharTable& table) {
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint8_t out[8];
    for (std::size_t k = 0; k < 8; ++k) out[k] = table[text[i + k]];
    std::memcpy(text + i, out, 8);
  }
  for (; i < n; ++i) text[i] = table[text[i]];
}

}  // namespace

CharTable make_to_ebcdic_table(const CharTable& emulator_table) {
  CharTable table{};
  for (const auto& range : FIXED_CODES) {
    for (int a = range.ascii_first; a <= range.ascii_last; ++a) {
      table[a] = static_cast<std::uint8_t>(range.ebcdic_first + (a - range.ascii_first));
    }
  }
  for (int a = 0x00; a <= 0x1F; ++a) table[a] = EBCDIC_BLANK;
  table[0x07] = 0;  // BEL and FF follow the emulator's table
  table[0x0C] = 0;
  for (int a = 0x80; a <= 0xFF; ++a) table[a] = EBCDIC_BLANK;

  // The inverse of the emulator's table, the lowest EBCDIC code winning.
  CharTable lowest{};
  std::array<bool, 256> seen{};
  for (int e = 0; e < 256; ++e) {
    std::uint8_t a = emulator_table[e];
    if (!seen[a]) {
      seen[a] = true;
      lowest[a] = static_cast<std::uint8_t>(e);
    }
  }
  for (int a = 0x00; a <= 0x7F; ++a) {
    if (table[a] != 0) continue;
    if (a == 0x20) table[a] = EBCDIC_BLANK;
    else table[a] = seen[a] ? lowest[a] : EBCDIC_BLANK;
  }
  return table;
}

void set_session_tables(const CharTable& emulator_table) {
  ascii_table = emulator_table;
  ebcdic_table = make_to_ebcdic_table(emulator_table);
}

std::size_t to_ascii(std::uint8_t* text, std::size_t n) {
  if (n == 0) n = std::strlen(reinterpret_cast<const char*>(text));
  translate(text, n, ascii_table);
  return n;
}

std::size_t to_ebcdic(std::uint8_t* text, std::size_t n) {
  if (n == 0) n = std::strlen(reinterpret_cast<const char*>(text));
  translate(text, n, ebcdic_table);
  return n;
}

std::size_t to_ascii(char* text, std::size_t n) {
  return to_ascii(reinterpret_cast<std::uint8_t*>(text), n);
}

std::size_t to_ebcdic(char* text, std::size_t n) {
  return to_ebcdic(reinterpret_cast<std::uint8_t*>(text), n);
}

void pad_with_blanks(char* text, std::size_t width) {
  std::size_t length = strnlen(text, width);
  std::memset(text + length, ' ', width - length);
  text[width] = '\0';
}

const CharTable& to_ebcdic_table() { return ebcdic_table; }
const CharTable& to_ascii_table() { return ascii_table; }

}  // namespace fvx
