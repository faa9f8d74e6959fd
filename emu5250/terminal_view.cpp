// The viewers' terminal: ncurses drawing and the person's keys.
#include "emu5250/terminal_view.h"

#include <curses.h>
#include <signal.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <deque>
#include <optional>
#include <thread>

#include "dos/pc_memory_image.h"
#include "emu5250/session_view.h"

namespace emu {

namespace {

// Runs a viewer in a single loop: look whether the emulator is still there, redraw if the picture
// changed, wait briefly for a key, then pass waiting keys to the session. Everything happens on
// one thread, so each wait is bounded: getch gives up after REDRAW_MS and pump_keys after about
// PUMP_MS. The session's control block, found in the shared memory image, is the only link to the
// emulator. Without attach no key is ever queued, and the viewer just watches.
constexpr int REDRAW_MS = 40;
constexpr int PUMP_MS = 30;
volatile sig_atomic_t leave_requested = 0;

// A signal handler may do very little safely, so it only sets the flag; the loop sees it and
// leaves through endwin.
void request_leave(int) { leave_requested = 1; }

void paint(const SessionView& view) {
  erase();
  for (int row = 0; row < VIEW_ROWS; ++row) {
    for (int column = 0; column < hostsim::SCREEN_COLUMNS; ++column) {
      attr_t attributes = row == VIEW_ROWS - 1 ? A_REVERSE : A_NORMAL;
      if (view.underlined[row][column]) attributes |= A_UNDERLINE;
      // Latin-1 codes are the first 256 code points.
      const wchar_t text[2] = {static_cast<wchar_t>(view.cells[row][column]), 0};
      cchar_t cell;
      setcchar(&cell, text, attributes, 0, nullptr);
      mvadd_wch(row, column, &cell);
    }
  }
  // Drawing the cells moves the cursor, so it is put in its place last.
  move(view.cursor_row, view.cursor_column);
  refresh();
}

void paint_too_small() {
  erase();
  mvaddstr(0, 0, "emu5250 needs a terminal of at least 80 x 25.");
  refresh();
}

// Hands waiting keys to the emulator one after another, for a short while
// at most, so that the screen keeps being drawn while the keyboard is locked.
void pump_keys(ControlBlock& block, std::deque<std::uint8_t>& keys) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(PUMP_MS);
  while (!keys.empty() && std::chrono::steady_clock::now() < until) {
    // A key leaves the queue only once the slot has accepted it, so a full slot neither loses a
    // key nor changes their order.
    if (offer_key(block, keys.front())) keys.pop_front();
    else std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
}

bool emulator_still_there(const fvx::dos::PcMemory& memory, const ControlBlock& block) {
  // Either value being zero counts as the emulator having ended.
  return memory.read16(fvx::dos::VECTOR_0D_SEGMENT_ADDRESS) != 0 && block.byte(CB_SESSION_NUMBER) != 0;
}

}  // namespace

int view_session(int session_number, bool attach) {
  auto image = fvx::dos::PcMemoryImage::open_existing(fvx::dos::pc_memory_path());
  if (!image.ok()) {
    std::fprintf(stderr, "emu5250: no emulator resident: %s\n", image.error().message.c_str());
    return 1;
  }
  const fvx::dos::PcMemory memory = image.value().memory();
  auto found = find_block(memory, session_number);
  if (!found) {
    std::fprintf(stderr, "emu5250: the emulator has no session %d\n", session_number);
    return 1;
  }
  ControlBlock block = *found;

  // Must come before initscr, because ncurses takes the character encoding for the wide characters
  // in paint from the locale.
  std::setlocale(LC_ALL, "");
  struct sigaction action {};
  action.sa_handler = request_leave;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  initscr();
  cbreak();
  noecho();
  keypad(stdscr, TRUE);
  timeout(REDRAW_MS);
  curs_set(1);

  // In this file these names are the ncurses key codes, listed in the order of the TerminalKeys
  // members.
  const TerminalKeys terminal{KEY_ENTER, KEY_BTAB, KEY_END,  KEY_BACKSPACE, KEY_DC,
                              KEY_HOME,  KEY_UP,   KEY_DOWN, KEY_LEFT,      KEY_RIGHT};
  std::deque<std::uint8_t> waiting_keys;
  bool emulator_ended = false;
  // Drawn again only when something changed (or the terminal was resized),
  // so that a viewer of a quiet session costs almost nothing.
  std::optional<SessionView> shown;
  int shown_lines = 0;
  int shown_columns = 0;
  while (leave_requested == 0) {
    if (!emulator_still_there(memory, block)) {
      emulator_ended = true;
      break;
    }
    // The remembered size starts at 0 by 0, so the first pass counts as a resize and always draws.
    const bool resized = LINES != shown_lines || COLS != shown_columns;
    shown_lines = LINES;
    shown_columns = COLS;
    if (LINES < VIEW_ROWS || COLS < hostsim::SCREEN_COLUMNS) {
      if (resized) paint_too_small();
      shown.reset();
    } else if (SessionView view = render_session_view(block, attach); resized || !shown || !(view == *shown)) {
      paint(view);
      shown = std::move(view);
    }
    const int key = getch();
    // F10 ends both kinds of viewer and is therefore looked at before attach; keys still waiting
    // are dropped.
    if (key == KEY_F(10)) break;
    if (attach && key != ERR) {
      for (std::uint8_t k : keys_for_terminal_key(key, terminal)) waiting_keys.push_back(k);
    }
    pump_keys(block, waiting_keys);
  }
  // The terminal is restored first, so that the message below appears on the normal screen.
  endwin();
  if (emulator_ended) std::fprintf(stderr, "emu5250: the emulator has ended\n");
  return 0;
}

}  // namespace emu
