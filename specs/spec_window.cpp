// The specification window in force, if any.
#include "specs/spec_window.h"

namespace fvx {

namespace {

SpecWindow* installed_window = nullptr;

}  // namespace

void set_spec_window(SpecWindow* window) { installed_window = window; }
SpecWindow* spec_window() { return installed_window; }

void show_current_spec() {
  if (installed_window != nullptr) installed_window->show_current_spec();
}

void renew_spec_window() {
  if (installed_window != nullptr) installed_window->renew_spec_window();
}

}  // namespace fvx
