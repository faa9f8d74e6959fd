// Forwards the engine's progress reports to the display the batch runner
// installed.
#include "transfer/progress.h"

namespace fvx {

namespace {

// Passes each progress report to the one installed display, which starts as a silent object whose
// methods do nothing, so that callers can report without testing for a display.
class SilentDisplay final : public ProgressDisplay {
 public:
  void show_progress(MsgFor<const char*>, const char*) override {}
  void show_progress_count(MsgFor<std::uint32_t>, std::uint32_t) override {}
};

SilentDisplay silent_display;
ProgressDisplay* installed_display = &silent_display;

}  // namespace

void set_progress_display(ProgressDisplay* display) {
  // The pointer is kept but not owned, so a display has to stay alive until another one, or null,
  // is installed.
  installed_display = display != nullptr ? display : &silent_display;
}

ProgressDisplay& progress_display() { return *installed_display; }

void show_progress(MsgFor<const char*> message, const char* text) {
  installed_display->show_progress(message, text);
}

void show_progress_count(MsgFor<std::uint32_t> message, std::uint32_t count) {
  installed_display->show_progress_count(message, count);
}

}  // namespace fvx
