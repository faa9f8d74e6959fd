// "signon.dat": per host system type, the text that identifies the host's
// sign-on screen, the sign-off command and the screen positions of the
// sign-on fields. A block, in any order among the others:
//
//   line 1      "SYSTEM 36", "SYSTEM 38" or "AS/400" at the start of the line
//   line 2      the sign-on screen signature in double quotes (1-19 characters)
//   line 3      the sign-off command in double quotes (at most 19 characters)
//   lines 4-5   row, column of the signature
//   lines 6-9   row, column of the user ID and of the password field
//   lines 10-15 row, column of user menu, library, procedure (not System/38)
//
// A number line holds a two-digit number (its first digit and the character
// behind it), 1-based: "01" and "00" both mean row or column 0. Lines before
// a block are skipped, but an empty line ends the search.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "lists/list_reader.h"

namespace fvx {

inline constexpr std::uint16_t SYSTEM_TYPE_ANY = 0;
inline constexpr std::uint16_t SYSTEM_36 = 1;
inline constexpr std::uint16_t SYSTEM_38 = 2;
inline constexpr std::uint16_t AS_400 = 3;

inline constexpr int SIGNON_READ_SIGNATURE = 0;  // modes of read_signon_config
inline constexpr int SIGNON_READ_SIGNOFF = 1;

inline constexpr std::size_t SIGNON_TEXT_SIZE = 20;  // 19 characters and the zero
inline constexpr int NO_POSITION = -1;

enum SignonField { FIELD_USER_ID, FIELD_PASSWORD, FIELD_USER_MENU, FIELD_LIBRARY, FIELD_PROCEDURE };
inline constexpr int SIGNON_FIELD_COUNT = 5;

// The configuration of the system type read last.
struct SignonConfig {
  std::uint16_t system_type = SYSTEM_TYPE_ANY;
  char signature[SIGNON_TEXT_SIZE] = {};
  char signoff_command[SIGNON_TEXT_SIZE] = {};
  std::int32_t signature_position = NO_POSITION;
  // NO_POSITION where the block gives none (System/38: the last three).
  std::int32_t field_positions[SIGNON_FIELD_COUNT] = {NO_POSITION, NO_POSITION, NO_POSITION, NO_POSITION,
                                                      NO_POSITION};
};

extern SignonConfig signon_config;

// The name a block of this system type begins with ("SYSTEM 36", ...).
const char* signon_block_name(std::uint16_t system_type);

// Reads the block of system_type (SYSTEM_TYPE_ANY: the first block of any
// type, whose type then goes into config.system_type). Mode
// SIGNON_READ_SIGNOFF stops after the two quoted lines and stores only the
// sign-off command; mode SIGNON_READ_SIGNATURE replaces the whole config. False when no block
// is found or it is not in proper format: missing quotes, a quoted text
// longer than 19 characters or an empty signature, a number line without
// two digits, a row above 24 or a column above 80.
bool parse_signon_config(LineSource& source, int mode, std::uint16_t system_type, SignonConfig& config);

// Reads "signon.dat" of the current directory. Mode SIGNON_READ_SIGNATURE:
// text_out gets the signature, position its screen position, and the field
// positions go into signon_config. Mode SIGNON_READ_SIGNOFF: text_out gets
// the sign-off command. 0, or -1 after "Error %d Opening File %s" (no file)
// or "ERROR: SIGNON.DAT Not in Proper Format" (no block, or not in proper
// format).
int read_signon_config(int mode, std::uint16_t system_type, std::span<char, SIGNON_TEXT_SIZE> text_out,
                       std::int32_t& position);

}  // namespace fvx
