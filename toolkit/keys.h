// Key codes as the toolkit delivers them: printable ASCII characters are
// their own code, the control keys keep their ASCII codes, and every other
// key gets a code above 255.
#pragma once

namespace fvx::tk {

inline constexpr int K_NONE = -1;  // no key (a poll found nothing)

inline constexpr int K_BACKSPACE = 8;
inline constexpr int K_TAB = 9;
inline constexpr int K_ENTER = 13;
inline constexpr int K_ESC = 27;

inline constexpr int K_UP = 0x100;
inline constexpr int K_DOWN = 0x101;
inline constexpr int K_LEFT = 0x102;
inline constexpr int K_RIGHT = 0x103;
inline constexpr int K_HOME = 0x104;
inline constexpr int K_END = 0x105;
inline constexpr int K_PGUP = 0x106;
inline constexpr int K_PGDN = 0x107;
inline constexpr int K_INS = 0x108;
inline constexpr int K_DEL = 0x109;
inline constexpr int K_BACKTAB = 0x10A;  // Shift-Tab

// F1 is K_F1, F10 is K_F1 + 9.
inline constexpr int K_F1 = 0x110;
inline constexpr int K_F2 = 0x111;
inline constexpr int K_F3 = 0x112;
inline constexpr int K_F4 = 0x113;
inline constexpr int K_F5 = 0x114;
inline constexpr int K_F6 = 0x115;
inline constexpr int K_F7 = 0x116;
inline constexpr int K_F8 = 0x117;
inline constexpr int K_F9 = 0x118;
inline constexpr int K_F10 = 0x119;
inline constexpr int K_ALT_F10 = 0x129;

// Characters a form or entry box accepts: the host session cannot type
// anything outside printable ASCII.
constexpr bool is_printable_key(int key) { return key >= 32 && key <= 126; }

}  // namespace fvx::tk
