// Start and stop of the host application on a signed-on session: its start
// command typed on the host's command entry, then the identification with
// the application user ID and password. From then on the session's screen
// carries the message protocol; the end request gives it back.
#pragma once

#include "records/logon_params.h"
#include "session/result_codes.h"

namespace fvx {

// The start command for a system type: "RADOD INVREPJA" on System/36,
// "RADOD HMPVUTOO7" on the others.
const char* host_app_start_command(std::uint16_t system_type);

// Selects params.session, starts the application and identifies the PC.
// app_user_id and app_password are blank-padded to 4 characters in params.
ResultCode host_start_app(LogonParams& params);
ResultCode host_end_app();

}  // namespace fvx
