// The key taker's pauses: it spins while keys come and for a while after
// the last one, sleeps only after that, and spins again from the next key.
#include "emu5250/key_poll_pacing.h"

#include <gtest/gtest.h>

namespace emu {
namespace {

// Polls without a key until the pacing has passed its spin.
void poll_until_sleeping(KeyPollPacing& pacing) {
  for (std::uint32_t i = 0; i < SPIN_POLLS; ++i) pacing.after_poll(false);
}

TEST(KeyPollPacing, SpinsForAWhileAfterTheLastKeyThenSleeps) {
  KeyPollPacing pacing;
  for (std::uint32_t i = 1; i < SPIN_POLLS; ++i) ASSERT_EQ(pacing.after_poll(false), PollPause::Spin) << i;
  EXPECT_EQ(pacing.after_poll(false), PollPause::Sleep);
  EXPECT_EQ(pacing.after_poll(false), PollPause::Sleep);
}

TEST(KeyPollPacing, AKeyEndsTheSleepAndTheSpinCountsAgainFromIt) {
  KeyPollPacing pacing;
  poll_until_sleeping(pacing);
  EXPECT_EQ(pacing.after_poll(false), PollPause::Sleep);
  EXPECT_EQ(pacing.after_poll(true), PollPause::Spin);
  for (std::uint32_t i = 1; i < SPIN_POLLS; ++i) ASSERT_EQ(pacing.after_poll(false), PollPause::Spin) << i;
  EXPECT_EQ(pacing.after_poll(false), PollPause::Sleep);
}

}  // namespace
}  // namespace emu
