// Start and end of the host application against the fake sign-on host.
#include "host/host_app.h"

#include <gtest/gtest.h>

#include <cstring>

#include "host/request_codes.h"
#include "host/signon_config.h"
#include "session/session.h"
#include "testing/fake_signon_host.h"
#include "testing/scripted_host.h"

namespace fvx {
namespace {

using test::FakeEmulator;
using test::FakeSignonHost;
using test::HostReply;
using test::ScriptedHost;

class HostAppTest : public testing::Test {
 protected:
  void SetUp() override { test::install_test_scan_codes(); }
  void TearDown() override { reset_session_state(); }

  // A session signed on and showing the command entry screen.
  void start(std::uint16_t system_type) {
    test::SignonLayout layout;
    layout.start_command = host_app_start_command(system_type);
    signon = std::make_unique<FakeSignonHost>(emu, 0, layout, &app);
    signon->show_command();
    emu.install();
    ASSERT_EQ(find_emulator(), 0);
    params.system_type.set(system_type);
    params.session.set(1);
    std::strcpy(params.app_user_id, "AB");
    std::strcpy(params.app_password, "C");
  }

  FakeEmulator emu;
  ScriptedHost app{emu, 0, false};
  std::unique_ptr<FakeSignonHost> signon;
  LogonParams params{};
};

TEST_F(HostAppTest, StartCommandsOfTheSystemTypes) {
  EXPECT_STREQ(host_app_start_command(SYSTEM_36), "RADOD INVREPJA");
  EXPECT_STREQ(host_app_start_command(SYSTEM_38), "RADOD HMPVUTOO7");
  EXPECT_STREQ(host_app_start_command(AS_400), "RADOD HMPVUTOO7");
}

TEST_F(HostAppTest, StartIdentifiesWithPaddedValuesAndEndsTheExchange) {
  for (std::uint16_t type : {SYSTEM_36, AS_400}) {
    start(type);
    app.requests.clear();
    ASSERT_EQ(host_start_app(params), RC_OK) << type;
    EXPECT_EQ(signon->commands.back(), host_app_start_command(type));
    ASSERT_EQ(app.request_codes(), (std::vector<std::uint8_t>{REQ_IDENTIFY, REQ_END_TRANSFER}));
    EXPECT_EQ(app.requests[0].text(), "AB  C   ");
    EXPECT_STREQ(params.app_user_id, "AB  ");
    EXPECT_STREQ(params.app_password, "C   ");
    ASSERT_EQ(host_end_app(), RC_OK);
    EXPECT_EQ(signon->mode, FakeSignonHost::Mode::Command);
  }
}

TEST_F(HostAppTest, StartFailures) {
  struct Case {
    const char* why;
    bool known_command;
    HostReply identify_reply;
    ResultCode code;
  } cases[] = {
      {"command unknown to the host", false, {}, RC_HOST_APP_NOT_STARTED},
      {"identification refused", true, test::error_reply(1), 4001},
      {"no marker on the identification reply", true, [] {
         HostReply r;
         r.marker = 0;
         return r;
       }(), RC_NO_REPLY_MARKER},
  };
  for (const auto& c : cases) {
    start(AS_400);
    if (!c.known_command) signon->layout.start_command = "OTHER";
    app.queued = {c.identify_reply};
    EXPECT_EQ(host_start_app(params), c.code) << c.why;
  }
}

}  // namespace
}  // namespace fvx
