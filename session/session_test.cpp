// Session operations against the in-process emulator double: odd chains,
// screen bounds, keys, and every wait with its time-out on a fake clock;
// over a shared image file, the claim on a session and an emulator that
// leaves its image.
#include "session/session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "dos/clock.h"
#include "dos/pc_memory_image.h"
#include "session/control_block.h"
#include "session/scan_codes.h"
#include "testing/fake_emulator.h"
#include "testing/queued_keys.h"

namespace fvx {
namespace {

using test::BlockWrite;
using test::FakeEmulator;
using test::QueuedKeys;

class SessionTest : public testing::Test {
 protected:
  void TearDown() override {
    dos::set_keyboard(nullptr);
    dos::set_clock(nullptr);
    reset_session_state();
  }
};

TEST_F(SessionTest, ChainWithANonDisplaySessionLeavesItsEntryEmpty) {
  FakeEmulator emu({true, false, true});
  emu.install();
  ASSERT_EQ(find_emulator(), 0);
  EXPECT_EQ(display_session_count, 2);
  EXPECT_EQ(session_table.entries[0], emu.handle(0));
  EXPECT_EQ(session_table.entries[1], 0);
  EXPECT_EQ(session_table.entries[2], emu.handle(2));
  EXPECT_EQ(select_session(1), RC_OK);
  EXPECT_EQ(select_session(2), RC_BAD_SESSION);
  EXPECT_EQ(select_session(3), RC_OK);
  EXPECT_EQ(select_session(0), RC_BAD_SESSION);
  EXPECT_EQ(select_session(8), RC_BAD_SESSION);
}

TEST_F(SessionTest, OnlyNonDisplaySessionsMeansNoDisplaySession) {
  FakeEmulator emu({false, false});
  emu.install();
  ASSERT_EQ(find_emulator(), 0);
  EXPECT_EQ(display_session_count, 0);
}

TEST_F(SessionTest, SelfLinkedFirstBlockIsOneSession) {
  FakeEmulator emu({true});
  emu.install();
  ASSERT_EQ(find_emulator(), 0);
  EXPECT_EQ(display_session_count, 1);
}

TEST_F(SessionTest, BrokenChainsEndWithinSixSteps) {
  FakeEmulator emu({true, true});
  emu.install();
  // The second block links to itself: the walk never returns to the first.
  emu.memory().write16(emu.address(1, CB_NEXT_BLOCK), emu.handle(1));
  ASSERT_EQ(find_emulator(), 0);
  EXPECT_EQ(display_session_count, 7);  // the same block seen at every step, no hang
  // A link far outside the image reads as zeros: no display session there.
  emu.memory().write16(emu.address(0, CB_NEXT_BLOCK), 0xFFFF);
  ASSERT_EQ(find_emulator(), 0);
  EXPECT_EQ(display_session_count, 1);
}

TEST_F(SessionTest, NoVectorOrNoSignatureMeansNoEmulator) {
  FakeEmulator emu({true});
  emu.install();
  emu.memory().write16(emu.address(0, CB_SIGNATURE), 0x0100);  // points at zeros
  EXPECT_EQ(find_emulator(), -1);
  emu.memory().write16(dos::VECTOR_0D_SEGMENT_ADDRESS, 0);
  EXPECT_EQ(find_emulator(), -1);
}

TEST_F(SessionTest, ScreenBufferOutsideTheSegmentIsRefused) {
  FakeEmulator emu({true});
  emu.install();
  emu.memory().write16(emu.address(0, CB_SCREEN_BUFFER), 0xFF00);
  ASSERT_EQ(find_emulator(), 0);
  EXPECT_EQ(select_session(1), RC_BAD_SESSION);
}

TEST_F(SessionTest, ScreenCopiesStopAtTheScreenEnd) {
  FakeEmulator emu({true});
  emu.install();
  ASSERT_EQ(find_emulator(), 0);
  ASSERT_EQ(select_session(1), RC_OK);
  std::uint8_t buf[20] = {};
  EXPECT_EQ(read_screen(1910, 20, buf), 10u);
  EXPECT_EQ(write_screen(1915, 20, buf), 5u);
  EXPECT_EQ(read_screen(0, 20, buf), 20u);
}

TEST_F(SessionTest, KeyNeverTakenTimesOut) {
  FakeEmulator emu({true});
  emu.install();
  ASSERT_EQ(find_emulator(), 0);
  ASSERT_EQ(select_session(1), RC_OK);
  emu.take_keys = false;
  EXPECT_EQ(send_key(KEY_ENTER, true, 5), RC_KEY_TIMEOUT);
  EXPECT_GE(emu.now_us(), 1'000'000'000u + 4'000'000u);
}

TEST_F(SessionTest, KeyboardThatNeverUnlocksTimesOut) {
  FakeEmulator emu({true});
  emu.install();
  ASSERT_EQ(find_emulator(), 0);
  ASSERT_EQ(select_session(1), RC_OK);
  emu.locked = true;
  emu.poll_pause(0);
  // The waits for the unlock and for the host do not look at the keyboard:
  // Escape does not cut them short and stays for the next wait that does.
  QueuedKeys keyboard;
  dos::set_keyboard(&keyboard);
  keyboard.keys = {27};
  EXPECT_EQ(send_key(KEY_ENTER, true, 5), RC_INPUT_INHIBITED);
  EXPECT_FALSE(wait_host_answer(5));
  EXPECT_EQ(keyboard.keys, (std::vector<int>{27}));
}

TEST_F(SessionTest, HostThatNeverAnswersTimesOut) {
  FakeEmulator emu({true});
  emu.install();
  emu.on_enter = [](FakeEmulator&, int) { return false; };
  ASSERT_EQ(find_emulator(), 0);
  ASSERT_EQ(select_session(1), RC_OK);
  EXPECT_EQ(press_enter_and_wait(90), RC_NO_ANSWER);
  EXPECT_EQ(emu.keys[0], (std::vector<std::uint8_t>{KEY_ENTER}));
}

TEST_F(SessionTest, AnsweredEnterSucceeds) {
  FakeEmulator emu({true});
  emu.install();
  ASSERT_EQ(find_emulator(), 0);
  ASSERT_EQ(select_session(1), RC_OK);
  EXPECT_EQ(press_enter_and_wait(90), RC_OK);
  EXPECT_TRUE(host_answered());
}

TEST_F(SessionTest, ClockJumpCountsAsOneSecond) {
  FakeEmulator emu({true});
  emu.install();
  ASSERT_EQ(find_emulator(), 0);
  ASSERT_EQ(select_session(1), RC_OK);
  emu.take_keys = false;
  emu.tick_us = 0;  // time moves only by the jumps below
  int jumps = 0;
  emu.on_poll = [&](FakeEmulator& e) {
    if (e.polls() % 10 == 0) {
      e.advance_seconds(30);
      ++jumps;
    }
  };
  EXPECT_EQ(send_key(KEY_ENTER, false, 3), RC_KEY_TIMEOUT);
  EXPECT_EQ(jumps, 3);  // three jumps of 30 s, one second off each
}

TEST_F(SessionTest, WaitHostAnswerOfZeroWaitsNinetySecondsPerPhase) {
  FakeEmulator emu({true});
  emu.install();
  ASSERT_EQ(find_emulator(), 0);
  ASSERT_EQ(select_session(1), RC_OK);
  const auto start = emu.now_us();
  EXPECT_FALSE(wait_host_answer(0));
  EXPECT_NEAR(static_cast<double>(emu.now_us() - start) / 1e6, 90.0, 1.5);
}

// The reply and the unlock after it each get the whole time-out.
TEST_F(SessionTest, WaitHostAnswerCountsEachPhaseOnItsOwn) {
  const struct {
    const char* name;
    std::uint64_t reply_at, unlock_at;  // seconds into the wait; 0 = never
    bool answered;
    double ends_at;
  } cases[] = {
      {"reply at 60 s, keyboard never unlocked", 60, 0, false, 150},
      {"reply at 60 s, unlocked at 140 s", 60, 140, true, 140},
      {"reply at 89 s, unlocked at 178 s", 89, 178, true, 178},
  };
  for (const auto& c : cases) {
    FakeEmulator emu({true});
    emu.install();
    ASSERT_EQ(find_emulator(), 0);
    ASSERT_EQ(select_session(1), RC_OK);
    const auto start = emu.now_us();
    emu.on_poll = [&](FakeEmulator& e) {
      const std::uint64_t t = (e.now_us() - start) / 1'000'000;
      if (t < c.reply_at) return;
      const bool locked = c.unlock_at == 0 || t < c.unlock_at;
      e.memory().write8(e.address(0, CB_REPLY_FLAG), REPLY_ANSWERED);
      e.memory().write8(e.address(0, CB_KEYBOARD_STATE), locked ? KBD_INPUT_INHIBITED : 0);
    };
    EXPECT_EQ(wait_host_answer(0), c.answered) << c.name;
    EXPECT_NEAR(static_cast<double>(emu.now_us() - start) / 1e6, c.ends_at, 1.5) << c.name;
  }
}

TEST_F(SessionTest, InactiveSessionEndsTheWaitAtOnce) {
  FakeEmulator emu({true});
  emu.install();
  emu.session_active = false;
  emu.poll_pause(0);
  ASSERT_EQ(find_emulator(), 0);
  ASSERT_EQ(select_session(1), RC_OK);
  EXPECT_FALSE(wait_host_answer(90));
  EXPECT_LT(emu.polls(), 5u);
}

TEST_F(SessionTest, TypedKeysAreSwallowedAndEscapeCancels) {
  FakeEmulator emu({true});
  emu.install();
  ASSERT_EQ(find_emulator(), 0);
  ASSERT_EQ(select_session(1), RC_OK);
  QueuedKeys keyboard;
  dos::set_keyboard(&keyboard);
  emu.take_keys = false;
  keyboard.keys = {'x', 'y', 27};
  EXPECT_EQ(send_key(KEY_ENTER, false, 90), RC_CANCELLED);
  EXPECT_TRUE(keyboard.keys.empty());
  keyboard.keys = {'x'};
  EXPECT_EQ(send_key(KEY_ENTER, false, 2), RC_KEY_TIMEOUT);
}

// Before each key the program clears the reply flag and marks the key,
// and only then fills the key slot, which the emulator reads first: once it
// sees the key, the rest is in place.
TEST_F(SessionTest, AKeyIsWrittenAfterTheReplyFlagAndItsMark) {
  FakeEmulator emu({true});
  emu.install();
  ASSERT_EQ(find_emulator(), 0);
  ASSERT_EQ(select_session(1), RC_OK);
  emu.block_writes[0].clear();
  ASSERT_EQ(send_key(KEY_ENTER, true, 5), RC_OK);
  const std::vector<BlockWrite> writes = {
      {CB_REPLY_FLAG, 0x00}, {CB_KEY_PREAMBLE, 0xFF}, {CB_KEY_SLOT, KEY_ENTER}};
  EXPECT_EQ(emu.block_writes[0], writes);
  EXPECT_EQ(emu.keys[0], std::vector<std::uint8_t>{KEY_ENTER});
}

class TypeTextTest : public SessionTest {
 protected:
  void SetUp() override {
    emu.install();
    ASSERT_EQ(find_emulator(), 0);
    ASSERT_EQ(select_session(1), RC_OK);
    scan_code_table = {};
    scan_code_table['a'] = {0x1E, 0};
    scan_code_table['A'] = {0x1E, 1};
    scan_code_table['~'] = {0x29, 2};
    scan_code_table[' '] = {0x39, 0};
  }
  FakeEmulator emu{{true}};
};

TEST_F(TypeTextTest, ShiftKindsSendTheirKeys) {
  const struct {
    const char* text;
    std::vector<std::uint8_t> keys;
  } cases[] = {
      {"a", {0x1E}},
      {"A", {KEY_SHIFT_DOWN, 0x1E, KEY_SHIFT_UP}},
      {"~", {KEY_PREFIX, 0x29}},
      {"\xE9", {0x39}},  // no key for 128 and above: a blank
      {"", {}},
  };
  for (const auto& c : cases) {
    emu.keys[0].clear();
    EXPECT_EQ(type_text(c.text, 15), RC_OK);
    EXPECT_EQ(emu.keys[0], c.keys) << c.text;
  }
}

TEST_F(TypeTextTest, HeldShiftFramesTheText) {
  emu.keys[0].clear();
  ASSERT_EQ(send_key(KEY_SHIFT_DOWN, true, 15), RC_OK);
  emu.poll_pause(0);
  emu.keys[0].clear();
  EXPECT_EQ(type_text("a", 15), RC_OK);
  EXPECT_EQ(emu.keys[0], (std::vector<std::uint8_t>{KEY_SHIFT_UP, 0x1E, KEY_SHIFT_DOWN}));
}

TEST_F(TypeTextTest, MoveCursorWalksTheFieldsAndReportsAWrap) {
  emu.set_fields(0, {{100, 10}, {200, 10}, {300, 10}});
  emu.set_cursor(0, 100);
  last_cursor = 100;
  EXPECT_EQ(move_cursor_to(300), RC_OK);
  EXPECT_EQ(cursor_position(), 300);
  EXPECT_EQ(move_cursor_to(250), RC_FIELD_NOT_REACHED);
}

TEST_F(TypeTextTest, MoveCursorGivesUpAfter500PressesOrACursorThatStays) {
  std::vector<test::FakeField> many;  // more fields than presses: no wrap ends it
  for (int i = 0; i < 600; ++i) many.push_back({i * 3, 1});
  emu.set_fields(0, many);
  emu.set_cursor(0, 0);
  last_cursor = 0;
  emu.keys[0].clear();
  EXPECT_EQ(move_cursor_to(1), RC_FIELD_NOT_REACHED);
  EXPECT_EQ(emu.keys[0].size(), 501u);  // the first press, then 500 more

  emu.set_fields(0, {});  // field advance leaves the cursor where it is
  const auto start = emu.now_us();
  EXPECT_EQ(move_cursor_to(300), RC_KEY_TIMEOUT);
  EXPECT_NEAR(static_cast<double>(emu.now_us() - start) / 1e6, 15.0, 1.5);
}

// Escape pressed while the cursor has not yet moved after a field advance
// ends the move at once with 5000: no time-out, and no further key.
TEST_F(TypeTextTest, EscapeWhileTheCursorHasNotMovedCancelsTheMove) {
  QueuedKeys keyboard;
  dos::set_keyboard(&keyboard);
  emu.set_fields(0, {});  // field advance leaves the cursor where it is
  emu.set_cursor(0, 100);
  last_cursor = 100;
  emu.on_key = [&](FakeEmulator&, int, std::uint8_t key) {
    if (key == KEY_FIELD_ADVANCE) keyboard.keys.push_back(27);
    return false;
  };
  emu.block_writes[0].clear();
  const auto start = emu.now_us();
  EXPECT_EQ(move_cursor_to(300), RC_CANCELLED);
  EXPECT_LT(static_cast<double>(emu.now_us() - start) / 1e6, 1.0);
  EXPECT_TRUE(keyboard.keys.empty()) << "the Escape was read";
  const std::vector<BlockWrite> writes = {
      {CB_REPLY_FLAG, 0x00}, {CB_KEY_PREAMBLE, 0xFF}, {CB_KEY_SLOT, KEY_FIELD_ADVANCE}};
  EXPECT_EQ(emu.block_writes[0], writes);
}

TEST_F(TypeTextTest, WaitTextChangesSeesTheScreenGo) {
  emu.put_text(0, 0, "Sign On");
  EXPECT_EQ(wait_text_changes(0, "Sign On"), RC_STILL_SIGNON_SCREEN);
  emu.on_poll = [](FakeEmulator& e) {
    if (e.polls() > 50) e.put_text(0, 0, "Main   ");
  };
  EXPECT_EQ(wait_text_changes(0, "Sign On"), RC_OK);
}

// The fake emulator's blocks in an image file that the session layer maps
// the way the program does: `emulator` stands for the emulator's open of
// it (its lock), and nobody serves the keys in the file.
class SharedImageTest : public SessionTest {
 protected:
  FakeEmulator emu{{true, false, true}};
  std::string path = (std::filesystem::temp_directory_path() / ("fvx-session-" + std::to_string(getpid()))).string();
  std::optional<dos::PcMemoryImage> emulator;

  void SetUp() override {
    auto created = dos::PcMemoryImage::create(path);
    ASSERT_TRUE(created.ok()) << created.error().message;
    emulator.emplace(std::move(created.value()));
    std::copy(emu.image().begin(), emu.image().end(), emulator->memory().bytes().begin());
    setenv("FERROVEX_PCMEM", path.c_str(), 1);
    dos::set_clock(&emu);
    ASSERT_EQ(find_emulator(), 0);
  }
  void TearDown() override {
    SessionTest::TearDown();
    emulator.reset();
    unsetenv("FERROVEX_PCMEM");
    unlink(path.c_str());
  }
  // Another program's open of the image.
  dos::PcMemoryImage other_program() {
    auto opened = dos::PcMemoryImage::open_existing(path);
    EXPECT_TRUE(opened.ok());
    return std::move(opened.value());
  }
};

TEST_F(SharedImageTest, ASessionAnotherProgramWorksInIsNotAvailable) {
  dos::PcMemoryImage other = other_program();
  ASSERT_TRUE(other.lock_byte(emu.address(0, 0)));
  EXPECT_TRUE(session_in_use(1));
  EXPECT_EQ(select_session(1), RC_BAD_SESSION);
  EXPECT_FALSE(session_in_use(3));
  ASSERT_EQ(select_session(3), RC_OK);
  EXPECT_FALSE(other.lock_byte(emu.address(2, 0))) << "session 3 is this program's now";
  // The other program ends: session 1 is free, and taking it gives up 3.
  other = other_program();
  ASSERT_EQ(select_session(1), RC_OK);
  EXPECT_FALSE(session_in_use(1)) << "not in use by another";
  EXPECT_TRUE(other.byte_locked_by_other(emu.address(0, 0)));
  EXPECT_TRUE(other.lock_byte(emu.address(2, 0)));
  release_session();
  EXPECT_TRUE(other.lock_byte(emu.address(0, 0)));
}

// Every wait on a session whose emulator never reacts: while the emulator
// holds its image each waits out its time, once it has gone each ends at
// once with the same code.
struct DeadWait {
  const char* name;
  std::function<int()> wait;
  int result;
  std::uint32_t seconds;  // what the wait lasts while the emulator lives
};

TEST_F(SharedImageTest, WaitsEndAtOnceWhenTheEmulatorHasGone) {
  ASSERT_EQ(select_session(1), RC_OK);
  const DeadWait waits[] = {
      {"send_key", [] { return static_cast<int>(send_key(KEY_ENTER, false, 5)); }, RC_KEY_TIMEOUT, 5},
      {"send_key after the unlock", [] { return static_cast<int>(send_key(KEY_ENTER, true, 5)); },
       RC_INPUT_INHIBITED, 5},
      {"wait_host_answer", [] { return static_cast<int>(wait_host_answer(0)); }, 0, 90},
      {"wait_cursor_moved", [] { return static_cast<int>(wait_cursor_moved()); }, RC_KEY_TIMEOUT, 15},
      {"wait_text_changes", [] { return static_cast<int>(wait_text_changes(0, "")); }, RC_STILL_SIGNON_SCREEN, 90},
  };
  // The fake host answered a key long ago: the reply flag is set, the
  // keyboard locked, the key slot full.
  emulator->memory().write8(emu.address(0, CB_REPLY_FLAG), REPLY_ANSWERED);
  emulator->memory().write8(emu.address(0, CB_KEYBOARD_STATE), KBD_INPUT_INHIBITED);
  emulator->memory().write8(emu.address(0, CB_KEY_SLOT), KEY_ENTER);
  emulator->memory().write8(emu.address(0, CB_SESSION_ACTIVE), 1);
  for (bool alive : {true, false}) {
    if (!alive) {
      emulator.reset();  // the emulator's open is closed, as when it is killed
      // Past the pause between two looks at the emulator's lock.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      EXPECT_FALSE(emulator_resident());
      EXPECT_FALSE(session_active());
    }
    for (const DeadWait& w : waits) {
      const std::uint64_t before = emu.now_us();
      EXPECT_EQ(w.wait(), w.result) << w.name << (alive ? " alive" : " gone");
      const std::uint64_t waited = (emu.now_us() - before) / 1000000;
      if (alive) EXPECT_GE(waited + 1, w.seconds) << w.name;
      else EXPECT_LT(waited, 1u) << w.name << " waited " << waited << " s for an emulator that has gone";
    }
  }
}

}  // namespace
}  // namespace fvx
