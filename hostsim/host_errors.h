// The error replies of the host application: reply code 0xFB, and at
// position 9 one packed group whose first two data bytes are the error code
// and the error detail. The PC maps the code (and for code 19 the detail)
// to its result codes; that result is in the right-hand column.
//
//   code detail  meaning                                            PC result
//    1     0     application user ID or password refused            4001
//    2     0     request before a successful identification         4002
//    3     0     request out of order (no open view, nothing to     4003
//                continue, a block for the wrong direction)
//    5     0     unknown request code                               4004
//    6     0     malformed request: length field, data length,      4005
//                packing, or data of the wrong form
//    7     0     view not found                                     4006
//    8     0     library not found                                  4007
//    9     0     file not found                                     4008
//   11     0     member not found                                   4009
//   12     0     the view cannot be used so (a send through a Read  4010
//                view, too many fields, records too long)
//   15     0     saved view definition malformed                    4011
//   16     0     field not in the view's file                       4012
//   17     0     selection criteria malformed                       4013
//   18     0     uploaded record with a bad numeric field           4014
//   19     1     upload block not a whole number of records         4100
//   19     2     library member record malformed                    4101
//   19     3     System/36 end-of-data count differs from the       4102
//                records received
//   20     0     host database failure, or a stored value that      4015
//                cannot be read or does not fit its field
//   50     0     error reply asked for by a fault test              4020
#pragma once

#include <cstdint>

#include "hostsim/host_interface.h"

namespace hostsim {

struct HostError {
  std::uint8_t code = 0;
  std::uint8_t detail = 0;
  friend bool operator==(const HostError&, const HostError&) = default;
};

inline constexpr HostError ERR_IDENTIFY_REFUSED{1, 0};
inline constexpr HostError ERR_NOT_IDENTIFIED{2, 0};
inline constexpr HostError ERR_OUT_OF_ORDER{3, 0};
inline constexpr HostError ERR_UNKNOWN_REQUEST{5, 0};
inline constexpr HostError ERR_MALFORMED_REQUEST{6, 0};
inline constexpr HostError ERR_VIEW_NOT_FOUND{7, 0};
inline constexpr HostError ERR_LIBRARY_NOT_FOUND{8, 0};
inline constexpr HostError ERR_FILE_NOT_FOUND{9, 0};
inline constexpr HostError ERR_MEMBER_NOT_FOUND{11, 0};
inline constexpr HostError ERR_VIEW_NOT_USABLE{12, 0};
inline constexpr HostError ERR_BAD_VIEW_DEFINITION{15, 0};
inline constexpr HostError ERR_FIELD_NOT_FOUND{16, 0};
inline constexpr HostError ERR_BAD_CRITERIA{17, 0};
inline constexpr HostError ERR_BAD_RECORD{18, 0};
inline constexpr HostError ERR_BLOCK_LENGTH{19, 1};
inline constexpr HostError ERR_BAD_MEMBER_RECORD{19, 2};
inline constexpr HostError ERR_RECORD_COUNT{19, 3};
inline constexpr HostError ERR_DATABASE{20, 0};
inline constexpr HostError ERR_FAULT_TEST{50, 0};

// Writes the error reply into the screen.
void write_error_reply(Screen& screen, HostError error);

}  // namespace hostsim
