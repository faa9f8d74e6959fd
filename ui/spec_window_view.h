// The specification window of the session screen: rows 7 to 23, the current
// specification's host data on the left, its PC data on the right, and its
// criteria line. It is the drawing behind the seam of specs/spec_window.h,
// installed while the session menu bar runs, so that the specification
// operations (load, create, delete, save) redraw it.
//
// How the next screens plug in: nothing to do; a screen that changes
// current_spec calls show_current_spec() (specs/spec_window.h), or lets the
// menu's save_spec do it.
#pragma once

#include <string>

#include "records/transfer_spec.h"
#include "specs/spec_window.h"
#include "toolkit/window.h"

namespace fvx {

// "Send" for an Enter view, "Receive" for a Read view; a Library view's
// direction is left as its form set it.
void set_direction_from_view_type(TransferSpec& spec);

// "No Selection Criteria Entries", or the count in two characters followed
// by " Selection Criteria Entry" / " Selection Criteria Entries".
std::string criteria_line(int count);

class SpecWindowView final : public SpecWindow {
 public:
  SpecWindowView() = default;
  // Removes the window and, when it is the one in force, the seam's drawing.
  ~SpecWindowView() override;
  SpecWindowView(const SpecWindowView&) = delete;
  SpecWindowView& operator=(const SpecWindowView&) = delete;

  // Creates the window with its title and installs it as the window in
  // force; false after message 11 when it cannot be created (it is still
  // installed, and every redraw tries again).
  bool create();
  // Draws the window again from current_spec, direction first set from the
  // view type; it keeps its place under the windows open over it.
  void show_current_spec() override;
  // Leaves the window with its title only, in its place.
  void renew_spec_window() override;

  bool is_open() const { return window_.is_open(); }

 private:
  bool open_window();
  void draw_contents();

  tk::Window window_;
};

}  // namespace fvx
