// The host link the program runs on: the host services and the transfer
// engine. The batch runner and the screens take it unless a test gives
// them its own.
#pragma once

#include "host/host_link.h"

namespace fvx {

HostLink& program_host_link();

}  // namespace fvx
