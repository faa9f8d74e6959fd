// What `show` and `attach` draw, and the emulator keys of terminal keys.
#include "emu5250/session_view.h"

#include <array>
#include <atomic>
#include <cstdio>

#include "emu5250/keyboard_layout.h"

namespace emu {

namespace {

// Turns a session's control block into a picture made of plain values, and a person's terminal
// keys into bytes for the block's key slot. render_session_view only reads the block, so a viewer
// may call it as often as it redraws; offer_key is the function here that writes.
// keys_for_terminal_key touches no block: the caller keeps the bytes it returns and hands them to
// offer_key one at a time, in order.
constexpr int COLUMNS = hostsim::SCREEN_COLUMNS;
constexpr int STATUS_ROW = 24;

const char* system_name(std::uint8_t type) {
  switch (type) {
    case 1: return "System/36";
    case 2: return "System/38";
    case 3: return "AS/400";
    default: return "no host";
  }
}

// The gap from 0x7F to 0x9F is the delete code and Latin-1's second set of control codes, which
// must not reach a terminal as text.
bool displayable(std::uint8_t c) { return (c >= 0x20 && c < 0x7F) || c >= 0xA0; }

}  // namespace

SessionView render_session_view(const ControlBlock& block, bool attached) {
  SessionView view;
  std::array<std::uint8_t, 256> table;
  block.read_table(table);
  std::array<std::uint8_t, hostsim::SCREEN_SIZE> screen;
  block.read_screen(screen);
  for (int p = 0; p < hostsim::SCREEN_SIZE; ++p) {
    // The screen holds the host's codes, so each one goes through the session's own table first:
    // 0x4A, for example, comes out as 0xA2, the cent sign.
    const std::uint8_t ascii = table[screen[p]];
    view.cells[p / COLUMNS][p % COLUMNS] = displayable(ascii) ? ascii : ' ';
  }
  // The fields come after the text, so that the blanks of a hidden field replace what was just put
  // there.
  for (const auto& field : block.published_fields()) {
    for (int p = field.start; p < field.start + field.length && p < hostsim::SCREEN_SIZE; ++p) {
      view.underlined[p / COLUMNS][p % COLUMNS] = true;
      if (field.hidden) view.cells[p / COLUMNS][p % COLUMNS] = ' ';
    }
  }
  const int cursor = block.cursor();
  // A cursor below the last screen row is shown in row 0, so it never lands in the status row.
  view.cursor_row = cursor / COLUMNS < hostsim::SCREEN_ROWS ? cursor / COLUMNS : 0;
  view.cursor_column = cursor % COLUMNS;
  view.keyboard_locked = (block.byte(CB_KEYBOARD_STATE) & KBD_INPUT_INHIBITED) != 0;
  view.host_answered = (block.byte(CB_REPLY_FLAG) & REPLY_ANSWERED) != 0;
  const bool display = block.byte(CB_SESSION_TYPE) == SESSION_TYPE_DISPLAY;
  char status[160];
  const bool shift = (block.byte(CB_KEYBOARD_STATE) & KBD_SHIFT_HELD) != 0;
  std::snprintf(status, sizeof status, " Session %d %s | %s | reply %s%s | %s (F10 ends)",
                block.byte(CB_SESSION_NUMBER), display ? system_name(block.byte(CB_SYSTEM_TYPE)) : "printer",
                block.byte(CB_SESSION_ACTIVE) == 0 ? "not connected"
                : view.keyboard_locked          ? "keyboard LOCKED"
                                                : "keyboard ready",
                view.host_answered ? "on" : "off", shift ? " | shift" : "", attached ? "attached" : "view");
  view.status = status;
  auto& row = view.cells[STATUS_ROW];
  row.fill(' ');
  for (std::size_t i = 0; i < view.status.size() && i < row.size(); ++i) {
    row[i] = static_cast<std::uint8_t>(view.status[i]);
  }
  return view;
}

std::vector<std::uint8_t> keys_for_terminal_key(int key, const TerminalKeys& terminal) {
  const struct {
    int terminal;
    std::uint8_t key;
  } named[] = {
      {terminal.enter, KEY_ENTER},        {'\n', KEY_ENTER},
      {'\r', KEY_ENTER},                  {'\t', KEY_FIELD_ADVANCE},
      {terminal.backtab, KEY_FIELD_BACKWARD}, {terminal.end, KEY_FIELD_EXIT},
      {terminal.backspace, KEY_BACKSPACE}, {127, KEY_BACKSPACE},
      {8, KEY_BACKSPACE},                 {terminal.delete_character, KEY_DELETE},
      {terminal.home, KEY_HOME},          {terminal.up, KEY_CURSOR_UP},
      {terminal.down, KEY_CURSOR_DOWN},   {terminal.left, KEY_CURSOR_LEFT},
      {terminal.right, KEY_CURSOR_RIGHT},
  };
  for (const auto& n : named) {
    if (n.terminal == key) return {n.key};
  }
  // The range is checked before the cast, because a code such as 1001 would lose its upper bits in
  // a char and could pass for a letter.
  if (key >= 0x20 && key < 0x7F) {
    if (auto stroke = keystroke_for(static_cast<char>(key))) {
      if (stroke->shifted) return {KEY_SHIFT_DOWN, stroke->scan_code, KEY_SHIFT_UP};
      return {stroke->scan_code};
    }
  }
  return {};
}

bool offer_key(ControlBlock& block, std::uint8_t key) {
  if (block.byte(CB_KEY_SLOT) != 0) return false;
  block.set_byte(CB_REPLY_FLAG, 0x00);
  block.set_byte(CB_KEY_PREAMBLE, 0xFF);
  // The slot is filled last: the key may be taken at once, and clearing the reply flag after that
  // could wipe out its answer.
  block.set_byte(CB_KEY_SLOT, key);
  // As the program does: a key taker asleep is woken (see control_block.h).
  std::atomic_thread_fence(std::memory_order_seq_cst);
  if (block.byte(CB_KEY_RING) != 0) block.ring_key_taker();
  return true;
}

}  // namespace emu
