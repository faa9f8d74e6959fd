// The hosts behind the display sessions of `emu5250 run` and `serve`: the
// simulated host's sign-on and command screens over the host database, and
// the host application its start command starts.
#pragma once

#include <string>

#include "dos/status.h"
#include "emu5250/emulator.h"
#include "hostsim/host_interface.h"

namespace emu {

// Opens the database (made from the shipped demo script when the file does
// not exist) and gives every display session a connection of its own, used
// only from that session's thread.
fvx::dos::Result<HostConnectionFactory> make_database_hosts(const std::string& database_path,
                                                      const hostsim::HostFaults& faults);

}  // namespace emu
