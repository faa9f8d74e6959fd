// A real terminal for the end-to-end tests: a private tmux server with one
// 80 x 25 window running a command line, whose screen the test reads the
// way a person sees it (capture-pane) while it types (send-keys).
#pragma once

#include <functional>
#include <string>

namespace fvx::test {

// Whether tmux is installed (the terminal tests skip without it).
bool tmux_installed();

class Terminal {
 public:
  // The server's socket is named after `name` and this process; its
  // configuration, the script and the exit code are files of `dir`.
  Terminal(std::string dir, const std::string& name);
  ~Terminal();  // ends the server and what still runs in it
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Runs the shell text (lines of it) in a subshell in the window; its exit
  // status goes to DIR/exit_code once it ends. False when tmux did not start.
  bool start(const std::string& command);

  std::string screen();
  // tmux key names, separated by blanks ("Escape", "F5", "Down Down").
  void send(const std::string& keys);
  // Text typed as it is, character by character.
  void type(const std::string& text);
  // The window's size in columns and rows, as when a user drags it.
  void resize(int cols, int rows);

  // Polls the screen until `ok` holds or `seconds` have gone by; `last`
  // gets the screen last seen either way.
  bool wait_for(const std::function<bool(const std::string&)>& ok, int seconds, std::string* last = nullptr);
  bool wait_shown(const std::string& text, int seconds, std::string* last = nullptr);
  bool wait_gone(const std::string& text, int seconds, std::string* last = nullptr);

  // Waits up to `seconds` for the command to end: the text of DIR/exit_code
  // ("0\n"), or empty when it did not end in time.
  std::string exit_code(int seconds);

 private:
  std::string tmux(const std::string& args) const;
  std::string dir_;
  std::string socket_;
};

}  // namespace fvx::test
