// Building the transfer request from the specification's texts.
#include "specs/request_fill.h"

#include <cstring>
#include <string_view>

namespace fvx {

namespace {

// Turns the texts of a saved specification into the binary parameters of a sign-on and of a
// transfer. Both public functions clear their target first and then fill it; the request contains
// a set of log-on parameters, filled by the same code as a sign-on on its own. Choices are
// recognised mostly by one character of their text, so rewording a choice can change its meaning
// here.
template <std::size_t N, std::size_t M>
void copy_text(char (&to)[N], const char (&from)[M]) {
  std::string_view text = fixed_text(from);
  // Leaves room for the closing zero: a text that fills the target is cut to N - 1 characters.
  std::size_t n = std::min(text.size(), N - 1);
  std::memcpy(to, text.data(), n);
  std::memset(to + n, 0, N - n);
}

std::uint16_t system_type_code(const TransferSpec& spec) {
  const std::string_view type = fixed_text(spec.system_type);
  if (type == "System 36") return 1;
  if (type == "System 38") return 2;
  // Any other text, a blank one included, counts as system type 3.
  return 3;
}

// A digit outside '0'-'9' gives a number no session has, so the sign-on
// refuses it instead of picking some session.
std::uint16_t session_number(const TransferSpec& spec) {
  // "1st Avail. Session" gives 0. In "Session 7" the digit is at index 8 and gives 7.
  if (spec.session[0] == '1') return 0;
  return static_cast<std::uint16_t>(spec.session[8] - '0');
}

std::uint16_t decimal_value(std::string_view digits) {
  std::size_t i = 0;
  while (i < digits.size() && digits[i] == ' ') ++i;
  unsigned value = 0;
  for (; i < digits.size() && digits[i] >= '0' && digits[i] <= '9'; ++i) {
    // Masking at each digit keeps the value within 16 bits, so a long number wraps instead of
    // overflowing: "65537" gives 1. Reading stops at the first other character, and a text without
    // digits gives 0.
    value = (value * 10 + static_cast<unsigned>(digits[i] - '0')) & 0xFFFF;
  }
  return static_cast<std::uint16_t>(value);
}

}  // namespace

void fill_logon_params(const TransferSpec& spec, LogonParams& logon) {
  std::memset(&logon, 0, sizeof logon);
  logon.system_type.set(system_type_code(spec));
  logon.session.set(session_number(spec));
  copy_text(logon.user_id, spec.user_id);
  copy_text(logon.password, spec.password);
  copy_text(logon.user_menu, spec.user_menu);
  copy_text(logon.library, spec.signon_library);
  copy_text(logon.procedure, spec.procedure);
  copy_text(logon.app_user_id, spec.app_user_id);
  copy_text(logon.app_password, spec.app_password);
}

void fill_transfer_request(const TransferSpec& spec, TransferRequest& request) {
  std::memset(&request, 0, sizeof request);
  fill_logon_params(spec, request.logon);

  request.direction.set(spec.direction[0] == 'S' ? DIRECTION_SEND : DIRECTION_RECEIVE);
  // The choice begins with its code: "0- Variable Length Fields" gives 0.
  request.file_format.set(static_cast<std::uint16_t>(spec.file_format[0] - '0'));
  request.replace_pc_file.set(spec.pc_file_operation[0] == 'R' ? 1 : 0);

  const std::string_view view_name = fixed_text(spec.view_name);
  // The view is a name padded to seven characters plus the first letter of its type: "CUSTRD" and
  // "Read" give "CUSTRD R". A longer name is cut so that it cannot reach the type letter.
  std::memset(request.view, ' ', 7);
  std::memcpy(request.view, view_name.data(), std::min<std::size_t>(view_name.size(), 7));
  request.view[7] = spec.view_type[0];
  request.view[8] = 0;

  copy_text(request.member, spec.member);
  request.member_type.set(spec.member_type[0] == 'S' ? MEMBER_TYPE_SOURCE : MEMBER_TYPE_OTHER);
  request.record_length.set(decimal_value(fixed_text(spec.record_length)));
  request.replace_member.set(spec.host_file_operation[0] == 'R' ? MEMBER_REPLACE : MEMBER_ADD);
  copy_text(request.pc_file_name, spec.pc_file_name);

  // Read as a signed number, so a count of 32768 or more is negative and becomes 0: 65535 is taken
  // as -1.
  const auto count = static_cast<std::int16_t>(spec.criteria_count.get());
  request.criteria_count.set(count > 0 ? static_cast<std::uint16_t>(count) : 0);
}

}  // namespace fvx
