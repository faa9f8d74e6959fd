// ASCII <-> EBCDIC for the current session. To ASCII goes through the
// emulator's own table, so the program sees what the emulator shows; to
// EBCDIC through a table the program builds from it, with fixed codes for
// letters and digits.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace fvx {

using CharTable = std::array<std::uint8_t, 256>;

// Builds the ASCII-to-EBCDIC table from an emulator EBCDIC-to-ASCII table.
CharTable make_to_ebcdic_table(const CharTable& emulator_table);

// Rebuilds the program's table from the current session's emulator table
// (select_session calls it).
int build_to_ebcdic_table();
// Takes a session's emulator table: kept for to_ascii, inverted for to_ebcdic.
void set_session_tables(const CharTable& emulator_table);

// In place; n = 0 means up to the terminating zero. Returns the count done.
std::size_t to_ascii(char* text, std::size_t n);
std::size_t to_ebcdic(char* text, std::size_t n);
std::size_t to_ascii(std::uint8_t* text, std::size_t n);
std::size_t to_ebcdic(std::uint8_t* text, std::size_t n);

// Blank-fills text to width and stores a zero at index width; the buffer
// holds width + 1 bytes.
void pad_with_blanks(char* text, std::size_t width);

// The tables in force (for tests and the session layer).
const CharTable& to_ebcdic_table();
const CharTable& to_ascii_table();

}  // namespace fvx
