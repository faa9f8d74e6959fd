// The real clock with its poll pacing, and the clock and keyboard in force
// that every wait asks (replaced by the toolkit and by tests).
#include "dos/clock.h"

#include <time.h>

#include <chrono>
#include <thread>

namespace fvx::dos {

namespace {

// Polls answered by spinning before the loop starts sleeping: enough to see
// an emulator that reacts at once without paying for a system call. Then
// short sleeps, so that a host answering within milliseconds is seen within
// a step; a wait that has lasted some 10 ms sleeps 2 milliseconds at a
// time, since every wake-up costs the processor 10-20 microseconds and short
// steps would keep several percent of a core busy through a long host stall.
constexpr std::uint32_t SPIN_POLLS = 200;
constexpr std::uint32_t YIELD_POLLS = 400;
constexpr std::uint32_t SHORT_SLEEP_POLLS = YIELD_POLLS + 100;
constexpr auto SHORT_SLEEP = std::chrono::microseconds(50);
constexpr auto LONG_SLEEP = std::chrono::milliseconds(2);

class SystemClock final : public Clock {
 public:
  std::uint32_t seconds() override {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::uint32_t>(ts.tv_sec);
  }

  LocalTime local_time() override {
    time_t now = time(nullptr);
    tm parts{};
    localtime_r(&now, &parts);
    return LocalTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                     parts.tm_hour,        parts.tm_min,     parts.tm_sec};
  }

  void poll_pause(std::uint32_t polls) override {
    if (polls < SPIN_POLLS) return;
    if (polls < YIELD_POLLS) {
      std::this_thread::yield();
      return;
    }
    if (polls < SHORT_SLEEP_POLLS) {
      std::this_thread::sleep_for(SHORT_SLEEP);
      return;
    }
    std::this_thread::sleep_for(LONG_SLEEP);
  }
};

class NoKeyboard final : public KeyboardTest {
 public:
  bool key_waiting() override { return false; }
  int read_key() override { return 0; }
};

Clock* current_clock = nullptr;
KeyboardTest* current_keyboard = nullptr;

}  // namespace

void Clock::delay_ms(std::uint32_t milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

Clock& system_clock() {
  static SystemClock clock;
  return clock;
}

KeyboardTest& no_keyboard() {
  static NoKeyboard keyboard;
  return keyboard;
}

Clock& clock() { return current_clock != nullptr ? *current_clock : system_clock(); }
void set_clock(Clock* clock) { current_clock = clock; }
KeyboardTest& keyboard() { return current_keyboard != nullptr ? *current_keyboard : no_keyboard(); }
void set_keyboard(KeyboardTest* keyboard) { current_keyboard = keyboard; }

}  // namespace fvx::dos
