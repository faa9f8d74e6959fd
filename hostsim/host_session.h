// The simulated host behind one display session: the sign-on screen, the
// command entry screen and, after the start command, the host application
// that owns the screen until it ends. The check of a sign-on and the start
// of the host application come in from outside (the host database and the
// host application, or a test's fakes).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hostsim/host_interface.h"

namespace hostsim {

// True when the host's user table accepts this user and password.
using SignonCheck =
    std::function<bool(SystemType system, const std::string& user, const std::string& password)>;
// A started host application; null when it cannot be started.
using ApplicationStarter = std::function<std::unique_ptr<HostApplication>(SystemType system)>;

struct HostSessionSetup {
  SystemType system = SystemType::AS400;
  int display_number = 1;  // the emulator session, shown on the sign-on screen
  SignonCheck check_signon;
  ApplicationStarter start_application;
  // Lays out the screen a started application takes over with (its reply
  // marker at position 3); a plain one of the host session's when empty.
  std::function<void(Screen&)> write_start_screen;
  // Waited before every answer, the host application's included.
  int latency_ms = 0;
};

class HostSession {
 public:
  enum class State { SignOn, CommandEntry, Application };

  explicit HostSession(HostSessionSetup setup);
  ~HostSession();
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;

  // A new connection: the sign-on screen (a running application is dropped).
  Screen connect();
  // Enter on the station; the answer is written into the screen.
  Answer on_enter(Screen& screen);
  // The parts of a screen handed to the host that hold secrets (passwords),
  // for whoever records screens.
  std::vector<InputField> secret_fields(const Screen& screen) const;

  State state() const { return state_; }
  SystemType system() const { return setup_.system; }

 private:
  Answer sign_on(Screen& screen);
  Answer run_command(Screen& screen);
  Answer pass_to_application(Screen& screen);
  void wait_latency() const;

  HostSessionSetup setup_;
  State state_ = State::SignOn;
  std::string user_;
  std::unique_ptr<HostApplication> application_;
};

}  // namespace hostsim
