// The emulator's keys and the characters they type.
#include "emu5250/keyboard_layout.h"

namespace emu {

namespace {

constexpr CharacterKey KEYS[] = {
    {0x01, '`', '~', 0},    {0x02, '1', '!', 0},    {0x03, '2', '@', 0},
    {0x04, '3', '#', 0},    {0x05, '4', '$', 0xA2},  // cent sign
    {0x06, '5', '%', 0},    {0x07, '6', '^', 0xAC},  // not sign
    {0x08, '7', '&', 0},    {0x09, '8', '*', 0},    {0x0A, '9', '(', 0},
    {0x0B, '0', ')', 0},    {0x0C, '-', '_', 0},    {0x0D, '=', '+', 0},
    {0x10, 'q', 'Q', 0},    {0x11, 'w', 'W', 0},    {0x12, 'e', 'E', 0},
    {0x13, 'r', 'R', 0},    {0x14, 't', 'T', 0},    {0x15, 'y', 'Y', 0},
    {0x16, 'u', 'U', 0},    {0x17, 'i', 'I', 0},    {0x18, 'o', 'O', 0},
    {0x19, 'p', 'P', 0},    {0x1A, '[', '{', 0},    {0x1B, ']', '}', 0},
    {0x1C, '\\', '|', 0xA6},  // broken bar
    {0x21, 'a', 'A', 0},    {0x22, 's', 'S', 0},    {0x23, 'd', 'D', 0},
    {0x24, 'f', 'F', 0},    {0x25, 'g', 'G', 0},    {0x26, 'h', 'H', 0},
    {0x27, 'j', 'J', 0},    {0x28, 'k', 'K', 0},    {0x29, 'l', 'L', 0},
    {0x2A, ';', ':', 0},    {0x2B, '\'', '"', 0},
    {0x30, 'z', 'Z', 0},    {0x31, 'x', 'X', 0},    {0x32, 'c', 'C', 0},
    {0x33, 'v', 'V', 0},    {0x34, 'b', 'B', 0},    {0x35, 'n', 'N', 0},
    {0x36, 'm', 'M', 0},    {0x37, ',', '<', 0},    {0x38, '.', '>', 0},
    {0x39, '/', '?', 0},    {KEY_SPACE, ' ', ' ', 0},
};

}  // namespace

std::span<const CharacterKey> character_keys() { return KEYS; }

std::uint8_t character_of(std::uint8_t scan_code, bool shifted, bool alternate) {
  for (const auto& key : KEYS) {
    if (key.scan_code != scan_code) continue;
    if (alternate && key.alternate != 0) return key.alternate;
    return shifted ? key.shifted : key.plain;
  }
  return 0;
}

std::optional<KeyStroke> keystroke_for(char c) {
  const auto code = static_cast<std::uint8_t>(c);
  for (const auto& key : KEYS) {
    if (key.plain == code) return KeyStroke{key.scan_code, false};
    if (key.shifted == code) return KeyStroke{key.scan_code, true};
  }
  return std::nullopt;
}

}  // namespace emu
