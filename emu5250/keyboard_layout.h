// The emulator's keyboard: its own scan-code numbering and the character
// each key types. Keys are numbered along the rows of the keyboard, from
// the digit row down to the space bar; a code with bit 0x80 set is the
// release of that key (only the release of shift means anything).
//
//   0x01-0x0D  ` 1 2 3 4 5 6 7 8 9 0 - =      0x0E backspace
//   0x0F       no key (what characters without a key type): ignored
//   0x10-0x1C  q w e r t y u i o p [ ] \ (backslash)
//   0x20       field advance (Tab)
//   0x21-0x2B  a s d f g h j k l ; '
//   0x2D       field exit
//   0x30-0x39  z x c v b n m , . /            0x3A space
//   0x40-0x46  cursor up, down, left, right, home, delete, field backward
//   0x57       shift (0xD7 released)          0x68 Enter
//   0x6F       prefix: the next key types its alternate character
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace emu {

inline constexpr std::uint8_t KEY_BACKSPACE = 0x0E;
inline constexpr std::uint8_t KEY_NONE = 0x0F;
inline constexpr std::uint8_t KEY_FIELD_ADVANCE = 0x20;
inline constexpr std::uint8_t KEY_FIELD_EXIT = 0x2D;
inline constexpr std::uint8_t KEY_SPACE = 0x3A;
inline constexpr std::uint8_t KEY_CURSOR_UP = 0x40;
inline constexpr std::uint8_t KEY_CURSOR_DOWN = 0x41;
inline constexpr std::uint8_t KEY_CURSOR_LEFT = 0x42;
inline constexpr std::uint8_t KEY_CURSOR_RIGHT = 0x43;
inline constexpr std::uint8_t KEY_HOME = 0x44;
inline constexpr std::uint8_t KEY_DELETE = 0x45;
inline constexpr std::uint8_t KEY_FIELD_BACKWARD = 0x46;
inline constexpr std::uint8_t KEY_SHIFT_DOWN = 0x57;
inline constexpr std::uint8_t KEY_SHIFT_UP = 0xD7;
inline constexpr std::uint8_t KEY_ENTER = 0x68;
inline constexpr std::uint8_t KEY_PREFIX = 0x6F;
inline constexpr std::uint8_t KEY_RELEASED = 0x80;

// A key that types characters (Latin-1 codes; alternate 0 when none).
struct CharacterKey {
  std::uint8_t scan_code;
  std::uint8_t plain;
  std::uint8_t shifted;
  std::uint8_t alternate;
};

std::span<const CharacterKey> character_keys();

// The character the key types in that state, 0 when it types none.
std::uint8_t character_of(std::uint8_t scan_code, bool shifted, bool alternate);

struct KeyStroke {
  std::uint8_t scan_code;
  bool shifted;
};
// The key that types a printable ASCII character.
std::optional<KeyStroke> keystroke_for(char c);

}  // namespace emu
