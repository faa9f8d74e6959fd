// The 16-bit result codes every host operation and engine routine returns:
// 0 for success, otherwise one of the codes below (host error replies map
// to 4000-4103, the engine adds its own in the 3000 range).
#pragma once

#include <cstdint>

namespace fvx {

using ResultCode = std::uint16_t;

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
inline constexpr ResultCode RC_HOST_ERROR = 4000;
inline constexpr ResultCode RC_CANCELLED = 5000;

}  // namespace fvx
