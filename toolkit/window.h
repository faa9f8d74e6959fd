// Boxed windows over the screen. A window is placed by row and column of
// its top-left corner (0 = centred on that axis) or with its centre on a
// row and column; its size counts the border. Text goes to interior
// coordinates: (0, 0) is the first cell inside the border. Windows stack in
// the order they were opened; closing one in any order shows again what it
// covered. The most recently opened (or made current) window is current.
//
//   Window::open(spec)      a new window; not open when it cannot fit
//   write / put / clear     text and cells inside the window
//   set_title               title centred on the top border
//   make_current / raise    current window; bring to the top
//   place_cursor            show the text cursor inside the window
//   current_window_id / set_current_window / write_text (to the current one)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/attributes.h"

namespace fvx::tk {

enum Border : int { BORDER_NONE = 0, BORDER_SINGLE = 1, BORDER_DOUBLE = 2 };

struct Placement {
  int row = 0;
  int col = 0;
  bool centre = false;  // row/col name the window's centre, not its corner
};
constexpr Placement at(int row, int col) { return Placement{row, col, false}; }
constexpr Placement centred() { return Placement{0, 0, false}; }
constexpr Placement centred_on(int row, int col) { return Placement{row, col, true}; }

struct WindowSpec {
  Placement place;
  int rows = 3;  // outer size, border included
  int cols = 20;
  std::string title = {};
  int border = BORDER_SINGLE;
  Attr attr = ATTR_WINDOW;
  Attr border_attr = ATTR_BORDER;
  Attr title_attr = ATTR_WINDOW_TITLE;
};

class Window {
 public:
  Window() = default;
  static Window open(const WindowSpec& spec);
  Window(Window&& other) noexcept : id_(other.id_) { other.id_ = 0; }
  Window& operator=(Window&& other) noexcept;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window() { close(); }

  bool is_open() const;
  void close();
  int id() const { return id_; }
  // Gives the window up without closing it; close_window(id) ends it.
  int release() {
    int id = id_;
    id_ = 0;
    return id;
  }

  // Outer corner and size on the screen; interior size.
  int top() const;
  int left() const;
  int rows() const;
  int cols() const;
  int inner_rows() const;
  int inner_cols() const;
  Attr attr() const;

  // Interior coordinates, clipped to the interior.
  void write(int row, int col, std::string_view text);
  void write(int row, int col, std::string_view text, Attr attr);
  void put(int row, int col, std::uint8_t ch, Attr attr);
  void clear();
  void clear_row(int row);
  void clear_row(int row, Attr attr);
  // A cell of the frame itself (outer coordinates): border marks.
  void put_frame(int row, int col, std::uint8_t ch, Attr attr);
  void set_title(std::string_view title);

  void make_current();
  void raise();
  void place_cursor(int row, int col);

 private:
  explicit Window(int id) : id_(id) {}
  int id_ = 0;
};

// The current window (0 when none) and text written into it.
int current_window_id();
void set_current_window(int id);
void write_text(int row, int col, std::string_view text);
void hide_cursor();
void close_window(int id);

}  // namespace fvx::tk
