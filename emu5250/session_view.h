// What a viewer of a session shows, worked out from the session's control
// block alone (a viewer is another process): the 24 screen rows in the
// emulator's character table, which cells are input fields, the cursor and
// a status row. Also the keys a person's terminal keys stand for. Only
// terminal_view.cpp touches the terminal.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "emu5250/control_block.h"

namespace emu {

inline constexpr int VIEW_ROWS = 25;  // 24 screen rows and the status row

struct SessionView {
  // Latin-1 codes per cell; non-printable codes become blanks.
  std::array<std::array<std::uint8_t, hostsim::SCREEN_COLUMNS>, VIEW_ROWS> cells{};
  std::array<std::array<bool, hostsim::SCREEN_COLUMNS>, VIEW_ROWS> underlined{};
  int cursor_row = 0;
  int cursor_column = 0;
  bool keyboard_locked = false;
  bool host_answered = false;
  std::string status;  // also in row 24 of cells

  bool operator==(const SessionView&) const = default;
};

// `attached` only changes the status row.
SessionView render_session_view(const ControlBlock& block, bool attached);

// Terminal key codes as ncurses gives them, without including it here.
struct TerminalKeys {
  int enter;
  int backtab;
  int end;
  int backspace;
  int delete_character;
  int home;
  int up;
  int down;
  int left;
  int right;
};

// The emulator keys a terminal key sends (empty: none).
std::vector<std::uint8_t> keys_for_terminal_key(int key, const TerminalKeys& terminal);

// Drops one key into the session's key slot the way the program does (reply
// flag cleared, preamble, key); false while the slot still holds a key.
bool offer_key(ControlBlock& block, std::uint8_t key);

}  // namespace emu
