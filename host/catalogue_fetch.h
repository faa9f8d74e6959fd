// The request-and-reply steps the catalogue services share.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "host/request_codes.h"
#include "session/result_codes.h"

namespace fvx {

// Converts text to EBCDIC and writes it as the request data.
ResultCode write_text_data(std::string_view text);

// After a 0.2-second pause: the request with its text (none when empty),
// the reply's data as ASCII, then the end of the exchange (its result not
// used). The data replace buffer, or are appended to it. reply_code, when
// given, receives the reply code.
ResultCode fetch_list(std::vector<char>& buffer, RequestCode code, std::string_view text, bool append,
                      std::uint8_t* reply_code = nullptr);

// An existence test: the request with its text and the reply's result; no
// reply data are read and there is no pause.
ResultCode send_check_request(RequestCode code, std::string_view text);

}  // namespace fvx
