// Windows: placement, frame and title, text at interior coordinates, and
// the window stack with its current window.
#include "toolkit/window.h"

#include <algorithm>

#include "toolkit/screen.h"
#include "toolkit/toolkit.h"
#include "toolkit/toolkit_state.h"

namespace fvx::tk {

using detail::find_window;
using detail::state;
using detail::WindowData;

namespace {

// Keeps each window as a grid of character cells in the shared toolkit state, in a vector whose
// order is the stacking order: opening appends, raising moves to the end, closing erases. A Window
// handle holds just an id and looks its window up on each call, so a handle whose window is gone
// reads zero sizes and its writes do nothing. Text passes through one clipped writer that shifts
// interior coordinates past the border. Changes to cells, stack or cursor end by marking the
// screen dirty, while choosing the current window alone does not.
struct Frame {
  std::uint8_t h, v, tl, tr, bl, br;
};
constexpr Frame SINGLE = {GLYPH_H, GLYPH_V, GLYPH_TL, GLYPH_TR, GLYPH_BL, GLYPH_BR};
constexpr Frame DOUBLE = {GLYPH_DH, GLYPH_DV, GLYPH_DTL, GLYPH_DTR, GLYPH_DBL, GLYPH_DBR};

// Top-left corner on one axis; the window is kept on the screen.
int place_axis(int given, bool centre, int size, int screen) {
  int start = 0;
  // Zero centres on this axis whatever `centre` says. The division rounds down: 3 rows on a 25-row
  // screen start at 22 / 2 = 11.
  if (given == 0) {
    start = (screen - size) / 2;
  } else {
    start = centre ? given - size / 2 : given;
  }
  // std::clamp needs size <= screen, or its bounds would be reversed; open refuses larger windows
  // before calling this. Centre 78 with 7 columns on 80 gives 78 - 3 = 75, pulled back to 73.
  return std::clamp(start, 0, screen - size);
}

// Cells lie row after row, so (2, 3) in a 20-column window is cell 43. Nothing is checked here:
// callers keep r and c within the outer size.
Cell& cell(WindowData& w, int r, int c) { return w.cells[r * w.cols + c]; }

void draw_frame(WindowData& w) {
  if (w.border == BORDER_NONE) return;
  const Frame& f = w.border == BORDER_DOUBLE ? DOUBLE : SINGLE;
  // The whole border is redrawn before the title, so a shorter new title leaves no letters of the
  // old one. Marks set with put_frame are overwritten too.
  for (int c = 1; c < w.cols - 1; ++c) {
    cell(w, 0, c) = Cell{f.h, w.border_attr};
    cell(w, w.rows - 1, c) = Cell{f.h, w.border_attr};
  }
  for (int r = 1; r < w.rows - 1; ++r) {
    cell(w, r, 0) = Cell{f.v, w.border_attr};
    cell(w, r, w.cols - 1) = Cell{f.v, w.border_attr};
  }
  cell(w, 0, 0) = Cell{f.tl, w.border_attr};
  cell(w, 0, w.cols - 1) = Cell{f.tr, w.border_attr};
  cell(w, w.rows - 1, 0) = Cell{f.bl, w.border_attr};
  cell(w, w.rows - 1, w.cols - 1) = Cell{f.br, w.border_attr};
  if (!w.title.empty() && w.cols > 2) {
    // A blank either side while the title fits with them; a title that
    // does not (a narrow list) goes without them rather than lose letters.
    // Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on " " + text.
    const auto room = static_cast<std::size_t>(w.cols - 2);
    std::string t;
    if (w.title.size() + 2 <= room) {
      t.assign(1, ' ');
      t.append(w.title);
      t += ' ';
    } else {
      t.assign(w.title, 0, room);
    }
    // An odd spare cell falls to the right: 11 letters in 14 columns start at 1. The text is at
    // most cols - 2 long, so the corners stay intact.
    int start = (w.cols - static_cast<int>(t.size())) / 2;
    for (std::size_t i = 0; i < t.size(); ++i) {
      cell(w, 0, start + static_cast<int>(i)) = Cell{static_cast<std::uint8_t>(t[i]), w.title_attr};
    }
  }
}

void put_inner(WindowData& w, int row, int col, std::uint8_t ch, Attr attr) {
  const int in = w.inset();
  // Clipping works cell by cell on every side, so "abc" written at column -1 still shows "bc".
  if (row < 0 || col < 0 || row >= w.rows - 2 * in || col >= w.cols - 2 * in) return;
  cell(w, row + in, col + in) = Cell{ch, attr};
}

}  // namespace

Window Window::open(const WindowSpec& spec) {
  auto& s = state();
  // A border takes a cell on either side, so 3 is the least size that leaves one inside.
  const int min_size = spec.border != BORDER_NONE ? 3 : 1;
  if (!s.started || spec.rows < min_size || spec.cols < min_size || spec.rows > SCREEN_ROWS ||
      spec.cols > SCREEN_COLS) {
    return Window();
  }
  WindowData w;
  // Handles refer to this id rather than to a vector position, because raising and closing shift
  // the entries.
  w.id = s.next_window_id++;
  w.rows = spec.rows;
  w.cols = spec.cols;
  w.top = place_axis(spec.place.row, spec.place.centre, spec.rows, SCREEN_ROWS);
  w.left = place_axis(spec.place.col, spec.place.centre, spec.cols, SCREEN_COLS);
  w.border = spec.border;
  w.attr = spec.attr;
  w.border_attr = spec.border_attr;
  w.title_attr = spec.title_attr;
  w.title = spec.title;
  w.cells.assign(static_cast<std::size_t>(w.rows * w.cols), Cell{' ', w.attr});
  draw_frame(w);
  // The new window goes on top and becomes current. Its id is read back from the stored entry,
  // since `w` has been moved from.
  s.windows.push_back(std::move(w));
  s.current_window = s.windows.back().id;
  detail::mark_dirty();
  return Window(s.windows.back().id);
}

Window& Window::operator=(Window&& other) noexcept {
  if (this != &other) {
    // The window held so far is closed before the other id is taken over, and clearing `other`
    // leaves one owner to close it. Without the self-assignment check this would close the very
    // window being kept.
    close();
    id_ = other.id_;
    other.id_ = 0;
  }
  return *this;
}

bool Window::is_open() const { return id_ != 0 && find_window(id_) != nullptr; }

void Window::close() {
  if (id_ == 0) return;
  close_window(id_);
  id_ = 0;
}

void close_window(int id) {
  auto& s = state();
  auto& ws = s.windows;
  auto it = std::find_if(ws.begin(), ws.end(), [id](const WindowData& w) { return w.id == id; });
  if (it == ws.end()) return;
  ws.erase(it);
  // The choice moves only when the current window itself closes: to the last one in the stack, or
  // to 0 when none is left.
  if (s.current_window == id) s.current_window = ws.empty() ? 0 : ws.back().id;
  detail::mark_dirty();
}

int Window::top() const { auto* w = find_window(id_); return w ? w->top : 0; }
int Window::left() const { auto* w = find_window(id_); return w ? w->left : 0; }
int Window::rows() const { auto* w = find_window(id_); return w ? w->rows : 0; }
int Window::cols() const { auto* w = find_window(id_); return w ? w->cols : 0; }
int Window::inner_rows() const { auto* w = find_window(id_); return w ? w->rows - 2 * w->inset() : 0; }
int Window::inner_cols() const { auto* w = find_window(id_); return w ? w->cols - 2 * w->inset() : 0; }
Attr Window::attr() const { auto* w = find_window(id_); return w ? w->attr : ATTR_WINDOW; }

void Window::write(int row, int col, std::string_view text) { write(row, col, text, attr()); }

void Window::write(int row, int col, std::string_view text, Attr a) {
  WindowData* w = find_window(id_);
  if (w == nullptr) return;
  for (std::size_t i = 0; i < text.size(); ++i) {
    put_inner(*w, row, col + static_cast<int>(i), static_cast<std::uint8_t>(text[i]), a);
  }
  detail::mark_dirty();
}

void Window::put(int row, int col, std::uint8_t ch, Attr a) {
  WindowData* w = find_window(id_);
  if (w == nullptr) return;
  put_inner(*w, row, col, ch, a);
  detail::mark_dirty();
}

void Window::clear() {
  for (int r = 0; r < inner_rows(); ++r) clear_row(r);
}

void Window::clear_row(int row) { clear_row(row, attr()); }

void Window::clear_row(int row, Attr a) {
  WindowData* w = find_window(id_);
  if (w == nullptr) return;
  for (int c = 0; c < w->cols - 2 * w->inset(); ++c) put_inner(*w, row, c, ' ', a);
  detail::mark_dirty();
}

void Window::put_frame(int row, int col, std::uint8_t ch, Attr a) {
  WindowData* w = find_window(id_);
  // This check uses the outer size, since put_inner with its interior clipping is bypassed here.
  if (w == nullptr || row < 0 || col < 0 || row >= w->rows || col >= w->cols) return;
  cell(*w, row, col) = Cell{ch, a};
  detail::mark_dirty();
}

void Window::set_title(std::string_view title) {
  WindowData* w = find_window(id_);
  if (w == nullptr) return;
  w->title = std::string(title);
  draw_frame(*w);
  detail::mark_dirty();
}

void Window::make_current() {
  // Stacking order is left alone, just as raise leaves the current window alone; a caller wanting
  // both calls both.
  if (is_open()) state().current_window = id_;
}

void Window::raise() {
  auto& ws = state().windows;
  auto it = std::find_if(ws.begin(), ws.end(), [this](const WindowData& w) { return w.id == id_; });
  if (it == ws.end()) return;
  // Rotating keeps the order of the others: raising a in [a, b, c] gives [b, c, a]. The last
  // window stays where it is.
  std::rotate(it, it + 1, ws.end());
  detail::mark_dirty();
}

void Window::place_cursor(int row, int col) {
  WindowData* w = find_window(id_);
  if (w == nullptr) return;
  auto& s = state();
  // The interior position becomes a screen position here without clipping, so the caller has to
  // keep it inside the window.
  s.cursor = CursorState{true, w->top + w->inset() + row, w->left + w->inset() + col};
  detail::mark_dirty();
}

int current_window_id() { return state().current_window; }

void set_current_window(int id) {
  // 0 is accepted and means no current window, which sends write_text to the desktop. An unknown
  // id leaves the choice as it was.
  if (id == 0 || find_window(id) != nullptr) state().current_window = id;
}

void write_text(int row, int col, std::string_view text) {
  WindowData* w = find_window(state().current_window);
  if (w == nullptr) {
    state().desktop.put_text(row, col, text, ATTR_DESKTOP);
    detail::mark_dirty();
    return;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    put_inner(*w, row, col + static_cast<int>(i), static_cast<std::uint8_t>(text[i]), w->attr);
  }
  detail::mark_dirty();
}

void hide_cursor() {
  state().cursor.visible = false;
  detail::mark_dirty();
}

}  // namespace fvx::tk
