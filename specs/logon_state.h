// The sign-on in force, shared by the interactive log-on and log-off and by
// the batch runner, which reads and updates it during a run.
#pragma once

#include <cstdint>

#include "records/logon_params.h"

namespace fvx {

// 1 while a host sign-on with a started host application is in force.
extern std::uint16_t logged_on;
// The log-on parameters of that sign-on (the session that signed on
// included); the sign-off uses them.
extern LogonParams current_logon;

}  // namespace fvx
