// The seam between the toolkit and what shows its screen: a real terminal
// (ncurses) or nothing at all (headless: keys from a queue, the screen read
// back by tests). Only the terminal back end touches the terminal.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "toolkit/keys.h"
#include "toolkit/screen.h"

namespace fvx::tk {

struct CursorState {
  bool visible = false;
  int row = 0;
  int col = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool headless() const = 0;
  // Puts the composed screen on the display.
  virtual void show(const ScreenImage& screen, CursorState cursor) = 0;
  // Waits for a key. `idle` is called about once a second while none comes
  // (the title line's clock). Headless: the next queued key, else K_ESC.
  virtual int wait_key(const std::function<void()>& idle) = 0;
  // A key if one is waiting, else K_NONE; never waits.
  virtual int poll_key() = 0;
  // Leave the screen to an external command (on an empty terminal) and
  // take it back afterwards.
  virtual void suspend() = 0;
  virtual void resume() = 0;
  // While suspended: a line for the user below what a command left on
  // the terminal. Headless: on standard error.
  virtual void say_below(const std::string& line) = 0;
  // A display delay; headless skips it.
  virtual void pause_seconds(int seconds) = 0;
  // The text of a box, for the record: headless writes it to stderr.
  virtual void report(const std::string& text) = 0;
};

class HeadlessBackend final : public Backend {
 public:
  // Called when a wait keeps finding the queue empty, long after the last
  // real key: a screen that loops on ESC for ever. The default writes a note
  // to stderr and ends the process with exit code 1.
  std::function<void()> on_runaway;

  void push_key(int key) { keys_.push_back(key); }
  bool queue_empty() const { return keys_.empty(); }
  std::size_t queued() const { return keys_.size(); }
  void clear() { keys_.clear(); }

  bool headless() const override { return true; }
  void show(const ScreenImage&, CursorState) override {}
  int wait_key(const std::function<void()>& idle) override;
  int poll_key() override { return K_NONE; }
  void suspend() override {}
  void resume() override {}
  void say_below(const std::string& line) override { report(line); }
  void pause_seconds(int) override {}
  void report(const std::string& text) override;

 private:
  std::deque<int> keys_;
  int empty_waits_ = 0;
};

// The ncurses back end, or nullptr with `error` set when the terminal
// cannot be used.
std::unique_ptr<Backend> make_terminal_backend(std::string& error);

}  // namespace fvx::tk
