// The key poller's pauses: short while keys come or a host works, long only
// when the emulator has been idle, and short again at the next key.
#include "emu5250/key_poll_pacing.h"

#include <gtest/gtest.h>

namespace emu {
namespace {

using Clock = KeyPollPacing::Clock;
using std::chrono::milliseconds;

// Polls without a key until the pacing sleeps in its short steps.
void poll_until_sleeping(KeyPollPacing& pacing, Clock::time_point now, bool working = false) {
  for (std::uint32_t i = 0; i < YIELD_POLLS; ++i) pacing.after_poll(false, working, now);
}

TEST(KeyPollPacing, SpinsThenYieldsThenSleepsShortWhileNotIdleLong) {
  const Clock::time_point start{};
  KeyPollPacing pacing(start);
  // The first SPIN_POLLS polls without a key spin, the next ones yield.
  for (std::uint32_t i = 1; i < SPIN_POLLS; ++i) pacing.after_poll(false, false, start);
  EXPECT_EQ(pacing.after_poll(false, false, start), PollPause::None);
  EXPECT_EQ(pacing.after_poll(false, false, start), PollPause::Yield);
  poll_until_sleeping(pacing, start);
  EXPECT_EQ(pacing.after_poll(false, false, start + milliseconds(999)), PollPause::Sleep);
}

TEST(KeyPollPacing, IdleEmulatorSleepsLongUntilTheNextKey) {
  const Clock::time_point start{};
  KeyPollPacing pacing(start);
  poll_until_sleeping(pacing, start);
  const Clock::time_point idle = start + IDLE_AFTER;
  EXPECT_EQ(pacing.after_poll(false, false, idle), PollPause::IdleSleep);
  EXPECT_GT(IDLE_SLEEP_STEP, POLL_SLEEP_STEP);
  // A key ends the idle pause: the keys behind it are seen at once.
  EXPECT_EQ(pacing.after_poll(true, false, idle), PollPause::None);
  EXPECT_EQ(pacing.after_poll(false, false, idle), PollPause::None);
  poll_until_sleeping(pacing, idle);
  EXPECT_EQ(pacing.after_poll(false, false, idle + milliseconds(500)), PollPause::Sleep);
}

TEST(KeyPollPacing, HostAtWorkKeepsThePausesShort) {
  // A host that takes seconds over an Enter: the program's next key comes
  // as soon as the answer is there.
  const Clock::time_point start{};
  KeyPollPacing pacing(start);
  poll_until_sleeping(pacing, start, true);
  EXPECT_EQ(pacing.after_poll(false, true, start + milliseconds(5000)), PollPause::Sleep);
  EXPECT_EQ(pacing.after_poll(false, false, start + milliseconds(5500)), PollPause::Sleep);
  EXPECT_EQ(pacing.after_poll(false, false, start + milliseconds(6000)), PollPause::IdleSleep);
}

}  // namespace
}  // namespace emu
