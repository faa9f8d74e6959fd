// Time and the keyboard test, as every wait of the program sees them. Waits
// take both through these interfaces so that tests can run a 90-second
// time-out in no time and press keys by hand.
#pragma once

#include <cstdint>

#include "dos/pc_memory.h"

namespace fvx::dos {

// What a poll loop may sleep on instead of a fixed step: a wake-up word of
// the image, with the value it held before the loop's last look at what it
// waits for (so that a change in between ends the sleep at once).
struct PollWake {
  const PcMemory* memory = nullptr;
  std::uint32_t address = 0;
  std::uint32_t seen = 0;
};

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
  // this wait so far. The system clock spins for some 50 microseconds
  // (with the processor's pause hint), yields a little, then sleeps in
  // steps of 50 microseconds.
  virtual void poll_pause(std::uint32_t polls) = 0;
  // poll_pause beside an emulator that offers a wake-up word: after the spin
  // the system clock sleeps on the word instead, until the emulator
  // changes anything or POLL_WAKE_TIMEOUT passes (so that the loop still
  // counts its seconds and looks at the keyboard). Other clocks pace as
  // without it.
  virtual void poll_wait(std::uint32_t polls, const PollWake& wake);
  // A short fixed pause (the host link waits a moment before some
  // requests). The system clock sleeps; test clocks just move their time.
  virtual void delay_ms(std::uint32_t milliseconds);
};

// The longest sleep on a wake-up word before a poll loop looks again.
inline constexpr std::uint32_t POLL_WAKE_TIMEOUT_US = 50'000;

// Whether a poll loop reads the clock after poll number `polls`: while it
// spins only every few polls, since reading the clock costs as much as a
// look at the status bytes.
constexpr bool clock_due(std::uint32_t polls) { return polls >= 1024 || polls % 8 == 0; }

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
