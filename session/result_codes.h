// The 16-bit result codes every host operation and engine routine returns:
// 0 for success, otherwise one of the codes below (host error replies map
// to 4000-4103). The engine's own codes in the 3000 range are here too,
// because the formats and the criteria below the engine return them.
#pragma once

#include <cstdint>

namespace fvx {

using ResultCode = std::uint16_t;

// A result code as the messages' "%d" shows it: a signed 16-bit number
// (the sign-on's configuration failure is -1).
inline int result_code_number(ResultCode code) { return static_cast<std::int16_t>(code); }

inline constexpr ResultCode RC_OK = 0;
inline constexpr ResultCode RC_SCREEN_READ = 2001;
inline constexpr ResultCode RC_TO_ASCII = 2002;
inline constexpr ResultCode RC_NOT_SIGNON_SCREEN = 2003;
inline constexpr ResultCode RC_FIELD_NOT_REACHED = 2004;
inline constexpr ResultCode RC_USER_FIELD = 2005;
inline constexpr ResultCode RC_PASSWORD_FIELD = 2006;
inline constexpr ResultCode RC_MENU_FIELD = 2007;
inline constexpr ResultCode RC_LIBRARY_FIELD = 2008;
inline constexpr ResultCode RC_PROCEDURE_FIELD = 2009;
inline constexpr ResultCode RC_KEY_TIMEOUT = 2010;
inline constexpr ResultCode RC_NO_ANSWER = 2011;
inline constexpr ResultCode RC_STILL_SIGNON_SCREEN = 2012;
inline constexpr ResultCode RC_INPUT_INHIBITED = 2013;
inline constexpr ResultCode RC_BAD_SESSION = 2015;
inline constexpr ResultCode RC_NOT_SIGNED_ON = 2016;
inline constexpr ResultCode RC_SIGNOFF_FAILED = 2017;
inline constexpr ResultCode RC_NO_SESSION = 2018;
inline constexpr ResultCode RC_NO_MEMORY = 2500;
inline constexpr ResultCode RC_BAD_VIEW_RECORD = 2501;
inline constexpr ResultCode RC_SCREEN_WRITE = 3000;
inline constexpr ResultCode RC_HOST_APP_NOT_STARTED = 3001;
inline constexpr ResultCode RC_TO_EBCDIC = 3002;
inline constexpr ResultCode RC_NO_REPLY_MARKER = 3003;
// Codes only the transfer engine and the formats and criteria it calls
// produce. No answer from the host within 90 seconds after a block was sent
// or requested is the key wait's code for a key not taken.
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
inline constexpr ResultCode RC_HOST_ERROR = 4000;
inline constexpr ResultCode RC_CANCELLED = 5000;

}  // namespace fvx
