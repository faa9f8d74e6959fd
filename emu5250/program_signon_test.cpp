// The program's own sign-on, host application start and stop and sign-off
// against this emulator and the demo host, for every system type, with the
// shipped sign-on description copied to "signon.dat" as the program does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "emu5250/host_wiring.h"
#include "host/host_app.h"
#include "host/signon.h"
#include "session/session.h"
#include "testing/emulator_fixture.h"

namespace emu {
namespace {

namespace fs = std::filesystem;
using hostsim::SystemType;

// The test's working directory for the length of one test.
class InDirectory {
 public:
  explicit InDirectory(const std::string& dir) : before_(fs::current_path()) { fs::current_path(dir); }
  ~InDirectory() { fs::current_path(before_); }

 private:
  fs::path before_;
};

fvx::LogonParams logon(std::uint16_t system_type, const char* user, const char* password) {
  fvx::LogonParams p{};
  p.system_type.set(system_type);
  p.session.set(0);
  std::strcpy(p.user_id, user);
  std::strcpy(p.password, password);
  std::strcpy(p.user_menu, "MAIN");
  std::strcpy(p.library, "SALESLIB");
  std::strcpy(p.app_user_id, "FVX1");
  std::strcpy(p.app_password, "PW01");
  return p;
}

TEST(ProgramSignonTest, ProgramSignsOnStartsAndEndsTheApplicationAndSignsOff) {
  struct Case {
    SystemType system;
    const char* signon_file;
  } cases[] = {{SystemType::System36, "signon.36"}, {SystemType::System38, "signon.38"},
               {SystemType::AS400, "signon.400"}};
  const std::string dir = test::private_directory("work");
  auto hosts = make_database_hosts(dir + "/host.db", {});
  ASSERT_TRUE(hosts.ok()) << hosts.error().message;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.signon_file);
    fs::copy_file(test::data_file(c.signon_file), dir + "/signon.dat", fs::copy_options::overwrite_existing);
    InDirectory in(dir);
    // Session 2 is a printer: the first available display session is 1.
    test::TestEmulator emu(EmulatorSetup{{{SessionKind::Printer, c.system}, {SessionKind::Display, c.system}}, ""},
                           hosts.value());
    ASSERT_EQ(fvx::find_emulator(), 0);
    const auto type = static_cast<std::uint16_t>(c.system);

    // (A refused sign-on is seen by the program only after its 90-second
    // wait for the sign-on screen to go; the emulator tests cover it.)
    fvx::LogonParams params = logon(type, "FVXUSER", "FVXPASS");
    ASSERT_EQ(fvx::host_log_on(params), fvx::RC_OK);
    EXPECT_EQ(params.session.get(), 2);
    ASSERT_EQ(fvx::host_start_app(params), fvx::RC_OK);
    EXPECT_EQ(fvx::host_end_app(), fvx::RC_OK);
    EXPECT_EQ(fvx::host_log_off(params), fvx::RC_OK);
    EXPECT_EQ(fvx::host_log_off(params), fvx::RC_NOT_SIGNED_ON);
  }
}

}  // namespace
}  // namespace emu
