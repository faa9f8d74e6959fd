// The headless back end: keys from a queue, the screen only in memory, box
// texts on standard error (control characters replaced), no display delays.
#include <cstdio>
#include <cstdlib>

#include "dos/console_text.h"
#include "toolkit/backend.h"
#include "toolkit/keys.h"

namespace fvx::tk {

namespace {

// Synthesised ESCs in a row after which a screen is taken to loop for ever.
constexpr int RUNAWAY_WAITS = 1000;

}  // namespace

int HeadlessBackend::wait_key(const std::function<void()>& idle) {
  // One idle call per wait, so that a test's clock moves the title line.
  if (idle) idle();
  if (!keys_.empty()) {
    int key = keys_.front();
    keys_.pop_front();
    empty_waits_ = 0;
    return key;
  }
  if (++empty_waits_ >= RUNAWAY_WAITS) {
    empty_waits_ = 0;
    if (on_runaway) {
      on_runaway();
    } else {
      std::fprintf(stderr, "ferrovex: no more input, and the screen keeps waiting; ending.\n");
      std::exit(1);
    }
  }
  return K_ESC;
}

void HeadlessBackend::report(const std::string& text) {
  // Box texts carry names from files and texts from the host: nothing of
  // them may steer the terminal that standard error often is.
  std::fprintf(stderr, "%s\n", dos::console_text(text).c_str());
  std::fflush(stderr);
}

}  // namespace fvx::tk
