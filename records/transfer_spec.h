// The transfer specification record: everything one transfer needs, held
// once in memory as current_spec (with its criteria in current_criteria),
// stored byte for byte as the head of a ".xfr" file and as "logon.dat".
//
// TransferSpec, 290 bytes; texts NUL-terminated in fixed widths, 16-bit
// values little-endian:
//     0 name(9)               9 direction(8)          17 pc_file_name(29)
//    46 force_log_on(4)      50 file_format(28)       78 skip_bad_records(4)
//    82 view_name(7)         89 view_type(8)          97 member(11)
//   108 pc_file_operation(20)                        128 host_file(11)
//   139 host_library(11)    150 system_type(13)      163 user_id(11)
//   174 password(11)        185 user_menu(11)        196 signon_library(11)
//   207 procedure(11)       218 session(19)          237 app_user_id(5)
//   242 app_password(5)     247 member_type(10)      257 record_length(4)
//   261 host_file_operation(20)                      281 reserved(1)
//   282 decimal_point       283 thousands_separator  284 leading_zeros(2)
//   286 trailing_zeros(2)   288 criteria_count(2)
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

#include "records/fixed_text.h"
#include "records/le16.h"
#include "records/numeric_options.h"
#include "records/selection_criterion.h"

namespace fvx {

struct TransferSpec {
  char name[9];
  char direction[8];          // "Send" or "Receive"
  char pc_file_name[29];
  char force_log_on[4];       // "Yes" or "No"
  char file_format[28];       // "0- Variable Length Fields" ... first character is the digit
  char skip_bad_records[4];   // "Yes" or "No"
  char view_name[7];
  char view_type[8];          // "Read", "Enter" or "Library"
  char member[11];
  char pc_file_operation[20]; // "Replace File", "Append to File" or "Create File"
  char host_file[11];
  char host_library[11];
  char system_type[13];       // "System 36", "System 38" or "AS/400"
  char user_id[11];
  char password[11];          // scrambled on disk
  char user_menu[11];
  char signon_library[11];
  char procedure[11];
  char session[19];           // "1st Avail. Session" or "Session N" (digit at index 8)
  char app_user_id[5];
  char app_password[5];       // scrambled on disk
  char member_type[10];       // first letter 'S': source member
  char record_length[4];      // decimal digits
  char host_file_operation[20];  // "Replace File" or "Append to File"
  std::uint8_t reserved;
  char decimal_point;
  char thousands_separator;
  Le16 leading_zeros;
  Le16 trailing_zeros;
  Le16 criteria_count;
};
static_assert(sizeof(TransferSpec) == 290);
static_assert(offsetof(TransferSpec, name) == 0);
static_assert(offsetof(TransferSpec, direction) == 9);
static_assert(offsetof(TransferSpec, pc_file_name) == 17);
static_assert(offsetof(TransferSpec, force_log_on) == 46);
static_assert(offsetof(TransferSpec, file_format) == 50);
static_assert(offsetof(TransferSpec, skip_bad_records) == 78);
static_assert(offsetof(TransferSpec, view_name) == 82);
static_assert(offsetof(TransferSpec, view_type) == 89);
static_assert(offsetof(TransferSpec, member) == 97);
static_assert(offsetof(TransferSpec, pc_file_operation) == 108);
static_assert(offsetof(TransferSpec, host_file) == 128);
static_assert(offsetof(TransferSpec, host_library) == 139);
static_assert(offsetof(TransferSpec, system_type) == 150);
static_assert(offsetof(TransferSpec, user_id) == 163);
static_assert(offsetof(TransferSpec, password) == 174);
static_assert(offsetof(TransferSpec, user_menu) == 185);
static_assert(offsetof(TransferSpec, signon_library) == 196);
static_assert(offsetof(TransferSpec, procedure) == 207);
static_assert(offsetof(TransferSpec, session) == 218);
static_assert(offsetof(TransferSpec, app_user_id) == 237);
static_assert(offsetof(TransferSpec, app_password) == 242);
static_assert(offsetof(TransferSpec, member_type) == 247);
static_assert(offsetof(TransferSpec, record_length) == 257);
static_assert(offsetof(TransferSpec, host_file_operation) == 261);
static_assert(offsetof(TransferSpec, reserved) == 281);
static_assert(offsetof(TransferSpec, decimal_point) == 282);
static_assert(offsetof(TransferSpec, thousands_separator) == 283);
static_assert(offsetof(TransferSpec, leading_zeros) == 284);
static_assert(offsetof(TransferSpec, trailing_zeros) == 286);
static_assert(offsetof(TransferSpec, criteria_count) == 288);

// The one specification in memory, and its selection criteria
// (criteria_count records, 68 bytes each, in the host's order).
extern TransferSpec current_spec;
extern std::vector<SelectionCriterion> current_criteria;

// Clears the record to its defaults, keeping system_type: "1st Avail.
// Session", "Replace File" for both file operations, "No" for log-on and
// skipping, '.' and ',' as decimal point and separator, leading zeros off,
// trailing zeros on, no criteria. current_criteria is left alone.
void reset_spec(TransferSpec& spec);

// The on-disk form of password and app_password, every byte of both
// fields (terminator and the bytes after it too): byte i becomes
// (~byte + i) mod 256. The transformation is its own inverse.
void scramble_secret_fields(TransferSpec& spec);
void unscramble_secret_fields(TransferSpec& spec);

// The letters and words the consumers test.
inline bool spec_is_system_36(const TransferSpec& spec) { return fixed_text(spec.system_type) == "System 36"; }
inline bool spec_skips_bad_records(const TransferSpec& spec) { return spec.skip_bad_records[0] == 'Y'; }
// The format digit 0-7 of file_format, or -1.
inline int spec_format_number(const TransferSpec& spec) {
  char c = spec.file_format[0];
  return c >= '0' && c <= '7' ? c - '0' : -1;
}
// The numeric options as the conversions take them.
NumericOptions spec_numeric_options(const TransferSpec& spec);

}  // namespace fvx
