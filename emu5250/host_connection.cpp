// The simulated host's session as the host of a display session.
#include "emu5250/host_connection.h"

namespace emu {

namespace {

class HostSessionLink final : public HostConnection {
 public:
  explicit HostSessionLink(hostsim::HostSessionSetup setup) : session_(std::move(setup)) {}
  hostsim::Screen connect() override { return session_.connect(); }
  hostsim::Answer on_enter(hostsim::Screen& screen) override { return session_.on_enter(screen); }
  std::vector<hostsim::InputField> secret_fields(const hostsim::Screen& screen) const override {
    return session_.secret_fields(screen);
  }

 private:
  hostsim::HostSession session_;
};

}  // namespace

std::unique_ptr<HostConnection> make_host_session_connection(hostsim::HostSessionSetup setup) {
  return std::make_unique<HostSessionLink>(std::move(setup));
}

}  // namespace emu
