// The host session's states: sign-on, command entry, host application.
#include "hostsim/host_session.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>

#include "hostsim/command_screen.h"
#include "hostsim/screen_text.h"
#include "hostsim/signon_screen.h"

namespace hostsim {

namespace {

// The protocol screen the host application starts with: its reply marker
// at position 3, an empty reply (code 0, length 0) behind it.
//
//   3  0xFF marker   4  reply code   5-7  length field (0xF0 0xF0 0xF0)
constexpr int MARKER_POSITION = 3;
// run_command puts this value at position 3 when it starts an application, and the tests take its
// absence there as proof that a screen is not the application's.
constexpr std::uint8_t REPLY_MARKER = 0xFF;
constexpr std::uint8_t REQ_IDENTIFY = 0xE3;
// REQ_IDENTIFY data from position 9: application user ID (4), password (4).
constexpr InputField IDENTIFY_PASSWORD{13, 4, true};

// Used by run_command only when the setup has no write_start_screen. The three 0xF0 bytes are
// EBCDIC zeros, so the length reads 000.
Screen application_start_screen() {
  Screen screen = blank_screen();
  screen.buffer[MARKER_POSITION] = REPLY_MARKER;
  screen.buffer[4] = 0x00;
  screen.buffer[5] = 0xF0;
  screen.buffer[6] = 0xF0;
  screen.buffer[7] = 0xF0;
  screen.cursor = 0;
  return screen;
}

// The lambda takes unsigned char because std::toupper is undefined for negative values, which a
// plain char can hold.
std::string upper_case(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// Commands compare without regard to case or to repeated blanks.
std::string normalised_command(const std::string& typed) {
  std::string out;
  // "  radod   hmpvutoo7 " becomes "RADOD HMPVUTOO7": leading blanks are skipped while out is
  // empty, a run keeps its first blank, and the loop below removes the one left at the end.
  for (char c : upper_case(typed)) {
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace

HostSession::HostSession(HostSessionSetup setup) : setup_(std::move(setup)) {}

HostSession::~HostSession() = default;

// Also serves the sign-off command, so everything that belongs to one user has to be cleared here.
Screen HostSession::connect() {
  application_.reset();
  user_.clear();
  state_ = State::SignOn;
  return make_signon_screen(setup_.system, setup_.display_number, "");
}

// One Enter is handled by the state it arrives in; a handler that changes state_ affects only the
// next Enter.
Answer HostSession::on_enter(Screen& screen) {
  wait_latency();
  switch (state_) {
    case State::SignOn: return sign_on(screen);
    case State::CommandEntry: return run_command(screen);
    case State::Application: return pass_to_application(screen);
  }
  return Answer::Written;
}

// The result depends on the current state, so ask before on_enter: after an accepted sign-on the
// state is CommandEntry and the password field is no longer reported.
std::vector<InputField> HostSession::secret_fields(const Screen& screen) const {
  switch (state_) {
    case State::SignOn: return {signon_layout(setup_.system).password};
    case State::Application:
      if (screen.buffer[4] == REQ_IDENTIFY) return {IDENTIFY_PASSWORD};
      return {};
    case State::CommandEntry: return {};
  }
  return {};
}

void HostSession::wait_latency() const {
  if (setup_.latency_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(setup_.latency_ms));
}

Answer HostSession::sign_on(Screen& screen) {
  SignonValues values = read_signon_values(screen, setup_.system);
  // The order matters: an empty user never reaches the check, and an empty check function is not
  // called, which would throw, but refuses the sign-on.
  const bool accepted = !values.user.empty() && setup_.check_signon &&
                        setup_.check_signon(setup_.system, values.user, values.password);
  if (!accepted) {
    screen = make_signon_screen(setup_.system, setup_.display_number,
                                values.user.empty() ? "Type a user ID and a password."
                                                    : "User ID or password not correct.");
    return Answer::Written;
  }
  user_ = values.user;
  state_ = State::CommandEntry;
  screen = make_command_screen(setup_.system, user_, "");
  return Answer::Written;
}

Answer HostSession::run_command(Screen& screen) {
  const std::string typed = read_command(screen);
  const std::string command = normalised_command(typed);
  if (command.empty()) {
    screen = make_command_screen(setup_.system, user_, "");
    return Answer::Written;
  }
  if (command == signon_layout(setup_.system).signoff_command) {
    screen = connect();
    return Answer::Written;
  }
  if (command == start_command(setup_.system)) {
    // A missing starter and a starter that returns null end the same way: a message, with the
    // state still CommandEntry.
    application_ = setup_.start_application ? setup_.start_application(setup_.system) : nullptr;
    if (application_ != nullptr) {
      state_ = State::Application;
      if (setup_.write_start_screen) setup_.write_start_screen(screen);
      else screen = application_start_screen();
      return Answer::Written;
    }
    screen = make_command_screen(setup_.system, user_, "Host application not available.");
    return Answer::Written;
  }
  // The message shows the command as typed, not normalised, and cuts it to 50 characters.
  screen = make_command_screen(setup_.system, user_, "Command " + typed.substr(0, 50) + " not found.");
  return Answer::Written;
}

Answer HostSession::pass_to_application(Screen& screen) {
  bool ended = false;
  // application_ is not null here, because the Application state is entered only after the null
  // check in run_command and left together with the reset.
  Answer answer = application_->on_enter(screen, ended);
  if (ended) {
    application_.reset();
    state_ = State::CommandEntry;
    // The command screen replaces the application's last answer. After Silent or Dropped the
    // screen is left alone, though the state has still changed.
    if (answer == Answer::Written) screen = make_command_screen(setup_.system, user_, "Host application ended.");
  }
  return answer;
}

}  // namespace hostsim
