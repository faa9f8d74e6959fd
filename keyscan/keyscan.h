// The KEYSCAN section of an emulator keyboard configuration file (".cfs"),
// which names the emulator key of each character:
//
//   KEYSCAN ...              the section's first line (7 characters compared)
//   (four lines, skipped whatever they hold)
//    cc ss                   entry lines, each beginning with a blank: the
//    cc 57 ss                character code and its key in hexadecimal; key
//                            57 (shift) is followed by the key typed with
//                            shift held. A ";" starts a comment.
//
// The section ends at the first line that does not begin with a blank (an
// empty line too) or at the end of the file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lists/list_reader.h"
#include "session/scan_codes.h"

namespace fvx {

// The byte of the next pair of hexadecimal characters ("0"-"9", "A"-"F") at
// or after position, which then moves behind the pair; 0 when the line
// ends or a ";" comes first. Lower-case letters do not start a pair. A
// first character followed by one that is not a hexadecimal character
// gives 0 (the pair is broken, so the line is skipped).
std::uint8_t parse_hex_pair(const char* line, std::size_t length, std::size_t& position);

// Fills table from the KEYSCAN section: every entry 0x0F plain first, then
// one entry per valid line (a later line for the same character overwrites
// its key; a shift once set stays). False when no "KEYSCAN" line comes
// before an empty line or the end of the file.
bool parse_keyscan_section(LineSource& source, ScanCodeTable& table);

}  // namespace fvx
