// The error reply: one packed group holding the error code and detail.
#include "hostsim/host_errors.h"

#include "hostsim/wire.h"

namespace hostsim {

void write_error_reply(Screen& screen, HostError error) {
  const std::uint8_t group[2] = {error.code, error.detail};
  write_packed_reply(screen, REPLY_ERROR, group);
}

}  // namespace hostsim
