// Sign-on and sign-off of an emulator session, done the way a user does it:
// check that the host's sign-on screen is shown, move the cursor to each
// sign-on field, type the values and press Enter, then wait until the
// sign-on screen has gone. The screen layout comes from "signon.dat".
#pragma once

#include "records/logon_params.h"
#include "session/result_codes.h"

namespace fvx {

// "signon.dat" missing or not in proper format (-1; its message is shown).
inline constexpr ResultCode RC_SIGNON_CONFIG = static_cast<ResultCode>(-1);

// Signs on params.session; session 0 tries every display session in turn
// and leaves the one that signed on (or the last one tried) in params.
ResultCode host_log_on(LogonParams& params);
// Signs on the session params names (1-7).
ResultCode sign_on_session(LogonParams& params);
// Types the sign-off command on the current session and checks that the
// sign-on screen is back. Uses only params.system_type.
ResultCode host_log_off(const LogonParams& params);

}  // namespace fvx
