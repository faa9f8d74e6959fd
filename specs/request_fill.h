// The transfer request the batch runner builds from a specification: the
// sign-on record first, then what to move where, each field from the
// specification's texts by the letters its consumers test.
#pragma once

#include "records/transfer_request.h"
#include "records/transfer_spec.h"

namespace fvx {

// Clears request and fills it from spec (secret fields already plain):
//
//   logon.system_type   1 "System 36", 2 "System 38", otherwise 3
//   logon.session       0 when session begins with '1', else the digit at
//                       index 8 minus '0'
//   logon texts         user_id, password, user_menu, signon_library,
//                       procedure, app_user_id, app_password
//   direction           1 when direction begins with 'S', otherwise 2
//   file_format         first character of file_format minus '0'
//   replace_pc_file     1 when pc_file_operation begins with 'R', else 0
//   view                view_name blank-padded to 7, view_type's first
//                       letter, a zero
//   member              member
//   member_type         2 when member_type begins with 'S', otherwise 1
//   record_length       decimal value of record_length
//   replace_member      1 when host_file_operation begins with 'R', else 2
//   pc_file_name        pc_file_name
//   criteria_count      criteria_count, 0 when it is negative
//
// Every text is copied up to its terminator or its field's width, and ends
// with a zero in the request.
void fill_transfer_request(const TransferSpec& spec, TransferRequest& request);

// The sign-on record alone, cleared and filled as for a request above.
void fill_logon_params(const TransferSpec& spec, LogonParams& logon);

}  // namespace fvx
