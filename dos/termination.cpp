// Termination signals: the handler records the first, and ends the program
// on a later one after putting the terminal back.
#include "dos/termination.h"

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace fvx::dos {

namespace {

constexpr int TERMINATION_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};
// A further signal less than a second after the first is ignored, so SIGHUP followed 0.2 s later
// by SIGTERM counts as one request.
constexpr long REPEAT_NANOSECONDS = 1'000'000'000;

volatile sig_atomic_t first_signal = 0;
volatile sig_atomic_t escape_pending = 0;
// Written by the handler before first_signal, read only by the handler.
timespec first_signal_time{};
void (*volatile terminal_restore)() = nullptr;

long nanoseconds_between(const timespec& from, const timespec& to) {
  return (to.tv_sec - from.tv_sec) * 1'000'000'000L + (to.tv_nsec - from.tv_nsec);
}

// The handler runs with `sig` blocked, so it must be unblocked for the raise to kill the process
// under the default action; the exit status, 143 for SIGTERM, is only a fallback.
[[noreturn]] void die_by(int sig) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(sig, &action, nullptr);
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, sig);
  sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  raise(sig);
  _exit(128 + sig);
}

void on_termination_signal(int sig) {
  const int saved_errno = errno;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  if (first_signal == 0) {
    first_signal_time = now;
    escape_pending = 1;
    // Set last, so whoever sees a signal recorded also finds the escape pending.
    first_signal = sig;
  } else if (nanoseconds_between(first_signal_time, now) >= REPEAT_NANOSECONDS) {
    if (void (*restore)() = terminal_restore; restore != nullptr) restore();
    die_by(sig);
  }
  // The interrupted code may not have checked its own errno yet.
  errno = saved_errno;
}

}  // namespace

void install_termination_handlers() {
  struct sigaction action {};
  action.sa_handler = on_termination_signal;
  sigemptyset(&action.sa_mask);
  // Blocking all three keeps one handler run from interrupting another halfway through the shared
  // state.
  for (int sig : TERMINATION_SIGNALS) sigaddset(&action.sa_mask, sig);
  action.sa_flags = SA_RESTART;
  for (int sig : TERMINATION_SIGNALS) sigaction(sig, &action, nullptr);
}

int termination_signal() { return first_signal; }

// True once for the first signal; later ones do not set the flag again until a reset.
bool take_termination_escape() {
  if (escape_pending == 0) return false;
  escape_pending = 0;
  return true;
}

void set_emergency_terminal_restore(void (*restore)()) { terminal_restore = restore; }

// Does not call the terminal restore function.
void end_by_termination_signal() { die_by(first_signal != 0 ? first_signal : SIGTERM); }

void reset_termination_state() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  // Default actions come back first, so no handler can record into the cleared state.
  for (int sig : TERMINATION_SIGNALS) sigaction(sig, &action, nullptr);
  first_signal = 0;
  escape_pending = 0;
  terminal_restore = nullptr;
}

}  // namespace fvx::dos
