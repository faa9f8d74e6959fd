// Built while the host database is not part of the build: the sessions show
// the host's screens, but no sign-on is accepted and the host application
// cannot be started.
#include <cstdio>

#include "emu5250/host_wiring.h"

namespace emu {

fvx::dos::Result<HostLinkFactory> make_database_hosts(const std::string&, const hostsim::HostFaults& faults) {
  std::fprintf(stderr, "emu5250: built without the host database: every sign-on is refused\n");
  HostLinkFactory factory = [faults](int number, hostsim::SystemType system) {
    hostsim::HostSessionSetup setup;
    setup.system = system;
    setup.display_number = number;
    setup.latency_ms = faults.latency_ms;
    return make_host_session_link(setup);
  };
  return factory;
}

}  // namespace emu
