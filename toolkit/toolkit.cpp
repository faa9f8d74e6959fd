// Start and end of the toolkit, the desktop layer with title and status
// line, screen composition, key reading with hot keys and F1, and the
// keyboard test that the session layer polls.
#include "toolkit/toolkit.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <new>

#include "dos/command.h"
#include "dos/files.h"
#include "dos/termination.h"
#include "messages/messages.h"
#include "toolkit/boxes.h"
#include "toolkit/date_time.h"
#include "toolkit/help.h"
#include "toolkit/toolkit_state.h"

namespace fvx::tk {

namespace detail {

// The object is built by placement new in static storage on the first call, and its destructor
// never runs. What it owns, the back end included, is therefore released by end() and not by
// program exit.
State& state() {
  // Never destroyed: windows kept in static handles close themselves at
  // program exit, after every other static may be gone.
  alignas(State) static unsigned char storage[sizeof(State)];
  static State* s = ::new (storage) State();
  return *s;
}

// The pointer goes straight into the window vector, so adding or removing a window can leave it
// dangling. An unknown id gives nullptr.
WindowData* find_window(int id) {
  for (auto& w : state().windows) {
    if (w.id == id) return &w;
  }
  return nullptr;
}

void mark_dirty() { state().dirty = true; }

void draw_title_line() {
  State& s = state();
  if (!s.title_message) return;
  s.desktop.fill_row(0, Cell{' ', ATTR_TITLE_LINE});
  std::string left = std::string(message_text(*s.title_message)) + "  " + message_text(s.version_message);
  s.desktop.put_text(0, 1, left, ATTR_TITLE_LINE);
  const dos::LocalTime now = dos::clock().local_time();
  std::string right = format_date_medium(now) + "  " + format_time_hm(now);
  // Right-aligned with the last column left blank: an 18-character text starts at column 61 and
  // ends at 78.
  s.desktop.put_text(0, SCREEN_COLS - 1 - static_cast<int>(right.size()), right, ATTR_TITLE_LINE);
  // Minute of the day, which tick_clock() compares with the current time; 14:05 is stored as 845.
  s.title_minute = now.hour * 60 + now.minute;
  mark_dirty();
}

namespace {

// Builds the picture afresh from the desktop and the window stack. Windows are copied bottom to
// top, so a later one covers those before it, and cells beyond the screen's edge are skipped
// because at() does no range check.
ScreenImage compose() {
  State& s = state();
  ScreenImage out = s.desktop;
  for (const auto& w : s.windows) {
    for (int r = 0; r < w.rows; ++r) {
      for (int c = 0; c < w.cols; ++c) {
        const Cell& cell = w.cells[r * w.cols + c];
        if (ScreenImage::contains(w.top + r, w.left + c)) out.at(w.top + r, w.left + c) = cell;
      }
    }
  }
  return out;
}

// Runs on each idle call of a key wait, but redraws only when the minute differs from the one in
// the title line. While the screen is put aside, refresh() does nothing and the new time stays
// pending.
void tick_clock() {
  State& s = state();
  if (!s.title_message) return;
  const dos::LocalTime now = dos::clock().local_time();
  if (now.hour * 60 + now.minute != s.title_minute) {
    draw_title_line();
    refresh();
  }
}

// The session layer's view of the keyboard: a real key check on a terminal,
// never a key waiting headless (a batch run must not cancel itself).
class ToolkitKeyboard final : public dos::KeyboardTest {
 public:
  bool key_waiting() override {
    State& s = state();
    if (!s.started || s.headless != nullptr) return false;
    if (s.dirty) refresh();
    // A key taken from the back end is kept here, so repeated polls report the same key without
    // reading another. It is delivered by read_key() or by next_raw_key(), whichever comes first.
    if (s.buffered_key == K_NONE) s.buffered_key = s.backend->poll_key();
    return s.buffered_key != K_NONE;
  }
  int read_key() override {
    State& s = state();
    int key = s.buffered_key;
    s.buffered_key = K_NONE;
    return key == K_NONE ? 0 : key;
  }
};

}  // namespace

// The old help is dropped first, so a missing or unreadable file leaves an empty help with
// help_found false, while help_name still holds the name that was asked for.
void load_help(const std::string& name) {
  State& s = state();
  s.help_name = name;
  s.help = HelpFile{};
  s.help_found = false;
  std::string path = dos::file_exists(name) ? name : dos::find_data_file(name);
  if (path.empty()) return;
  auto bytes = dos::read_whole_file(path);
  if (!bytes.ok()) return;
  const auto& b = bytes.value();
  s.help = HelpFile::parse(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
  s.help_found = true;
}

void draw_desktop(const StartOptions& options) {
  State& s = state();
  s.desktop.fill(Cell{' ', ATTR_DESKTOP});
  s.title_message = options.title_message;
  s.version_message = options.version_message;
  draw_title_line();
  for (int i = 0; i < 2; ++i) {
    const std::string& line = options.banner[i];
    // Centres the line: 20 characters start at column 30. A line wider than the screen starts at
    // column 0 and is clipped on the right.
    int col = std::max(0, (SCREEN_COLS - static_cast<int>(line.size())) / 2);
    s.desktop.put_text(11 + i, col, line, ATTR_BANNER);
  }
  s.desktop.fill_row(SCREEN_ROWS - 1, Cell{' ', ATTR_STATUS_LINE});
}

namespace {

// A key is waited for after a termination signal: nothing is in hand, the
// program can end.
void act_on_termination() {
  State& s = state();
  if (dos::termination_signal() == 0 || !s.termination_action) return;
  // Called through a copy, so the action may replace the stored one while it runs. If it returns,
  // the wait carries on.
  auto action = s.termination_action;
  action();
}

}  // namespace

// The order matters: a pending termination is handled first, then drawn changes are shown so the
// user sees what the key answers, and a key already taken by the keyboard test goes before new
// ones. With the toolkit down the answer is ESC, so loops that wait for a key can end.
int next_raw_key() {
  State& s = state();
  if (!s.started) return K_ESC;
  act_on_termination();
  refresh();
  if (s.buffered_key != K_NONE) {
    int key = s.buffered_key;
    s.buffered_key = K_NONE;
    return key;
  }
  // The idle call repeats the termination check, so a signal that arrives during the wait is
  // noticed too.
  return s.backend->wait_key([] {
    act_on_termination();
    tick_clock();
  });
}

}  // namespace detail

using detail::state;

int start(const StartOptions& options) {
  if (state().started) end();
  detail::State& s = state();
  // The forced choice replaces only Automatic; a back end named in the options wins. If the result
  // is still Automatic, the terminal is used only when both standard input and output are
  // terminals.
  BackendChoice choice = options.backend == BackendChoice::Automatic ? s.forced_backend : options.backend;
  bool headless_wanted = choice == BackendChoice::Headless ||
                         (choice == BackendChoice::Automatic && (!isatty(0) || !isatty(1)));
  if (headless_wanted) {
    auto backend = std::make_unique<HeadlessBackend>();
    for (int k : s.early_keys) backend->push_key(k);
    s.early_keys.clear();
    // A plain pointer to the object that s.backend owns, taken before the move. end() must clear
    // it together with the back end.
    s.headless = backend.get();
    s.backend = std::move(backend);
  } else {
    std::string error;
    s.backend = make_terminal_backend(error);
    s.headless = nullptr;
    // Nothing has been marked as started yet, so after a failure started() is false. Early keys
    // stay queued for a later headless start.
    if (!s.backend) {
      std::fprintf(stderr, "ferrovex: the window toolkit cannot start: %s\n", error.c_str());
      return -1;
    }
  }
  s.started = true;
  s.windows.clear();
  s.current_window = 0;
  s.cursor = CursorState{};
  s.help_stack.clear();
  s.hot_keys.clear();
  s.buffered_key = K_NONE;
  s.put_aside = false;
  s.status_text.clear();
  s.working_notice = 0;
  s.program_name = message_text(options.program_name_message);
  detail::draw_desktop(options);
  detail::load_help(options.help_file);
  s.keyboard = std::make_unique<detail::ToolkitKeyboard>();
  dos::set_keyboard(s.keyboard.get());
  s.dirty = true;
  refresh();
  return 0;
}

void end() {
  detail::State& s = state();
  if (!s.started) return;
  // A keyboard test that someone else has installed since start() is left in place. Ours must be
  // uninstalled before s.keyboard is freed below.
  if (&dos::keyboard() == s.keyboard.get()) dos::set_keyboard(nullptr);
  s.windows.clear();
  s.hot_keys.clear();
  s.help_stack.clear();
  s.backend.reset();
  s.headless = nullptr;
  s.keyboard.reset();
  s.started = false;
}

bool started() { return state().started; }

void set_termination_action(std::function<void()> action) { state().termination_action = std::move(action); }
bool headless() { return state().started && state().headless != nullptr; }
const std::string& program_name() { return state().program_name; }

void set_status_line(std::string_view text) {
  detail::State& s = state();
  s.status_text = std::string(text.substr(0, SCREEN_COLS));
  s.desktop.fill_row(SCREEN_ROWS - 1, Cell{' ', ATTR_STATUS_LINE});
  s.desktop.put_text(SCREEN_ROWS - 1, 0, s.status_text, ATTR_STATUS_LINE);
  detail::mark_dirty();
}

std::string status_line() { return state().status_text; }

// Loops until a key is left for the caller: F1 and hot keys are used up here. Inside the help F1
// is passed through, and so is a hot key whose own action is still running, which keeps an action
// that reads keys from starting itself again.
int get_key() {
  detail::State& s = state();
  for (;;) {
    int key = detail::next_raw_key();
    if (key == K_F1 && !s.in_help) {
      show_current_help();
      continue;
    }
    auto it = std::find_if(s.hot_keys.begin(), s.hot_keys.end(),
                           [key](const detail::HotKey& h) { return h.key == key; });
    if (it != s.hot_keys.end() && !it->running) {
      it->running = true;
      auto action = it->action;  // the action may rebind keys
      action();
      s.put_aside = false;  // whatever the action left, the screen is the program's again
      // The action may have bound or unbound keys, which moves the entries and makes the old
      // iterator invalid, so the entry is looked up again by key. It may be gone.
      auto again = std::find_if(s.hot_keys.begin(), s.hot_keys.end(),
                                [key](const detail::HotKey& h) { return h.key == key; });
      if (again != s.hot_keys.end()) again->running = false;
      detail::mark_dirty();
      continue;
    }
    return key;
  }
}

int wait_key_event() { return detail::next_raw_key(); }

// The queue alone decides, because headless the keyboard test never takes a key into buffered_key.
bool keys_exhausted() {
  const detail::State& s = state();
  return s.started && s.headless != nullptr && s.headless->queue_empty();
}

// Removing an earlier binding first keeps one entry per key, so the newest action wins.
void bind_hot_key(int key, std::function<void()> action) {
  unbind_hot_key(key);
  state().hot_keys.push_back(detail::HotKey{key, std::move(action), false});
}

void unbind_hot_key(int key) {
  auto& keys = state().hot_keys;
  keys.erase(std::remove_if(keys.begin(), keys.end(), [key](const detail::HotKey& h) { return h.key == key; }),
             keys.end());
}

int screen_last_row() { return SCREEN_ROWS - 1; }
int screen_last_col() { return SCREEN_COLS - 1; }

ScreenImage save_screen() {
  refresh();
  return state().displayed;
}

// Goes to the back end directly, past the desktop and windows, which keep their contents. With
// put_aside set, refresh() shows nothing until restore_screen() or the end of a hot key's action
// clears it.
void fill_screen(std::uint8_t ch, Attr attr) {
  detail::State& s = state();
  if (!s.started) return;
  s.displayed.fill(Cell{ch, attr});
  s.put_aside = true;
  s.backend->show(s.displayed, CursorState{});
}

// The image is shown as it is and not copied into the desktop or windows, so the next refresh()
// with changes pending replaces it with a newly composed screen.
void restore_screen(const ScreenImage& image) {
  detail::State& s = state();
  if (!s.started) return;
  s.displayed = image;
  s.put_aside = false;
  s.backend->show(s.displayed, s.cursor);
}

void run_external(const std::function<void()>& command) {
  detail::State& s = state();
  if (!s.started) {
    command();
    return;
  }
  // Text still buffered goes out before the terminal changes hands, so it cannot turn up amid the
  // command's output.
  std::fflush(stdout);
  s.backend->suspend();
  command();
  s.backend->resume();
}

void run_external_then_wait(const std::function<void()>& command) {
  // The prompt is part of the wrapped command, so it is written before resume() takes the terminal
  // back.
  run_external([&command] {
    command();
    detail::State& s = state();
    if (!s.started) return;
    const std::string name = s.program_name.empty() ? "the program" : s.program_name;
    s.backend->say_below(std::string(TEXT_PRESS_A_KEY) + " " + name);
  });
  wait_key_event();
}

void refresh() {
  detail::State& s = state();
  if (!s.started || !s.dirty || s.put_aside) return;
  s.displayed = detail::compose();
  s.dirty = false;
  s.backend->show(s.displayed, s.cursor);
}

void delay_seconds(int seconds) {
  detail::State& s = state();
  if (!s.started) return;
  refresh();
  s.backend->pause_seconds(seconds);
}

void force_backend(BackendChoice choice) { state().forced_backend = choice; }

namespace {

// Keys go to the running headless back end, or wait in early_keys while the toolkit is down. With
// a terminal running they are dropped.
void queue_key(int key) {
  detail::State& s = state();
  if (s.headless != nullptr) {
    s.headless->push_key(key);
  } else if (!s.started) {
    s.early_keys.push_back(key);
  }
}

}  // namespace

void push_keys(std::initializer_list<int> keys) {
  for (int k : keys) queue_key(k);
}

void push_text(std::string_view text) {
  // The cast keeps bytes from 0x80 up positive where char is signed: 0xE4 becomes 228, not -28.
  for (char c : text) queue_key(static_cast<unsigned char>(c));
}

// The reference is to the live image, which a later refresh() overwrites; copy it to compare two
// states.
const ScreenImage& screen_image() {
  refresh();
  return state().displayed;
}

std::string screen_text() { return screen_image().to_string(); }
std::string screen_row(int row) { return screen_image().row_text(row); }

}  // namespace fvx::tk
