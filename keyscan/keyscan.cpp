// The KEYSCAN section reader of the emulator's keyboard files.
#include "keyscan/keyscan.h"

#include <cstring>

#include "session/control_block.h"

namespace fvx {

namespace {

// Looks for the section line by line, passes over the lines after its name and turns each entry
// line into a table entry. read_entry takes its values from successive parse_hex_pair calls, which
// share one position that moves along the line. A result of 0 means both "no pair" and the value
// 00, and read_entry drops the line for either.
constexpr char SECTION_NAME[] = "KEYSCAN";
constexpr int SKIPPED_LINES = 4;
constexpr std::uint8_t SHIFT_KEY = 0x57;
constexpr std::uint8_t HIGHEST_CHARACTER = 0x7F;

// The value of a hexadecimal character, -1 for any other.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void read_entry(const char* line, std::size_t length, ScanCodeTable& table) {
  std::size_t at = 1;  // behind the leading blank
  const std::uint8_t c = parse_hex_pair(line, length, at);
  if (c == 0 || c > HIGHEST_CHARACTER) return;
  std::uint8_t key = parse_hex_pair(line, length, at);
  if (key == 0) return;
  bool shifted = false;
  if (key == SHIFT_KEY) {
    key = parse_hex_pair(line, length, at);
    if (key == 0) return;
    shifted = true;
  }
  // The table is written only once the whole entry is known, so a line such as " 63 57" without
  // its key changes nothing.
  table[c].scan_code = key;
  if (shifted) table[c].shift_kind = 1;
}

}  // namespace

std::uint8_t parse_hex_pair(const char* line, std::size_t length, std::size_t& position) {
  for (; position < length; ++position) {
    if (line[position] == ';') return 0;
    const int high = hex_value(line[position]);
    if (high < 0) continue;
    const int low = position + 1 < length ? hex_value(line[position + 1]) : -1;
    if (low < 0) {
      ++position;
      return 0;
    }
    position += 2;
    return static_cast<std::uint8_t>(high * 16 + low);
  }
  return 0;
}

bool parse_keyscan_section(LineSource& source, ScanCodeTable& table) {
  // Resetting before the search means that a false result also leaves no old keys behind.
  for (auto& entry : table) entry = {KEY_UNDEFINED, 0};
  ListLine line;
  for (;;) {
    if (read_list_line(source, line) <= 0) return false;
    if (std::strncmp(line, SECTION_NAME, sizeof SECTION_NAME - 1) == 0) break;
  }
  int count = 0;
  for (int i = 0; i < SKIPPED_LINES; ++i) count = read_list_line(source, line);
  while (count > 0) {
    count = read_list_line(source, line);
    if (count <= 0 || line[0] != ' ') break;
    read_entry(line, static_cast<std::size_t>(count), table);
  }
  return true;
}

}  // namespace fvx
