// Time and the keyboard test, as every wait of the program sees them. Waits
// take both through these interfaces so that tests can run a 90-second
// time-out in no time and press keys by hand.
#pragma once

#include <cstdint>

namespace fvx::dos {

struct LocalTime {
  int year = 0;  // e.g. 2026
  int month = 0;  // 1-12
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // The time in whole seconds; it only moves forward.
  virtual std::uint32_t seconds() = 0;
  // The local date and time, for the run log and the title line.
  virtual LocalTime local_time() = 0;
  // Called by a poll loop between two polls; `polls` counts the polls of
  // this wait so far. The system clock spins briefly, then sleeps in steps
  // of 50 microseconds, and of 2 milliseconds once the wait has lasted about
  // 10 milliseconds.
  virtual void poll_pause(std::uint32_t polls) = 0;
  // A short fixed pause (the host link waits a moment before some
  // requests). The system clock sleeps; test clocks just move their time.
  virtual void delay_ms(std::uint32_t milliseconds);
};

// The keyboard as the waits test it: is a key waiting, and read it.
class KeyboardTest {
 public:
  virtual ~KeyboardTest() = default;
  virtual bool key_waiting() = 0;
  // The key's character code (27 for Escape); only after key_waiting().
  virtual int read_key() = 0;
};

Clock& system_clock();
// A keyboard on which no key is ever waiting.
KeyboardTest& no_keyboard();

// The clock and keyboard in force. Tests and the toolkit replace them; a
// null pointer puts the default back.
Clock& clock();
void set_clock(Clock* clock);
KeyboardTest& keyboard();
void set_keyboard(KeyboardTest* keyboard);

}  // namespace fvx::dos
