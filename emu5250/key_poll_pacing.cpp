// The key taker's pauses between two looks at its key slot.
#include "emu5250/key_poll_pacing.h"

namespace emu {

PollPause KeyPollPacing::after_poll(bool active) {
  if (active) {
    polls_without_key_ = 0;
    return PollPause::Spin;
  }
  if (polls_without_key_ < SPIN_POLLS) ++polls_without_key_;
  return polls_without_key_ < SPIN_POLLS ? PollPause::Spin : PollPause::Sleep;
}

}  // namespace emu
