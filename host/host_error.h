// The host application's error replies: reply code 0xFB with one packed
// group at position 9 whose first two data bytes are the error code and the
// error detail, turned into the program's codes 4000-4103.
#pragma once

#include <cstdint>

#include "session/result_codes.h"

namespace fvx {

// The program's code for a host error code and detail.
ResultCode map_host_error(std::uint8_t error, std::uint8_t detail);
// Reads the error group at position 9 of the current screen and maps it.
ResultCode decode_host_error();

}  // namespace fvx
