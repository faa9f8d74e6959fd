// The key poller's pauses: short while keys come, long only once none has
// come for a while, and short again from the next key on.
#include "emu5250/key_poll_pacing.h"

#include <gtest/gtest.h>

namespace emu {
namespace {

using Clock = KeyPollPacing::Clock;
using std::chrono::milliseconds;

// Polls without a key until the pacing has passed its spin and yield phases.
void poll_until_sleeping(KeyPollPacing& pacing, Clock::time_point now) {
  for (std::uint32_t i = 0; i < YIELD_POLLS; ++i) pacing.after_poll(false, now);
}

TEST(KeyPollPacing, SpinsThenYieldsThenSleepsShortWhileNotIdleLong) {
  const Clock::time_point start{};
  KeyPollPacing pacing(start);
  // The first SPIN_POLLS polls without a key spin, the next ones yield.
  for (std::uint32_t i = 1; i < SPIN_POLLS; ++i) pacing.after_poll(false, start);
  EXPECT_EQ(pacing.after_poll(false, start), PollPause::None);
  EXPECT_EQ(pacing.after_poll(false, start), PollPause::Yield);
  poll_until_sleeping(pacing, start);
  EXPECT_EQ(pacing.after_poll(false, start + milliseconds(999)), PollPause::Sleep);
}

TEST(KeyPollPacing, IdleEmulatorSleepsLongUntilTheNextKey) {
  const Clock::time_point start{};
  KeyPollPacing pacing(start);
  poll_until_sleeping(pacing, start);
  const Clock::time_point idle = start + IDLE_AFTER;
  EXPECT_EQ(pacing.after_poll(false, idle), PollPause::IdleSleep);
  EXPECT_GT(IDLE_SLEEP_STEP, POLL_SLEEP_STEP);
  // A key ends the idle pause: the keys behind it are seen at once, and the
  // idle second counts again from that key.
  EXPECT_EQ(pacing.after_poll(true, idle), PollPause::None);
  EXPECT_EQ(pacing.after_poll(false, idle), PollPause::None);
  poll_until_sleeping(pacing, idle);
  EXPECT_EQ(pacing.after_poll(false, idle + milliseconds(500)), PollPause::Sleep);
  EXPECT_EQ(pacing.after_poll(false, idle + IDLE_AFTER), PollPause::IdleSleep);
}

}  // namespace
}  // namespace emu
