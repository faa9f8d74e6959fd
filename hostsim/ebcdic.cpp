// Text conversion through the emulator's code page 037 table.
#include "hostsim/ebcdic.h"

#include <array>

#include "codepage/code_page_037.h"

namespace hostsim {
namespace {

// Converts text byte by byte between EBCDIC and the PC's characters, and pads or trims it for
// fixed-width fields. The table towards EBCDIC is built on first use and then shared, while the
// way back reads the emulator's table directly.
const std::array<std::uint8_t, 256>& to_ebcdic_table() {
  static const std::array<std::uint8_t, 256> table = emu::ascii_to_code_page_037();
  return table;
}

}  // namespace

// The cast to unsigned keeps characters above 0x7F from becoming negative indexes.
std::uint8_t to_ebcdic(char c) { return to_ebcdic_table()[static_cast<std::uint8_t>(c)]; }

char to_ascii(std::uint8_t c) { return static_cast<char>(emu::CODE_PAGE_037_TO_ASCII[c]); }

std::string ebcdic_to_ascii(std::span<const std::uint8_t> ebcdic) {
  std::string text(ebcdic.size(), ' ');
  for (std::size_t i = 0; i < ebcdic.size(); ++i) text[i] = to_ascii(ebcdic[i]);
  return text;
}

void append_ebcdic_field(std::string_view text, std::size_t width, std::vector<std::uint8_t>& out) {
  const auto& table = to_ebcdic_table();
  for (std::size_t i = 0; i < width; ++i) {
    out.push_back(i < text.size() ? table[static_cast<std::uint8_t>(text[i])] : EBCDIC_BLANK);
  }
}

// With the text's own size as width, nothing is cut or padded.
std::vector<std::uint8_t> ascii_to_ebcdic(std::string_view text) {
  std::vector<std::uint8_t> out;
  out.reserve(text.size());
  append_ebcdic_field(text, text.size(), out);
  return out;
}

std::string trim_right(std::string_view text) {
  std::size_t end = text.find_last_not_of(' ');
  // npos means the text is empty or all blanks; only blanks are trimmed, not zero bytes.
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string host_name(std::span<const std::uint8_t> ebcdic) { return trim_right(ebcdic_to_ascii(ebcdic)); }

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace hostsim
