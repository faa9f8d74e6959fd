// The host link the program runs on: the host services and the transfer
// engine. The batch runner and the screens take the link in force, which is
// that one unless a test has put its own in place.
#pragma once

#include "host/host_link.h"

namespace fvx {

HostLink& program_host_link();

// The link in force; set_host_link(nullptr) puts the program's back.
HostLink& host_link();
void set_host_link(HostLink* link);

}  // namespace fvx
