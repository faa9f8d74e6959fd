// How long the key poller waits between two looks at the key slots. A
// short spin sees a program that sends keys one after another at once, then
// it yields, then it sleeps in steps of 100 microseconds. Once no key has
// come for a second (nobody types, or a host takes its time over an Enter),
// it sleeps in longer steps, so that an idle emulator costs almost nothing;
// only the first key after such a pause waits up to one long step.
#pragma once

#include <chrono>
#include <cstdint>

namespace emu {

enum class PollPause { None, Yield, Sleep, IdleSleep };

inline constexpr std::uint32_t SPIN_POLLS = 1000;
inline constexpr std::uint32_t YIELD_POLLS = 2000;
inline constexpr auto POLL_SLEEP_STEP = std::chrono::microseconds(100);
inline constexpr auto IDLE_AFTER = std::chrono::seconds(1);
inline constexpr auto IDLE_SLEEP_STEP = std::chrono::milliseconds(5);

class KeyPollPacing {
 public:
  using Clock = std::chrono::steady_clock;

  explicit KeyPollPacing(Clock::time_point now) : last_key_(now) {}

  // After one look at every key slot: whether a key was taken.
  PollPause after_poll(bool key_taken, Clock::time_point now);

 private:
  std::uint32_t polls_without_key_ = 0;
  Clock::time_point last_key_;
};

// Waits as the pause says.
void pause_poller(PollPause pause);

}  // namespace emu
