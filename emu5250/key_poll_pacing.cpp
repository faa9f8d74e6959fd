// The key poller's pauses between two looks at the key slots.
#include "emu5250/key_poll_pacing.h"

#include <thread>

namespace emu {

PollPause KeyPollPacing::after_poll(bool key_taken, Clock::time_point now) {
  if (key_taken) {
    polls_without_key_ = 0;
    last_key_ = now;
    return PollPause::None;
  }
  if (polls_without_key_ < YIELD_POLLS) ++polls_without_key_;
  if (polls_without_key_ <= SPIN_POLLS) return PollPause::None;
  if (polls_without_key_ < YIELD_POLLS) return PollPause::Yield;
  return now - last_key_ < IDLE_AFTER ? PollPause::Sleep : PollPause::IdleSleep;
}

void pause_poller(PollPause pause) {
  switch (pause) {
    case PollPause::None: return;
    case PollPause::Yield: std::this_thread::yield(); return;
    case PollPause::Sleep: std::this_thread::sleep_for(POLL_SLEEP_STEP); return;
    case PollPause::IdleSleep: std::this_thread::sleep_for(IDLE_SLEEP_STEP); return;
  }
}

}  // namespace emu
