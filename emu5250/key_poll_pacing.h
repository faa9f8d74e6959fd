// How a session's key taker waits between two looks at its key slot. Right
// after a key or an answer the next key usually follows within microseconds
// (the program types on, or sends its next request), so it spins with the
// processor's pause hint for a while; then it sleeps on the key slot's word
// until a program that writes a key wakes it (the key ring of the control
// block) or a long step passes, so that an idle session costs nothing and a
// key is still taken at once.
#pragma once

#include <chrono>
#include <cstdint>

namespace emu {

enum class PollPause { Spin, Sleep };

// About 300 microseconds of looks with pause hints: longer than a program
// takes from an answer to its next key even when it had to be woken for
// the answer (a futex wake-up takes 30-200 microseconds on this kind of
// machine). Shorter, a program that slept once would find the key taker
// asleep at its next key too, and both would go on paying for wake-ups.
inline constexpr std::uint32_t SPIN_POLLS = 7500;
// A sleep that no ring ends (a key written by a program that does not ring)
// lasts at most this long.
inline constexpr auto KEY_SLEEP_STEP = std::chrono::milliseconds(50);

class KeyPollPacing {
 public:
  // After one look at the key slot: whether a key (or an answer, after
  // which a key is expected) has just been handled.
  PollPause after_poll(bool active);

 private:
  std::uint32_t polls_without_key_ = 0;
};

}  // namespace emu
