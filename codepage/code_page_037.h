// The EBCDIC code page the emulator displays its sessions in (037, US and
// Canada), as the 256-byte EBCDIC-to-ASCII table its control blocks carry.
#pragma once

#include <array>
#include <cstdint>

namespace emu {

extern const std::array<std::uint8_t, 256> CODE_PAGE_037_TO_ASCII;
// The inverse (code page 037 is a permutation of the 256 codes).
std::array<std::uint8_t, 256> ascii_to_code_page_037();

}  // namespace emu
