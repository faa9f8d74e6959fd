// Host text in EBCDIC (code page 037, the emulator's) and back, with the
// blank padding and trimming of fixed-width host fields.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hostsim {

inline constexpr std::uint8_t EBCDIC_BLANK = 0x40;

std::uint8_t to_ebcdic(char c);
char to_ascii(std::uint8_t c);

std::string ebcdic_to_ascii(std::span<const std::uint8_t> ebcdic);
// Text cut or blank-padded to exactly width, in EBCDIC, appended to out.
void append_ebcdic_field(std::string_view text, std::size_t width, std::vector<std::uint8_t>& out);
std::vector<std::uint8_t> ascii_to_ebcdic(std::string_view text);

// Without trailing blanks.
std::string trim_right(std::string_view text);
// A fixed-width name as the PC sends it: converted and trimmed.
std::string host_name(std::span<const std::uint8_t> ebcdic);
// Upper-cased copy (names and user IDs are compared this way).
std::string upper(std::string_view text);

}  // namespace hostsim
