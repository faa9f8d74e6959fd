// Sign-on and sign-off against the fake sign-on host: fields typed, field
// exit, System/38, each failure, first available session.
#include "host/signon.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "dos/clock.h"
#include "host/host_messages.h"
#include "host/signon_config.h"
#include "session/control_block.h"
#include "session/session.h"
#include "testing/fake_signon_host.h"
#include "testing/queued_keys.h"
#include "testing/temp_dir.h"

namespace fvx {
namespace {

using test::FakeEmulator;
using test::FakeSignonHost;
using test::SignonLayout;

// The layout of the fake host's screens, as "signon.dat" describes it.
const char* const SIGNON_DAT =
    "SYSTEM 36\n\"Sign On\"\n\"SIGNOFF\"\n02\n36\n06\n53\n07\n53\n08\n53\n09\n53\n10\n53\n"
    "SYSTEM 38\n\"Sign On\"\n\"SIGNOFF\"\n02\n36\n06\n53\n07\n53\n"
    "AS/400\n\"Sign On\"\n\"SIGNOFF\"\n02\n36\n06\n53\n07\n53\n08\n53\n09\n53\n10\n53\n";

LogonParams params_for(std::uint16_t system_type, std::uint16_t session, const char* user, const char* password) {
  LogonParams p{};
  p.system_type.set(system_type);
  p.session.set(session);
  std::strcpy(p.user_id, user);
  std::strcpy(p.password, password);
  return p;
}

long count_of(const std::vector<std::uint8_t>& keys, std::uint8_t key) {
  return std::count(keys.begin(), keys.end(), key);
}

class SignonTest : public testing::Test {
 protected:
  void SetUp() override {
    std::ofstream("signon.dat", std::ios::binary) << SIGNON_DAT;
    set_host_message_box([this](const std::string& text) { shown.push_back(text); });
    test::install_test_scan_codes();
  }
  void TearDown() override {
    set_host_message_box(nullptr);
    reset_session_state();
  }
  void start(FakeEmulator& emu) {
    emu.install();
    ASSERT_EQ(find_emulator(), 0);
  }

  test::ScopedWorkingDirectory dir_{"fvx-signon"};
  std::vector<std::string> shown;
};

TEST_F(SignonTest, TypesEachGivenFieldAndSeesTheSignonScreenGo) {
  FakeEmulator emu;
  FakeSignonHost host(emu, 0);
  host.users = {{"QUSER", "secret"}};
  start(emu);
  LogonParams p = params_for(AS_400, 1, "QUSER", "secret");
  std::strcpy(p.user_menu, "MAIN");
  std::strcpy(p.library, "QGPL");
  ASSERT_EQ(host_log_on(p), RC_OK);
  EXPECT_EQ(host.mode, FakeSignonHost::Mode::Command);
  ASSERT_EQ(host.sign_ons.size(), 1u);
  auto typed = host.sign_ons[0];
  EXPECT_EQ(typed["user"], "QUSER");  // capitals typed with shift
  EXPECT_EQ(typed["password"], "secret");
  EXPECT_EQ(typed["menu"], "MAIN");
  EXPECT_EQ(typed["library"], "QGPL");
  EXPECT_EQ(typed["procedure"], "");
  // Every value ended before its field's end: one field exit each.
  EXPECT_EQ(count_of(emu.keys[0], KEY_FIELD_EXIT), 4);
  EXPECT_EQ(count_of(emu.keys[0], KEY_ENTER), 1);
}

TEST_F(SignonTest, System38TypesOnlyUserAndPassword) {
  FakeEmulator emu;
  FakeSignonHost host(emu, 0);
  host.users = {{"QUSER", "pw"}};
  start(emu);
  LogonParams p = params_for(SYSTEM_38, 1, "QUSER", "pw");
  std::strcpy(p.user_menu, "MAIN");
  std::strcpy(p.procedure, "START");
  ASSERT_EQ(host_log_on(p), RC_OK);
  EXPECT_EQ(host.sign_ons[0]["menu"], "");
  EXPECT_EQ(host.sign_ons[0]["procedure"], "");
}

TEST_F(SignonTest, AValueThatFillsItsFieldNeedsNoFieldExit) {
  FakeEmulator emu;
  FakeSignonHost host(emu, 0);
  host.users = {{"QUSER", "abcdefghij"}};
  start(emu);
  LogonParams p = params_for(SYSTEM_38, 1, "QUSER", "abcdefghij");
  ASSERT_EQ(host_log_on(p), RC_OK);
  EXPECT_EQ(count_of(emu.keys[0], KEY_FIELD_EXIT), 1);  // after the user ID only
  EXPECT_EQ(host.sign_ons[0]["password"], "abcdefghij");
}

TEST_F(SignonTest, AFullTextFieldWithoutItsZeroIsTypedAsTenCharacters) {
  FakeEmulator emu;
  FakeSignonHost host(emu, 0);
  host.users = {{"QUSER", "abcdefghij"}};
  start(emu);
  LogonParams p = params_for(SYSTEM_38, 1, "QUSER", "");
  std::memcpy(p.password, "abcdefghijk", 11);  // no terminating zero
  std::memcpy(p.user_menu, "XYZ", 4);
  ASSERT_EQ(host_log_on(p), RC_OK);
  EXPECT_EQ(host.sign_ons[0]["password"], "abcdefghij");
}

TEST_F(SignonTest, FailuresOfOneSession) {
  struct Case {
    const char* why;
    std::uint16_t session;
    bool signon_screen;
    bool menu_field;
    ResultCode code;
  } cases[] = {
      {"refused by the host", 1, true, true, RC_STILL_SIGNON_SCREEN},
      {"no sign-on screen", 1, false, true, RC_NOT_SIGNON_SCREEN},
      {"menu field missing", 1, true, false, RC_MENU_FIELD},
      {"session out of range", 9, true, true, RC_BAD_SESSION},
  };
  for (const auto& c : cases) {
    FakeEmulator emu;
    SignonLayout layout;
    if (!c.menu_field) layout.user_menu = -1;
    FakeSignonHost host(emu, 0, layout);
    if (!c.signon_screen) host.show_command();
    start(emu);
    LogonParams p = params_for(AS_400, c.session, "QUSER", "wrong");
    std::strcpy(p.user_menu, "MAIN");
    EXPECT_EQ(host_log_on(p), c.code) << c.why;
    if (!c.signon_screen) {
      EXPECT_TRUE(emu.keys[0].empty()) << c.why;
    }
  }
}

TEST_F(SignonTest, FirstAvailableSessionSkipsNonDisplaySessionsAndFailures) {
  FakeEmulator emu({true, false, true});
  FakeSignonHost first(emu, 0);
  FakeSignonHost third(emu, 2);
  third.users = {{"QUSER", "pw"}};  // the first session's host does not know the user
  start(emu);
  LogonParams p = params_for(AS_400, 0, "QUSER", "pw");
  ASSERT_EQ(host_log_on(p), RC_OK);
  EXPECT_EQ(p.session.get(), 3);
  EXPECT_EQ(first.sign_ons.size(), 1u);
  EXPECT_TRUE(emu.keys[1].empty());
  EXPECT_EQ(third.mode, FakeSignonHost::Mode::Command);

  // Every session refusing: the last failure, the last session tried.
  third.show_signon();
  third.users.clear();
  p.session.set(0);
  EXPECT_EQ(host_log_on(p), RC_STILL_SIGNON_SCREEN);
  EXPECT_EQ(p.session.get(), 3);
}

TEST_F(SignonTest, NoDisplaySessionToTry) {
  FakeEmulator emu({false});
  start(emu);
  LogonParams p = params_for(AS_400, 0, "QUSER", "pw");
  EXPECT_EQ(host_log_on(p), RC_NO_SESSION);
}

// What holds for every session ends the first available sign-on on the
// first session: the same "signon.dat" (its message shown once) and the
// user's Escape. The next session is never touched.
TEST_F(SignonTest, FailuresThatHoldForEverySessionStopAtTheFirst) {
  const struct {
    const char* why;
    bool signon_dat;
    std::vector<int> keys;
    ResultCode code;
    std::size_t messages;
  } cases[] = {
      {"signon.dat missing", false, {}, RC_SIGNON_CONFIG, 1},
      {"Escape while the first session is typed", true, {27}, RC_CANCELLED, 0},
  };
  for (const auto& c : cases) {
    std::ofstream("signon.dat", std::ios::binary) << SIGNON_DAT;
    if (!c.signon_dat) std::filesystem::remove("signon.dat");
    shown.clear();
    test::QueuedKeys keyboard;
    keyboard.keys = c.keys;
    dos::set_keyboard(&keyboard);
    FakeEmulator emu({true, true});
    FakeSignonHost first(emu, 0);
    FakeSignonHost second(emu, 1);
    first.users = second.users = {{"QUSER", "pw"}};
    start(emu);
    LogonParams p = params_for(AS_400, 0, "QUSER", "pw");
    EXPECT_EQ(host_log_on(p), c.code) << c.why;
    dos::set_keyboard(nullptr);
    EXPECT_EQ(p.session.get(), 1) << c.why;
    EXPECT_EQ(shown.size(), c.messages) << c.why;
    EXPECT_TRUE(first.sign_ons.empty()) << c.why;
    EXPECT_TRUE(emu.keys[1].empty()) << c.why;
    EXPECT_EQ(second.mode, FakeSignonHost::Mode::SignOn) << c.why;
  }
}

TEST_F(SignonTest, SignOff) {
  FakeEmulator emu;
  FakeSignonHost host(emu, 0);
  host.users = {{"QUSER", "pw"}};
  start(emu);
  LogonParams p = params_for(AS_400, 1, "QUSER", "pw");
  // On the sign-on screen (also right after a refused sign-on): nothing typed.
  ASSERT_EQ(select_session(1), RC_OK);
  EXPECT_EQ(host_log_off(p), RC_NOT_SIGNED_ON);
  EXPECT_TRUE(emu.keys[0].empty());

  ASSERT_EQ(host_log_on(p), RC_OK);
  EXPECT_EQ(host_log_off(p), RC_OK);
  EXPECT_EQ(host.mode, FakeSignonHost::Mode::SignOn);
  EXPECT_EQ(host.commands.back(), "SIGNOFF");

  // A sign-off command the host does not know leaves the session signed on.
  ASSERT_EQ(host_log_on(p), RC_OK);
  std::ofstream("signon.dat", std::ios::binary) << "AS/400\n\"Sign On\"\n\"BYE\"\n02\n36\n06\n53\n07\n53\n08\n53\n09\n53\n10\n53\n";
  EXPECT_EQ(host_log_off(p), RC_SIGNOFF_FAILED);
}

}  // namespace
}  // namespace fvx
