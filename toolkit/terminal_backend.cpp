// The terminal back end: the virtual screen drawn through ncurses in the
// top-left corner of the terminal, keys read with a short escape delay,
// colours as colour pairs or, on a monochrome terminal, as plain, reverse
// and bold. A terminal smaller than the screen gets a message instead.
#include <curses.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dos/termination.h"
#include "toolkit/backend.h"
#include "toolkit/keys.h"

namespace fvx::tk {

namespace {

constexpr int ESCAPE_DELAY_MS = 25;
constexpr int IDLE_TICK_MS = 1000;
// Our own code for the Alt-F10 sequence of xterm-like terminals.
constexpr int CODE_ALT_F10 = KEY_MAX + 1;

struct KeyMapping {
  int curses;
  int key;
};

constexpr KeyMapping KEY_TABLE[] = {
    {KEY_UP, K_UP},         {KEY_DOWN, K_DOWN},   {KEY_LEFT, K_LEFT},     {KEY_RIGHT, K_RIGHT},
    {KEY_HOME, K_HOME},     {KEY_END, K_END},     {KEY_PPAGE, K_PGUP},    {KEY_NPAGE, K_PGDN},
    {KEY_IC, K_INS},        {KEY_DC, K_DEL},      {KEY_BTAB, K_BACKTAB},  {KEY_BACKSPACE, K_BACKSPACE},
    {127, K_BACKSPACE},     {'\n', K_ENTER},      {'\r', K_ENTER},        {KEY_ENTER, K_ENTER},
    {KEY_F(1), K_F1},       {KEY_F(2), K_F2},     {KEY_F(3), K_F3},       {KEY_F(4), K_F4},
    {KEY_F(5), K_F5},       {KEY_F(6), K_F6},     {KEY_F(7), K_F7},       {KEY_F(8), K_F8},
    {KEY_F(9), K_F9},       {KEY_F(10), K_F10},   {KEY_F(58), K_ALT_F10}, {CODE_ALT_F10, K_ALT_F10},
    {KEY_A1, K_HOME},       {KEY_C1, K_END},      {KEY_A3, K_PGUP},       {KEY_C3, K_PGDN},
};

// The terminal as the program found it, for a signal that ends the program
// at once: the modes, and what leaves the program's screen (attributes
// off, cursor shown, keypad off, the alternate screen left).
struct EmergencyRestore {
  termios modes{};
  bool have_modes = false;
  char leave[256] = {};
  std::size_t leave_length = 0;
};

EmergencyRestore emergency;

void add_leave_code(const char* capability) {
  const char* code = tigetstr(capability);
  if (code == nullptr || code == reinterpret_cast<char*>(-1)) return;
  for (const char* p = code; *p != '\0' && emergency.leave_length + 1 < sizeof emergency.leave; ++p) {
    emergency.leave[emergency.leave_length++] = *p;
  }
}

// Inside a signal handler: only write and tcsetattr.
void restore_terminal_at_once() {
  if (emergency.leave_length > 0) {
    ssize_t ignored = write(STDOUT_FILENO, emergency.leave, emergency.leave_length);
    (void)ignored;
  }
  if (emergency.have_modes) tcsetattr(STDIN_FILENO, TCSANOW, &emergency.modes);
}

// PC colour number -> curses colour.
constexpr short CURSES_COLOUR[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

chtype glyph(std::uint8_t ch) {
  switch (ch) {
    case GLYPH_H: case GLYPH_DH: return ACS_HLINE;
    case GLYPH_V: case GLYPH_DV: return ACS_VLINE;
    case GLYPH_TL: case GLYPH_DTL: return ACS_ULCORNER;
    case GLYPH_TR: case GLYPH_DTR: return ACS_URCORNER;
    case GLYPH_BL: case GLYPH_DBL: return ACS_LLCORNER;
    case GLYPH_BR: case GLYPH_DBR: return ACS_LRCORNER;
    case GLYPH_UP_ARROW: return ACS_UARROW;
    case GLYPH_DOWN_ARROW: return ACS_DARROW;
    default: break;
  }
  return ch >= 32 && ch <= 126 ? static_cast<chtype>(ch) : static_cast<chtype>(' ');
}

class TerminalBackend final : public Backend {
 public:
  explicit TerminalBackend(SCREEN* screen) : screen_(screen) {
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    set_escdelay(ESCAPE_DELAY_MS);
    curs_set(0);
    define_key("\033[21;3~", CODE_ALT_F10);
    colour_ = has_colors() && start_color() == OK && COLORS >= 8 && COLOR_PAIRS >= 64;
    if (colour_) {
      for (int bg = 0; bg < 8; ++bg) {
        for (int fg = 0; fg < 8; ++fg) {
          if (bg == 0 && fg == 0) continue;  // pair 0: the terminal's own colours
          init_pair(static_cast<short>(bg * 8 + fg), CURSES_COLOUR[fg], CURSES_COLOUR[bg]);
        }
      }
    }
  }

  ~TerminalBackend() override {
    fvx::dos::set_emergency_terminal_restore(nullptr);
    endwin();
    delscreen(screen_);
  }

  bool headless() const override { return false; }

  void show(const ScreenImage& screen, CursorState cursor) override {
    last_ = screen;
    last_cursor_ = cursor;
    draw();
  }

  int wait_key(const std::function<void()>& idle) override {
    for (;;) {
      timeout(IDLE_TICK_MS);
      int ch = getch();
      if (ch == ERR) {
        if (idle) idle();
        continue;
      }
      int key = translate(ch);
      if (key != K_NONE) return key;
    }
  }

  int poll_key() override {
    timeout(0);
    int ch = getch();
    return ch == ERR ? K_NONE : translate(ch);
  }

  void suspend() override {
    def_prog_mode();
    endwin();
    // The command starts on an empty terminal: leaving curses puts back
    // whatever the shell showed before the program started.
    const char* clear_code = tigetstr("clear");
    if (clear_code != nullptr && clear_code != reinterpret_cast<char*>(-1)) putp(clear_code);
    std::fflush(stdout);
  }

  void resume() override {
    reset_prog_mode();
    repaint_all_ = true;
  }

  void say_below(const std::string& line) override {
    // A line end first: the command's output may end without one.
    std::fprintf(stdout, "\n%s", line.c_str());
    std::fflush(stdout);
  }

  void pause_seconds(int seconds) override {
    if (seconds > 0) napms(seconds * 1000);
  }

  void report(const std::string&) override {}

 private:
  bool too_small() const { return LINES < SCREEN_ROWS || COLS < SCREEN_COLS; }

  // K_NONE for keys the toolkit does not pass on (resize, keys typed while
  // the terminal is too small to show the screen).
  int translate(int ch) {
    if (ch == KEY_RESIZE) {
      repaint_all_ = true;
      draw();
      return K_NONE;
    }
    if (too_small()) return K_NONE;
    if (ch == 27) {
      // ESC directly followed by F10: a terminal that sends Alt as a prefix.
      timeout(0);
      int next = getch();
      if (next == KEY_F(10)) return K_ALT_F10;
      if (next != ERR) ungetch(next);
      return K_ESC;
    }
    for (const auto& m : KEY_TABLE) {
      if (m.curses == ch) return m.key;
    }
    if (ch >= 1 && ch < 256) return ch;
    return K_NONE;
  }

  chtype attribute_of(Attr a) const {
    const int fg = foreground_of(a) & 0x07;
    const int bg = background_of(a);
    const chtype bold = (foreground_of(a) & 0x08) != 0 ? A_BOLD : 0;
    if (colour_) return COLOR_PAIR(bg * 8 + fg) | bold;
    // Monochrome: light backgrounds become reverse video.
    const chtype reverse = (bg == BLACK || bg == BLUE) ? 0 : A_REVERSE;
    return reverse | bold;
  }

  void draw() {
    if (repaint_all_) {
      clearok(curscr, TRUE);
      erase();
      repaint_all_ = false;
    }
    if (too_small()) {
      erase();
      curs_set(0);
      mvaddstr(0, 0, "Ferrovex needs a terminal of at least 80 columns by 25 rows.");
      std::string size = "This one has " + std::to_string(COLS) + " by " + std::to_string(LINES) + ".";
      mvaddstr(1, 0, size.c_str());
      mvaddstr(2, 0, "Please make the window larger.");
      refresh();
      shown_small_ = true;
      return;
    }
    if (shown_small_) {
      erase();
      shown_small_ = false;
    }
    for (int r = 0; r < SCREEN_ROWS; ++r) {
      for (int c = 0; c < SCREEN_COLS; ++c) {
        const Cell& cell = last_.at(r, c);
        mvaddch(r, c, glyph(cell.ch) | attribute_of(cell.attr));
      }
    }
    if (last_cursor_.visible) {
      move(last_cursor_.row, last_cursor_.col);
      curs_set(1);
    } else {
      curs_set(0);
    }
    refresh();
  }

  SCREEN* screen_;
  bool colour_ = false;
  bool repaint_all_ = true;
  bool shown_small_ = false;
  ScreenImage last_;
  CursorState last_cursor_;
};

}  // namespace

std::unique_ptr<Backend> make_terminal_backend(std::string& error) {
  // The character set of the terminal decides how line graphics go out.
  std::setlocale(LC_CTYPE, "");
  const char* term = std::getenv("TERM");
  emergency = EmergencyRestore{};
  emergency.have_modes = tcgetattr(STDIN_FILENO, &emergency.modes) == 0;
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    error = std::string("cannot use this terminal (TERM=") + (term != nullptr ? term : "") + ")";
    return nullptr;
  }
  set_term(screen);
  for (const char* capability : {"sgr0", "cnorm", "rmkx", "rmcup"}) add_leave_code(capability);
  fvx::dos::set_emergency_terminal_restore(restore_terminal_at_once);
  return std::make_unique<TerminalBackend>(screen);
}

}  // namespace fvx::tk
