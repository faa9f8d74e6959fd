// Result codes that only the transfer engine produces, beside the host
// protocol's codes of session/result_codes.h (which holds RC_NO_MEMORY).
#pragma once

#include "session/result_codes.h"

namespace fvx {

// No answer from the host within 90 seconds after a block was sent or
// requested; the code the key wait uses for a key not taken.
inline constexpr ResultCode RC_BLOCK_NO_ANSWER = RC_KEY_TIMEOUT;  // 2010
inline constexpr ResultCode RC_CRITERION_NO_WIRE_FORM = 3005;
inline constexpr ResultCode RC_BAD_RECORD = 3006;
inline constexpr ResultCode RC_CRITERIA_TOO_LONG = 3007;
inline constexpr ResultCode RC_NO_FORMAT_ROUTINE = 3008;
inline constexpr ResultCode RC_APPEND_UNREADABLE = 3009;
inline constexpr ResultCode RC_TOO_MANY_ROWS = 3010;
inline constexpr ResultCode RC_PC_FILE_OPEN = 3011;
inline constexpr ResultCode RC_PC_FILE_WRITE = 3012;
inline constexpr ResultCode RC_PC_FILE_READ = 3013;
// The open reply describes a record the engine cannot hold: more field
// descriptors than `fields` has room for, descriptors past the reply's
// data, fields that run past the record, or a library record length of 0.
inline constexpr ResultCode RC_BAD_FIELD_LIST = 3014;

}  // namespace fvx
