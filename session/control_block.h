// The emulator's session control block as the program sees it: the fields
// it reads and writes, at offsets fixed by the emulator, and the key codes
// of the emulator's numbering that the program sends itself.
//
//   0x13E  reply flag      bit 0x02: the host has answered since the last key
//   0x13F  (0xFF before each key)
//   0x140  word: offset of the 256-byte EBCDIC-to-ASCII table
//   0x146  word: offset of the 1920-byte screen buffer
//   0x148  word: offset of the signature; "E","C" at +1, +2 (first block)
//   0x151  key slot        set by the program, cleared by the emulator
//   0x15A  keyboard state  bit 0x02 input inhibited, bit 0x20 shift held
//   0x15B  session active  0 when the session cannot reach the host
//   0x15D  cursor column   0x15E cursor row
//   0x167  session type    0xC2 for a display session
//   0x198  word: segment of the next block (circular chain)
//
// An emulator of this platform may also offer wake-up words, so that
// neither side has to sleep in fixed steps; the program only reads these
// fields, and only when the marker is there:
//
//   0x1A3  key ring        nonzero while the emulator's key taker sleeps:
//                          after a key, wake it on the key slot's word (0x150)
//   0x1A4  dword: wake-up count, changed by the emulator (and sleepers on it
//          woken) after every change of the key slot, the status bytes, the
//          cursor or the screen
//   0x1A8  marker "WK" (0x57 0x4B) when the block offers both
#pragma once

#include <cstdint>

namespace fvx {

inline constexpr std::uint16_t CB_REPLY_FLAG = 0x13E;
inline constexpr std::uint16_t CB_KEY_PREAMBLE = 0x13F;
inline constexpr std::uint16_t CB_EBCDIC_TABLE = 0x140;
inline constexpr std::uint16_t CB_SCREEN_BUFFER = 0x146;
inline constexpr std::uint16_t CB_SIGNATURE = 0x148;
inline constexpr std::uint16_t CB_KEY_SLOT = 0x151;
inline constexpr std::uint16_t CB_KEYBOARD_STATE = 0x15A;
inline constexpr std::uint16_t CB_SESSION_ACTIVE = 0x15B;
inline constexpr std::uint16_t CB_CURSOR_COLUMN = 0x15D;
inline constexpr std::uint16_t CB_CURSOR_ROW = 0x15E;
inline constexpr std::uint16_t CB_SESSION_TYPE = 0x167;
inline constexpr std::uint16_t CB_NEXT_BLOCK = 0x198;
inline constexpr std::uint16_t CB_KEY_SLOT_WORD = 0x150;
inline constexpr std::uint16_t CB_KEY_RING = 0x1A3;
inline constexpr std::uint16_t CB_WAKE_COUNT = 0x1A4;
inline constexpr std::uint16_t CB_WAKE_MARKER = 0x1A8;

inline constexpr std::uint8_t REPLY_ANSWERED = 0x02;
inline constexpr std::uint8_t KBD_INPUT_INHIBITED = 0x02;
inline constexpr std::uint8_t KBD_SHIFT_HELD = 0x20;
inline constexpr std::uint8_t SESSION_TYPE_DISPLAY = 0xC2;

inline constexpr int SCREEN_ROWS = 24;
inline constexpr int SCREEN_COLUMNS = 80;
inline constexpr int SCREEN_SIZE = SCREEN_ROWS * SCREEN_COLUMNS;  // 1920
inline constexpr int MAX_SESSIONS = 7;

inline constexpr std::uint8_t KEY_ENTER = 0x68;
inline constexpr std::uint8_t KEY_FIELD_ADVANCE = 0x20;
inline constexpr std::uint8_t KEY_FIELD_EXIT = 0x2D;
inline constexpr std::uint8_t KEY_SHIFT_DOWN = 0x57;
inline constexpr std::uint8_t KEY_SHIFT_UP = 0xD7;
inline constexpr std::uint8_t KEY_PREFIX = 0x6F;
// The key every character without a configured key types.
inline constexpr std::uint8_t KEY_UNDEFINED = 0x0F;

}  // namespace fvx
