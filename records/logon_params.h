// LogonParams: the 72-byte sign-on record that the log-on form and the
// batch runner hand to the host services; also the first part of a
// transfer request. Texts are NUL-terminated (at most 10 or 4 characters);
// an empty text leaves the host's field untouched.
//
//   0  system_type (16-bit LE: 1 System/36, 2 System/38, 3 AS/400)
//   2  (2 bytes, zero)
//   4  session (16-bit LE: 1-7, 0 = first available)
//   6  user_id[11]    17 password[11]   28 user_menu[11]
//   39 library[11]    50 procedure[11]  61 app_user_id[5]
//   66 app_password[5] 71 (1 byte, zero)
#pragma once

#include <cstddef>

#include "records/le16.h"

namespace fvx {

struct LogonParams {
  Le16 system_type;
  std::uint8_t unused_2[2];
  Le16 session;
  char user_id[11];
  char password[11];
  char user_menu[11];
  char library[11];
  char procedure[11];
  char app_user_id[5];
  char app_password[5];
  std::uint8_t unused_71;
};
static_assert(sizeof(LogonParams) == 72);
static_assert(offsetof(LogonParams, system_type) == 0);
static_assert(offsetof(LogonParams, unused_2) == 2);
static_assert(offsetof(LogonParams, session) == 4);
static_assert(offsetof(LogonParams, user_id) == 6);
static_assert(offsetof(LogonParams, password) == 17);
static_assert(offsetof(LogonParams, user_menu) == 28);
static_assert(offsetof(LogonParams, library) == 39);
static_assert(offsetof(LogonParams, procedure) == 50);
static_assert(offsetof(LogonParams, app_user_id) == 61);
static_assert(offsetof(LogonParams, app_password) == 66);
static_assert(offsetof(LogonParams, unused_71) == 71);

}  // namespace fvx
