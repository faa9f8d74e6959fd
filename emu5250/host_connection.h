// The host as a display session reaches it: a connection that shows a
// first screen, answers each Enter, and says which parts of a screen are
// secret (so that a trace does not record passwords).
#pragma once

#include <memory>
#include <vector>

#include "hostsim/host_interface.h"
#include "hostsim/host_session.h"

namespace emu {

class HostConnection {
 public:
  virtual ~HostConnection() = default;
  // A new connection; the host's first screen.
  virtual hostsim::Screen connect() = 0;
  // Enter: the screen with the cursor; the host writes its answer into it.
  virtual hostsim::Answer on_enter(hostsim::Screen& screen) = 0;
  virtual std::vector<hostsim::InputField> secret_fields(const hostsim::Screen& screen) const = 0;
};

// The simulated host's session (sign-on, command entry, host application).
std::unique_ptr<HostConnection> make_host_session_connection(hostsim::HostSessionSetup setup);

}  // namespace emu
