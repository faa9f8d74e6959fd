/*
 * Drives a private tmux server by running one tmux command line for each action. start() writes a
 * configuration and a script into the directory and opens the window on that script; keys then go
 * in by send-keys and the screen comes back by capture-pane. Nothing tells the test of a change,
 * so the waits poll the screen or the exit code file until a deadline.
 */
#include "e2e/terminal.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "e2e/shell.h"
#include "e2e/text_files.h"

namespace fvx::test {

namespace {

constexpr auto POLL = std::chrono::milliseconds(20);

}  // namespace

bool tmux_installed() { return run_shell("command -v tmux >/dev/null 2>&1") == 0; }

// The process id in the socket name keeps test processes that run at the same time from sharing a
// server.
Terminal::Terminal(std::string dir, const std::string& name)
    : dir_(std::move(dir)), socket_("ferrovex-" + name + "-" + std::to_string(getpid())) {}

// Reaches only the server on this socket, not a tmux the user has open.
Terminal::~Terminal() { run_shell(tmux("kill-server") + " >/dev/null 2>&1"); }

std::string Terminal::tmux(const std::string& args) const {
  return "tmux -L " + shell_quoted(socket_) + " -f " + shell_quoted(dir_ + "/tmux.conf") + " " + args;
}

bool Terminal::start(const std::string& command) {
  // The exit code is written under another name and then renamed, so that
  // exit_code() never reads half of it.
  const std::string code = dir_ + "/exit_code";
  // The subshell's parentheses stand on lines of their own, so an `exit` in the command ends only
  // the subshell and the lines that record its status still run.
  if (!write_text(dir_ + "/tmux.conf", "set -g status off\nset -g escape-time 0\n") ||
      !write_text(dir_ + "/run.sh", "(\n" + command + "\n)\necho $? > " + shell_quoted(code + ".tmp") +
                                        "\nmv " + shell_quoted(code + ".tmp") + " " + shell_quoted(code) +
                                        "\n")) {
    return false;
  }
  // Quoted twice: the inner quotes are for the shell that tmux starts, the outer ones for the
  // shell that starts tmux.
  return run_shell(tmux("new-session -d -s main -x 80 -y 25 " +
                        shell_quoted("sh " + shell_quoted(dir_ + "/run.sh")))) == 0;
}

std::string Terminal::screen() { return command_output(tmux("capture-pane -p -t main") + " 2>/dev/null"); }

// The keys stay unquoted so that "Down Down" reaches tmux as two keys.
void Terminal::send(const std::string& keys) { run_shell(tmux("send-keys -t main " + keys)); }

// With -l tmux takes the text literally, so that typing "Enter" gives five letters and not the
// key.
void Terminal::type(const std::string& text) { run_shell(tmux("send-keys -t main -l " + shell_quoted(text))); }

void Terminal::resize(int cols, int rows) {
  run_shell(tmux("resize-window -t main -x " + std::to_string(cols) + " -y " + std::to_string(rows)));
}

bool Terminal::wait_for(const std::function<bool(const std::string&)>& ok, int seconds, std::string* last) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  std::string seen;
  bool held = false;
  // The deadline is checked before each look: with `seconds` 0 the screen is never read, `last`
  // becomes empty and the result is false.
  while (!held && std::chrono::steady_clock::now() < until) {
    seen = screen();
    held = ok(seen);
    if (!held) std::this_thread::sleep_for(POLL);
  }
  if (last != nullptr) *last = seen;
  return held;
}

bool Terminal::wait_shown(const std::string& text, int seconds, std::string* last) {
  return wait_for([&](const std::string& s) { return s.find(text) != std::string::npos; }, seconds, last);
}

bool Terminal::wait_gone(const std::string& text, int seconds, std::string* last) {
  return wait_for([&](const std::string& s) { return s.find(text) == std::string::npos; }, seconds, last);
}

std::string Terminal::exit_code(int seconds) {
  const std::string code = dir_ + "/exit_code";
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!std::filesystem::exists(code) && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(POLL);
  }
  // A file that never came reads as empty, which is how a timeout shows.
  return read_text(code);
}

}  // namespace fvx::test
