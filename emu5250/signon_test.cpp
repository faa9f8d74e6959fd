// The host's sign-on and command screens through the emulator, checked
// against the shipped sign-on description files the way the program reads
// and uses them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>

#include "emu5250/control_block.h"
#include "emu5250/emulator.h"
#include "hostsim/command_screen.h"
#include "hostsim/signon_screen.h"
#include "session/charset.h"
#include "session/control_block.h"
#include "session/session.h"
#include "testing/emulator_fixture.h"

namespace emu {
namespace {

using hostsim::SystemType;

// Drives the host's sign-on and command screens from the program's side, through the fvx calls,
// against an emulator started by the test. SignonFixture sets up one display session, reads the
// matching sign-on file and selects the session; the tests then type into the screen and read it
// back. On the other side the host calls into UserTable to check a password and gets a
// PlaceholderApplication when the start command is entered. Byte 3 of the screen ties the two
// together: 0xFF there marks a running host application.
constexpr std::uint8_t REQ_IDENTIFY = 0xE3;
constexpr std::uint8_t REQ_END_HOST_APP = 0xEE;
constexpr std::uint8_t REPLY_ERROR = 0xFB;

// Stands in for the host application: answers the identification and the
// end request, refuses everything else.
class PlaceholderApplication final : public hostsim::HostApplication {
 public:
  // The request code at byte 4 is read first because the same byte carries the reply. The two
  // known requests leave it untouched, so it comes back as an echo, and any other is overwritten
  // with REPLY_ERROR. The marker at byte 3 is set in every case, also for a refused request.
  hostsim::Answer on_enter(hostsim::Screen& screen, bool& ended) override {
    const std::uint8_t request = screen.buffer[4];
    screen.buffer[3] = 0xFF;
    screen.buffer[5] = 0xF0;
    screen.buffer[6] = 0xF0;
    screen.buffer[7] = 0xF0;
    if (request == REQ_END_HOST_APP) ended = true;
    if (request != REQ_IDENTIFY && request != REQ_END_HOST_APP) screen.buffer[4] = REPLY_ERROR;
    return hostsim::Answer::Written;
  }
};

// The user table of the tests, and what it was asked.
struct UserTable {
  // Guards asked, which check() extends while the test may be reading it.
  std::mutex mutex;
  std::vector<std::string> asked;
  // The host checks on its own thread.
  std::vector<std::string> asked_so_far() {
    std::lock_guard<std::mutex> lock(mutex);
    // Returns a copy made under the lock, so the caller can compare it while the host goes on
    // adding.
    return asked;
  }
  bool check(SystemType, const std::string& user, const std::string& password) {
    std::lock_guard<std::mutex> lock(mutex);
    // Recorded before the decision, so a refused attempt shows up as well, for example as
    // "ALICE/wrong". The comparison below respects case.
    asked.push_back(user + "/" + password);
    return (user == "ALICE" && password == "Secret7") || (user == "LONGNAME10" && password == "Pass_word1");
  }
};

const char* signon_file_of(SystemType system) {
  switch (system) {
    case SystemType::System36: return "signon.36";
    case SystemType::System38: return "signon.38";
    case SystemType::AS400: return "signon.400";
  }
  // Reached only by a value that is none of the enumerators. With no default in the switch, a
  // compiler can warn when a new system type is not handled.
  return "";
}

class SignonFixture {
 public:
  explicit SignonFixture(SystemType system)
      : system_(system),
        emu_(EmulatorSetup{{{SessionKind::Display, system}}, ""},
             [this](int number, SystemType s) {
               hostsim::HostSessionSetup setup;
               setup.system = s;
               setup.display_number = number;
               // The lambda captures the fixture itself, so the fixture must stay in place and
               // alive for as long as the host can ask.
               setup.check_signon = [this](SystemType t, const std::string& u, const std::string& p) {
                 return users_.check(t, u, p);
               };
               setup.start_application = [](SystemType) { return std::make_unique<PlaceholderApplication>(); };
               return make_host_session_connection(setup);
             }) {
    auto d = test::read_signon_file(test::data_file(signon_file_of(system)));
    // GoogleTest's fatal assertions cannot be used in a constructor, so a missing file is only
    // recorded here and the description stays empty.
    EXPECT_TRUE(d.has_value());
    if (d) description_ = *d;
    EXPECT_EQ(fvx::find_emulator(), 0);
    EXPECT_EQ(fvx::select_session(1), fvx::RC_OK);
  }

  bool signature_shown() const {
    return test::screen_ascii(description_.signature_position, description_.signature.size()) ==
           description_.signature;
  }
  std::string screen_ascii(int position, std::size_t n) const { return test::screen_ascii(position, n); }

  fvx::ResultCode sign_on(const std::string& user, const std::string& password) {
    return test::sign_on(description_, {user, password, "MAIN", "DEMOLIB", "START"});
  }
  fvx::ResultCode request(std::uint8_t code) { return test::send_request(code, "APP PW  "); }
  std::uint8_t screen_byte(int position) const {
    std::uint8_t b = 0;
    fvx::read_screen(position, 1, &b);
    return b;
  }

  SystemType system_;
  // Declared ahead of emu_ on purpose: members are destroyed in reverse order, so the table
  // outlives the emulator whose host calls into it.
  UserTable users_;
  test::TestEmulator emu_;
  test::SignonDescription description_;
};

// The loops below run over this list, so a new system type is tested only once it is added here;
// it also needs its file name in signon_file_of.
constexpr SystemType ALL_SYSTEMS[] = {SystemType::System36, SystemType::System38, SystemType::AS400};

TEST(SignonTest, SignonScreensAreLaidOutAsTheirSignonFilesDescribe) {
  for (SystemType system : ALL_SYSTEMS) {
    SCOPED_TRACE(signon_file_of(system));
    // Built anew in each pass, so every system starts with its own emulator and an empty user
    // table.
    SignonFixture f(system);
    EXPECT_TRUE(f.signature_shown());
    const hostsim::SignonLayout& layout = hostsim::signon_layout(system);
    EXPECT_EQ(f.description_.signoff_command, layout.signoff_command);
    std::set<int> described = {f.description_.user, f.description_.password};
    // On a System/38 only the user and the password are expected as input fields.
    if (system != SystemType::System38) {
      described.insert({f.description_.menu, f.description_.library, f.description_.procedure});
    }
    auto block = find_block(fvx::pc_memory(), 1);
    ASSERT_TRUE(block.has_value());
    std::set<int> shown;
    for (const auto& field : block->published_fields()) {
      shown.insert(field.start);
      EXPECT_GE(field.length, 10);  // every sign-on value has up to 10 characters
      // Compares two truth values, so it fails both for a visible password and for any other field
      // that is hidden.
      EXPECT_EQ(field.hidden, field.start == f.description_.password);
    }
    // Comparing whole sets catches a field too many as well as one missing, whatever order they
    // are published in.
    EXPECT_EQ(shown, described);
    EXPECT_EQ(fvx::cursor_position(), f.description_.user);
  }
}

TEST(SignonTest, SignonStartAndEndOfTheHostApplicationAndSignoff) {
  for (SystemType system : ALL_SYSTEMS) {
    SCOPED_TRACE(signon_file_of(system));
    SignonFixture f(system);
    ASSERT_EQ(f.sign_on("ALICE", "Secret7"), fvx::RC_OK);
    // The signature disappearing from its position is the sign that the sign-on screen has been
    // replaced.
    EXPECT_EQ(fvx::wait_text_changes(f.description_.signature_position, f.description_.signature.c_str()),
              fvx::RC_OK);
    EXPECT_EQ(f.users_.asked_so_far(), std::vector<std::string>{"ALICE/Secret7"});
    EXPECT_EQ(fvx::cursor_position(), hostsim::COMMAND_FIELD.start);

    ASSERT_EQ(fvx::type_and_enter(hostsim::start_command(system), 5), fvx::RC_OK);
    // The marker is already there after the start command, before any request has been sent.
    EXPECT_EQ(f.screen_byte(3), 0xFF);
    ASSERT_EQ(f.request(REQ_IDENTIFY), fvx::RC_OK);
    EXPECT_EQ(f.screen_byte(3), 0xFF);
    EXPECT_EQ(f.screen_byte(4), REQ_IDENTIFY);
    ASSERT_EQ(f.request(REQ_END_HOST_APP), fvx::RC_OK);
    // Ending the application brings the command screen back, without the marker and with the
    // cursor in the command field.
    EXPECT_NE(f.screen_byte(3), 0xFF);
    EXPECT_EQ(fvx::cursor_position(), hostsim::COMMAND_FIELD.start);

    ASSERT_EQ(fvx::type_and_enter(f.description_.signoff_command.c_str(), 5), fvx::RC_OK);
    EXPECT_TRUE(f.signature_shown());
    EXPECT_EQ(fvx::cursor_position(), f.description_.user);
  }
}

TEST(SignonTest, PasswordOfTheFieldsFullLengthNeedsNoFieldExit) {
  SignonFixture f(SystemType::AS400);
  // Both values have exactly ten characters and so fill their fields to the last cell.
  ASSERT_EQ(f.sign_on("LONGNAME10", "Pass_word1"), fvx::RC_OK);
  EXPECT_FALSE(f.signature_shown());
  EXPECT_EQ(f.users_.asked_so_far(), std::vector<std::string>{"LONGNAME10/Pass_word1"});
}

TEST(SignonTest, RefusedPasswordStaysOnTheSignonScreenWithAMessage) {
  for (SystemType system : ALL_SYSTEMS) {
    SCOPED_TRACE(signon_file_of(system));
    SignonFixture f(system);
    // RC_OK only says that the values were typed and entered; whether the host accepted them has
    // to be read from the screen.
    ASSERT_EQ(f.sign_on("ALICE", "wrong"), fvx::RC_OK);
    EXPECT_TRUE(f.signature_shown());
    // 23 * 80 = 1840 is the first cell of the last screen row, where the host puts its messages.
    EXPECT_NE(f.screen_ascii(23 * 80, 80).find("not correct"), std::string::npos);
    // The refused password is not left on the screen, and a retry works.
    EXPECT_EQ(f.screen_ascii(f.description_.password, 10), std::string(10, ' '));
    ASSERT_EQ(f.sign_on("ALICE", "Secret7"), fvx::RC_OK);
    EXPECT_FALSE(f.signature_shown());
  }
}

TEST(SignonTest, UnknownCommandLeavesAMessageAndNoMarker) {
  SignonFixture f(SystemType::System36);
  ASSERT_EQ(f.sign_on("ALICE", "Secret7"), fvx::RC_OK);
  // The other systems' start command is not known on a System/36.
  for (const char* command : {"RADOD HMPVUTOO7", "LIST FILES"}) {
    ASSERT_EQ(fvx::type_and_enter(command, 5), fvx::RC_OK);
    EXPECT_NE(f.screen_byte(3), 0xFF);
    // The message must quote the command just typed, so the one left by the first pass cannot
    // satisfy the second.
    EXPECT_NE(f.screen_ascii(23 * 80, 80).find(std::string("Command ") + command + " not found"), std::string::npos);
  }
}

}  // namespace
}  // namespace emu
