// The emulator over the real host: the demo host database's users and the
// host application, one database connection per session.
#include "emu5250/host_wiring.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "hostsim/command_screen.h"
#include "session/control_block.h"
#include "session/session.h"
#include "testing/emulator_fixture.h"

namespace emu {
namespace {

using hostsim::SystemType;

constexpr std::uint8_t REQ_IDENTIFY = 0xE3;
constexpr std::uint8_t REQ_END_HOST_APP = 0xEE;
constexpr std::uint8_t REPLY_ERROR = 0xFB;

std::uint8_t screen_byte(int position) {
  std::uint8_t b = 0;
  fvx::read_screen(position, 1, &b);
  return b;
}

TEST(HostWiringTest, DemoUsersSignOnAndStartTheHostApplicationOnEverySystem) {
  const std::string dir = test::private_directory("db");
  auto hosts = make_database_hosts(dir + "/host.db", {});
  ASSERT_TRUE(hosts.ok()) << hosts.error().message;
  EXPECT_TRUE(std::filesystem::exists(dir + "/host.db"));
  test::TestEmulator emu(EmulatorSetup{{{SessionKind::Display, SystemType::System36},
                                        {SessionKind::Display, SystemType::System38},
                                        {SessionKind::Display, SystemType::AS400}},
                                       ""},
                         hosts.value());
  ASSERT_EQ(fvx::find_emulator(), 0);
  const char* files[] = {"signon.36", "signon.38", "signon.400"};
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(files[n - 1]);
    auto description = test::read_signon_file(test::data_file(files[n - 1]));
    ASSERT_TRUE(description.has_value());
    ASSERT_EQ(fvx::select_session(n), fvx::RC_OK);
    ASSERT_EQ(test::sign_on(*description, {"fvxuser", "wrong"}), fvx::RC_OK);
    EXPECT_EQ(test::screen_ascii(description->signature_position, description->signature.size()),
              description->signature);
    ASSERT_EQ(test::sign_on(*description, {"FVXUSER", "FVXPASS", "MAIN", "SALESLIB"}), fvx::RC_OK);
    EXPECT_NE(test::screen_ascii(description->signature_position, description->signature.size()),
              description->signature);
    const char* start = n == 1 ? hostsim::START_COMMAND_SYSTEM_36 : hostsim::START_COMMAND_OTHERS;
    ASSERT_EQ(fvx::type_and_enter(start, 5), fvx::RC_OK);
    ASSERT_EQ(screen_byte(3), 0xFF);
    ASSERT_EQ(test::send_request(REQ_IDENTIFY, "FVX1PW01"), fvx::RC_OK);
    EXPECT_EQ(screen_byte(3), 0xFF);
    EXPECT_NE(screen_byte(4), REPLY_ERROR);
    ASSERT_EQ(test::send_request(REQ_END_HOST_APP, ""), fvx::RC_OK);
    EXPECT_NE(screen_byte(3), 0xFF);
    EXPECT_EQ(fvx::cursor_position(), hostsim::COMMAND_FIELD.start);
  }
  // A refused identification is an error reply of the application.
  ASSERT_EQ(fvx::type_and_enter(hostsim::START_COMMAND_OTHERS, 5), fvx::RC_OK);
  ASSERT_EQ(test::send_request(REQ_IDENTIFY, "FVX1NOPE"), fvx::RC_OK);
  EXPECT_EQ(screen_byte(4), REPLY_ERROR);
}

TEST(HostWiringTest, UnusableDatabaseIsReported) {
  const std::string dir = test::private_directory("bad");
  auto hosts = make_database_hosts(dir + "/missing/dir/host.db", {});
  EXPECT_FALSE(hosts.ok());
}

}  // namespace
}  // namespace emu
