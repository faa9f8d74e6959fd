// The specification window of the main screen, as the specification
// operations see it: they ask for it to be redrawn from current_spec or
// renewed with its title, and the interactive shell, which draws it,
// installs the drawing. With none installed (a batch run, the shell not yet
// up) there is no window and both requests do nothing.
#pragma once

namespace fvx {

class SpecWindow {
 public:
  virtual ~SpecWindow() = default;
  // Draws the window's contents from current_spec.
  virtual void show_current_spec() = 0;
  // Empties the window and titles it anew (message 170 with name and
  // direction).
  virtual void renew_spec_window() = 0;
};

// The window in force; a null pointer removes it.
void set_spec_window(SpecWindow* window);
SpecWindow* spec_window();

void show_current_spec();
void renew_spec_window();

}  // namespace fvx
