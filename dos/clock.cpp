// The real clock with its poll pacing, and the clock and keyboard in force
// that every wait asks (replaced by the toolkit and by tests).
#include "dos/clock.h"

#include <time.h>

#include <chrono>
#include <thread>

namespace fvx::dos {

namespace {

// Polls answered by spinning before the loop starts sleeping: some 50
// microseconds of pause hints (about 40 ns each), enough to see a host that
// answers a block request at once without paying for a wake-up, which
// costs this kind of machine 10-20 microseconds of processor time. Then a
// few yields, then sleeps of 50 microseconds; beside an emulator with a
// wake-up word the sleeps end when it changes anything, so they can be long.
constexpr std::uint32_t SPIN_POLLS = 1000;
constexpr std::uint32_t YIELD_POLLS = SPIN_POLLS + 20;
constexpr auto SHORT_SLEEP = std::chrono::microseconds(50);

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
    if (polls < SPIN_POLLS) {
      cpu_relax();
      return;
    }
    if (polls < YIELD_POLLS) {
      std::this_thread::yield();
      return;
    }
    std::this_thread::sleep_for(SHORT_SLEEP);
  }

  void poll_wait(std::uint32_t polls, const PollWake& wake) override {
    if (wake.memory == nullptr || polls < SPIN_POLLS) return poll_pause(polls);
    wake.memory->wait_while(wake.address, wake.seen, std::chrono::microseconds(POLL_WAKE_TIMEOUT_US));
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

void Clock::poll_wait(std::uint32_t polls, const PollWake&) { poll_pause(polls); }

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
