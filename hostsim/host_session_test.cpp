// The host session's screens and states with a test user table and a
// test application.
#include "hostsim/host_session.h"

#include <gtest/gtest.h>

#include "hostsim/command_screen.h"
#include "hostsim/screen_text.h"
#include "hostsim/signon_screen.h"

namespace hostsim {
namespace {

// Drives a HostSession from sign-on through command entry to a running application and back,
// typing into the screen as a station would. Fixture builds a session whose sign-on check and
// application starter are lambdas that record their calls, and it connects at once, so each test
// begins on the sign-on screen. The same Screen object passes back and forth: a helper writes text
// into a field's position, on_enter replaces the content, and the test reads the result.
// EchoApplication stands for the host application and counts requests in a counter it does not
// own. Tests that depend on the system type loop over this array.
constexpr SystemType ALL_SYSTEMS[] = {SystemType::System36, SystemType::System38, SystemType::AS400};

// Answers every request with its own code and counts the requests; ends on 0xEE.
class EchoApplication final : public HostApplication {
 public:
  // The counter lives outside because the session destroys the application when it ends, and the
  // tests read the count after that.
  explicit EchoApplication(int* requests) : requests_(requests) {}
  Answer on_enter(Screen& screen, bool& ended) override {
    ++*requests_;
    ended = screen.buffer[4] == 0xEE;
    // The marker is written for the ending request too, so a screen without it afterwards shows
    // that the session put its own screen in place.
    screen.buffer[3] = 0xFF;
    return Answer::Written;
  }

 private:
  int* requests_;
};

// The lambdas capture this, so a Fixture must stay where it was built. Default member initialisers
// run before the constructor body, so the members the lambdas use are ready when the session
// connects.
struct Fixture {
  explicit Fixture(SystemType type) : system(type) {
    HostSessionSetup setup;
    setup.system = type;
    setup.display_number = 3;
    setup.check_signon = [this](SystemType s, const std::string& user, const std::string& password) {
      checked_system = s;
      checked_user = user;
      checked_password = password;
      return user == "ALICE" && password == "secret7";
    };
    setup.start_application = [this](SystemType s) -> std::unique_ptr<HostApplication> {
      // Recorded before the availability test, so started_for counts attempts, including those
      // that return null.
      started_for.push_back(s);
      if (!application_available) return nullptr;
      // Every application started by one Fixture shares app_requests, so the count runs on across
      // a restart.
      return std::make_unique<EchoApplication>(&app_requests);
    };
    host = std::make_unique<HostSession>(setup);
    screen = host->connect();
  }

  Answer enter_signon(const std::string& user, const std::string& password) {
    const SignonLayout& layout = signon_layout(system);
    put_text_at(screen, layout.user.start, user);
    put_text_at(screen, layout.password.start, password);
    return host->on_enter(screen);
  }

  Answer enter_command(const std::string& command) {
    put_text_at(screen, COMMAND_FIELD.start, command);
    return host->on_enter(screen);
  }

  bool shows_signon() const {
    const SignonLayout& layout = signon_layout(system);
    return screen_text(screen, layout.signature_position, static_cast<int>(std::string(layout.signature).size())) ==
           layout.signature;
  }
  // Row 24 begins at 23 * 80 = 1840 and is read in full, so tests search it for part of a message.
  std::string message_row() const { return screen_text(screen, 23 * SCREEN_COLUMNS, SCREEN_COLUMNS); }

  SystemType system;
  std::unique_ptr<HostSession> host;
  Screen screen;
  bool application_available = true;
  int app_requests = 0;
  std::vector<SystemType> started_for;
  SystemType checked_system = SystemType::System36;
  std::string checked_user, checked_password;
};

TEST(HostSessionTest, SignonScreenHasItsSignatureAndFieldsInScreenOrder) {
  for (SystemType system : ALL_SYSTEMS) {
    Fixture f(system);
    SCOPED_TRACE(static_cast<int>(system));
    EXPECT_TRUE(f.shows_signon());
    const SignonLayout& layout = signon_layout(system);
    EXPECT_EQ(f.screen.cursor, layout.user.start);
    // System/38 has only the user and password fields here; the other two systems have five.
    ASSERT_EQ(f.screen.fields.size(), system == SystemType::System38 ? 2u : 5u);
    for (std::size_t i = 1; i < f.screen.fields.size(); ++i) {
      // Strictly less leaves at least one position between fields: one at 100 with length 10 ends
      // at 109, so the next may start at 111 but not at 110.
      EXPECT_LT(f.screen.fields[i - 1].start + f.screen.fields[i - 1].length, f.screen.fields[i].start);
    }
    for (const InputField& field : f.screen.fields) {
      // Checks both directions: the password field is hidden and no other field is.
      EXPECT_EQ(field.hidden, field.start == layout.password.start);
      EXPECT_EQ(field_text(f.screen, field), "");
    }
  }
}

TEST(HostSessionTest, AcceptedSignonShowsTheCommandScreenWithoutTheSignature) {
  for (SystemType system : ALL_SYSTEMS) {
    Fixture f(system);
    SCOPED_TRACE(static_cast<int>(system));
    EXPECT_EQ(f.enter_signon("ALICE", "secret7"), Answer::Written);
    EXPECT_EQ(f.checked_system, system);
    EXPECT_EQ(f.checked_user, "ALICE");
    EXPECT_EQ(f.checked_password, "secret7");
    EXPECT_EQ(f.host->state(), HostSession::State::CommandEntry);
    EXPECT_FALSE(f.shows_signon());
    EXPECT_EQ(f.screen.cursor, COMMAND_FIELD.start);
    ASSERT_EQ(f.screen.fields.size(), 1u);
    // A 0xFF at position 3 would look like a reply from an application that has not been started.
    EXPECT_NE(f.screen.buffer[3], 0xFF);
  }
}

TEST(HostSessionTest, RefusedSignonStaysWithAMessageAndEmptyFields) {
  struct Case {
    const char* user;
    const char* password;
    const char* message;
  } cases[] = {
      {"ALICE", "wrong", "User ID or password not correct."},
      {"BOB", "secret7", "User ID or password not correct."},
      {"", "secret7", "Type a user ID and a password."},
  };
  for (const auto& c : cases) {
    Fixture f(SystemType::AS400);
    SCOPED_TRACE(c.user + std::string("/") + c.password);
    f.enter_signon(c.user, c.password);
    EXPECT_EQ(f.host->state(), HostSession::State::SignOn);
    EXPECT_TRUE(f.shows_signon());
    EXPECT_NE(f.message_row().find(c.message), std::string::npos);
    // The refused password must not come back on the new screen.
    EXPECT_EQ(read_signon_values(f.screen, SystemType::AS400).password, "");
    // A second try still works.
    f.enter_signon("ALICE     ", "secret7");
    // The user was typed with trailing blanks, but the check compares with "ALICE" exactly, so
    // this passes only if they are removed before the check.
    EXPECT_EQ(f.host->state(), HostSession::State::CommandEntry);
  }
}

TEST(HostSessionTest, StartCommandStartsTheApplicationOnlyOnItsOwnSystem) {
  struct Case {
    SystemType system;
    const char* command;
    bool starts;
  } cases[] = {
      {SystemType::System36, "RADOD INVREPJA", true},
      {SystemType::System36, "RADOD HMPVUTOO7", false},
      {SystemType::System38, "RADOD HMPVUTOO7", true},
      {SystemType::AS400, "RADOD HMPVUTOO7", true},
      {SystemType::AS400, "  radod   hmpvutoo7 ", true},
      {SystemType::AS400, "RADOD INVREPJA", false},
      {SystemType::AS400, "RADOD", false},
  };
  // System/36 has a start command of its own, and the other system's command is refused there and
  // the reverse. The bare "RADOD" shows that a matching beginning is not enough.
  for (const auto& c : cases) {
    Fixture f(c.system);
    SCOPED_TRACE(c.command);
    f.enter_signon("ALICE", "secret7");
    EXPECT_EQ(f.enter_command(c.command), Answer::Written);
    EXPECT_EQ(f.screen.buffer[3] == 0xFF, c.starts);
    EXPECT_EQ(f.host->state(), c.starts ? HostSession::State::Application : HostSession::State::CommandEntry);
    if (!c.starts) {
      EXPECT_NE(f.message_row().find("not found"), std::string::npos) << f.message_row();
      // An unknown command must not even reach the starter.
      EXPECT_TRUE(f.started_for.empty());
    } else {
      // The Fixture gives no write_start_screen, so this is the session's plain start screen,
      // which has no input fields.
      EXPECT_TRUE(f.screen.fields.empty());
      EXPECT_EQ(f.started_for, std::vector<SystemType>{c.system});
    }
  }
}

TEST(HostSessionTest, ApplicationOwnsTheScreenUntilItEnds) {
  Fixture f(SystemType::AS400);
  f.enter_signon("ALICE", "secret7");
  f.enter_command("RADOD HMPVUTOO7");
  // Position 4 holds the request code. Only 0xEE ends the test application, so this request and
  // the next leave it running.
  f.screen.buffer[4] = 0xE3;
  f.host->on_enter(f.screen);
  f.screen.buffer[4] = 0xF1;
  f.host->on_enter(f.screen);
  EXPECT_EQ(f.app_requests, 2);
  EXPECT_EQ(f.host->state(), HostSession::State::Application);
  f.screen.buffer[4] = 0xEE;
  EXPECT_EQ(f.host->on_enter(f.screen), Answer::Written);
  // The request that ends the application is still delivered to it, which makes three.
  EXPECT_EQ(f.app_requests, 3);
  EXPECT_EQ(f.host->state(), HostSession::State::CommandEntry);
  // The application has just written 0xFF here, so another value proves that the command screen
  // replaced its answer.
  EXPECT_NE(f.screen.buffer[3], 0xFF);
  EXPECT_EQ(f.screen.cursor, COMMAND_FIELD.start);
  // Started again, a new application takes the screen.
  f.enter_command("RADOD HMPVUTOO7");
  EXPECT_EQ(f.screen.buffer[3], 0xFF);
  EXPECT_EQ(f.started_for.size(), 2u);
}

TEST(HostSessionTest, SignoffCommandReturnsToTheSignonScreen) {
  for (SystemType system : ALL_SYSTEMS) {
    Fixture f(system);
    SCOPED_TRACE(static_cast<int>(system));
    f.enter_signon("ALICE", "secret7");
    // The command comes from the layout because each system may have its own.
    f.enter_command(signon_layout(system).signoff_command);
    EXPECT_EQ(f.host->state(), HostSession::State::SignOn);
    EXPECT_TRUE(f.shows_signon());
  }
}

TEST(HostSessionTest, MissingApplicationLeavesAMessageAndNoMarker) {
  Fixture f(SystemType::System38);
  // The starter reads this flag when the command arrives, so setting it after the session was
  // built still works.
  f.application_available = false;
  f.enter_signon("ALICE", "secret7");
  f.enter_command("RADOD HMPVUTOO7");
  EXPECT_NE(f.screen.buffer[3], 0xFF);
  EXPECT_EQ(f.host->state(), HostSession::State::CommandEntry);
  EXPECT_NE(f.message_row().find("not available"), std::string::npos);
}

TEST(HostSessionTest, ApplicationsOwnStartScreenIsShownWhenGiven) {
  HostSessionSetup setup;
  setup.check_signon = [](SystemType, const std::string&, const std::string&) { return true; };
  setup.start_application = [](SystemType) -> std::unique_ptr<HostApplication> {
    // Static because the application keeps the pointer after this lambda has returned.
    static int requests = 0;
    return std::make_unique<EchoApplication>(&requests);
  };
  setup.write_start_screen = [](Screen& screen) {
    screen = Screen{};
    screen.buffer[3] = 0xFF;
    screen.buffer[100] = 0x5C;
  };
  HostSession host(setup);
  Screen screen = host.connect();
  // A user must be typed although the check accepts anyone: the session refuses an empty user
  // without asking it.
  put_text_at(screen, signon_layout(SystemType::AS400).user.start, "ANYONE");
  host.on_enter(screen);
  put_text_at(screen, COMMAND_FIELD.start, "RADOD HMPVUTOO7");
  host.on_enter(screen);
  EXPECT_EQ(host.state(), HostSession::State::Application);
  EXPECT_EQ(screen.buffer[3], 0xFF);
  EXPECT_EQ(screen.buffer[100], 0x5C);
  // Screen{} fills the buffer with zeros, so 0 here and 0x5C at position 100 show that the session
  // left the writer's screen unchanged.
  EXPECT_EQ(screen.buffer[0], 0x00);
  EXPECT_TRUE(screen.fields.empty());
}

TEST(HostSessionTest, SecretFieldsCoverThePasswords) {
  Fixture f(SystemType::System36);
  auto secrets = f.host->secret_fields(f.screen);
  ASSERT_EQ(secrets.size(), 1u);
  EXPECT_EQ(secrets[0].start, signon_layout(SystemType::System36).password.start);
  f.enter_signon("ALICE", "secret7");
  EXPECT_TRUE(f.host->secret_fields(f.screen).empty());
  f.enter_command("RADOD INVREPJA");
  // No Enter is needed: in the Application state secret_fields reads the request code straight
  // from the screen it is given.
  f.screen.buffer[4] = 0xE3;
  secrets = f.host->secret_fields(f.screen);
  ASSERT_EQ(secrets.size(), 1u);
  // The data starts at position 9 with the four-byte user ID, so the password takes positions 13
  // to 16.
  EXPECT_EQ(secrets[0].start, 13);
  EXPECT_EQ(secrets[0].length, 4);
  f.screen.buffer[4] = 0xF0;
  EXPECT_TRUE(f.host->secret_fields(f.screen).empty());
}

}  // namespace
}  // namespace hostsim
