// The request of one transfer, as the batch runner builds it from the
// current specification: the sign-on record first, then what to move where.
// The selection criteria that go with it are handed over beside it, in the
// order the host is to receive them.
//
//   0    logon            LogonParams (72 bytes)
//   72   direction        16-bit: 1 send (upload), 2 receive (download)
//   74   file_format      16-bit: PC file format 0-7
//   76   replace_pc_file  16-bit: 1 replace an existing PC file, 0 extend it
//   78   view[9]          name blank-padded to 7, the type letter, a zero
//   87   member[11]       host member of a library transfer, zero-terminated
//   98   member_type      16-bit: 2 source member, 1 any other
//   100  record_length    16-bit: member record length (library sends)
//   102  replace_member   16-bit: 1 replace the member's records, 2 add
//   104  pc_file_name[30] zero-terminated
//   134  criteria_count   16-bit: criteria that go with the request
//   136  reserved[4]      zero; the criteria of a stored request follow at 140
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/le16.h"
#include "records/logon_params.h"

namespace fvx {

inline constexpr std::uint16_t DIRECTION_SEND = 1;
inline constexpr std::uint16_t DIRECTION_RECEIVE = 2;
inline constexpr std::uint16_t MEMBER_TYPE_OTHER = 1;
inline constexpr std::uint16_t MEMBER_TYPE_SOURCE = 2;
inline constexpr std::uint16_t MEMBER_REPLACE = 1;
inline constexpr std::uint16_t MEMBER_ADD = 2;

struct TransferRequest {
  LogonParams logon;
  Le16 direction;
  Le16 file_format;
  Le16 replace_pc_file;
  char view[9];
  char member[11];
  Le16 member_type;
  Le16 record_length;
  Le16 replace_member;
  char pc_file_name[30];
  Le16 criteria_count;
  std::uint8_t reserved[4];
};
static_assert(sizeof(TransferRequest) == 140);
static_assert(offsetof(TransferRequest, logon) == 0);
static_assert(offsetof(TransferRequest, direction) == 72);
static_assert(offsetof(TransferRequest, file_format) == 74);
static_assert(offsetof(TransferRequest, replace_pc_file) == 76);
static_assert(offsetof(TransferRequest, view) == 78);
static_assert(offsetof(TransferRequest, member) == 87);
static_assert(offsetof(TransferRequest, member_type) == 98);
static_assert(offsetof(TransferRequest, record_length) == 100);
static_assert(offsetof(TransferRequest, replace_member) == 102);
static_assert(offsetof(TransferRequest, pc_file_name) == 104);
static_assert(offsetof(TransferRequest, criteria_count) == 134);
static_assert(offsetof(TransferRequest, reserved) == 136);

}  // namespace fvx
