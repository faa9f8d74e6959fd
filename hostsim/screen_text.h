// The host's screens in ASCII terms: the host keeps them in EBCDIC (code
// page 037) and lays out its texts by row and column.
#pragma once

#include <string>
#include <string_view>

#include "hostsim/host_interface.h"

namespace hostsim {

inline constexpr std::uint8_t EBCDIC_BLANK = 0x40;

constexpr int screen_position(int row, int column) { return row * SCREEN_COLUMNS + column; }

// All blanks, no input fields, cursor at 0.
Screen blank_screen();
// Writes the text from (row, column), cut at the end of the screen.
void put_text(Screen& screen, int row, int column, std::string_view ascii);
void put_text_at(Screen& screen, int position, std::string_view ascii);
// What the field holds, in ASCII, without trailing blanks or nulls.
std::string field_text(const Screen& screen, const InputField& field);
// The n screen bytes from position, in ASCII.
std::string screen_text(const Screen& screen, int position, int n);

}  // namespace hostsim
