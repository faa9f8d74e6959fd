// The begin and identification requests and the two-step open of a view.
//
// Open reply data (after unpacking):
//   0     view kind (EBCDIC; 'L' a library member)
//   1     not interpreted
//   2     field count
//   3     bit 7: blocks travel unpacked; bits 0-1: bits 8-9 of the record
//         length - 1
//   4     bits 0-7 of the record length - 1
//   5, 6  not interpreted
//   7     the descriptors, 2 bytes each; or, when byte 8 is 0x10, two bytes
//         not interpreted and the descriptors from byte 9
//
// Open parameters of a library member: its name (8 characters on System/36,
// 10 otherwise), 'S' or 'P', and on a send the record length (one byte,
// unconverted) and 'Y' or 'N' for replacing the member's records. Of a
// view: the criteria payload (the byte 1, the wire forms, the byte 0), or
// the single byte 0 without criteria. Both travel packed.
#include "transfer/open_view.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "host/packing.h"
#include "host/protocol.h"
#include "records/transfer_spec.h"
#include "session/charset.h"
#include "session/result_codes.h"

namespace fvx {

namespace {

constexpr std::size_t APP_ID_LENGTH = 4;
constexpr std::size_t VIEW_NAME_LENGTH = 6;
constexpr std::size_t DESCRIPTORS_AT = 7;
constexpr std::size_t DESCRIPTORS_AFTER_PREFIX = 9;
constexpr std::uint8_t DESCRIPTOR_PREFIX = 0x10;
constexpr std::uint8_t UNPACKED_BLOCKS_BIT = 0x80;

// Blank-pads or cuts a zero-terminated text of a char[N] to `width`
// characters in place.
template <std::size_t N>
void pad_or_cut(char (&text)[N], std::size_t width) {
  static_assert(N > 0);
  width = std::min(width, N - 1);
  std::size_t length = strnlen(text, N);
  for (std::size_t i = std::min(length, width); i < width; ++i) text[i] = ' ';
  text[width] = '\0';
}

// The first `width` characters of a zero-terminated text, blank-padded, in
// EBCDIC at out.
template <std::size_t N>
bool put_padded_ebcdic(const char (&text)[N], std::size_t width, std::uint8_t* out) {
  std::size_t length = std::min(strnlen(text, N), width);
  std::memcpy(out, text, length);
  std::memset(out + length, ' ', width - length);
  return to_ebcdic(out, width) == width;
}

ResultCode send_and_await(RequestCode code, std::size_t length, const std::uint8_t* data, bool packed) {
  ResultCode rc = send_request_header(code, static_cast<std::uint16_t>(length), packed);
  if (rc == RC_OK && length > 0) rc = write_request_data(length, data);
  if (rc != RC_OK) return rc;
  ReplyHeader header{};
  return await_reply(header);
}

RequestCode open_code(const TransferRequest& request) {
  return request.direction.get() == DIRECTION_RECEIVE ? REQ_OPEN_RECEIVE : REQ_OPEN_SEND;
}

ResultCode send_view_name(TransferContext& ctx, const TransferRequest& request) {
  std::uint8_t name[VIEW_NAME_LENGTH];
  if (!put_padded_ebcdic(request.view, VIEW_NAME_LENGTH, name)) return RC_TO_EBCDIC;
  ResultCode rc = send_request_header(open_code(request), VIEW_NAME_LENGTH, false);
  if (rc == RC_OK) rc = write_request_data(VIEW_NAME_LENGTH, name);
  if (rc != RC_OK) return rc;
  ReplyHeader header{};
  rc = await_reply(header);
  if (rc != RC_OK) return rc;
  bool packed = false;
  const std::size_t length = decode_length(header.length, packed);
  const std::size_t screen_bytes = length + (length + PACK_GROUP_DATA - 1) / PACK_GROUP_DATA;
  if (screen_bytes > PROTO_DATA_SIZE) return RC_SCREEN_READ;
  std::array<std::uint8_t, SCREEN_SIZE> reply{};
  rc = read_reply_data(std::span(reply).first(screen_bytes));
  if (rc != RC_OK) return rc;
  const std::size_t data_length = unpack_7in8(screen_bytes, reply);
  return read_open_reply(ctx, std::span(reply.data(), data_length));
}

// The open parameters of a library member, into out; their length.
ResultCode member_parameters(TransferContext& ctx, const TransferRequest& request, std::uint8_t* out,
                             std::size_t& length) {
  const std::size_t name_length = ctx.system_type == SYSTEM_36 ? 8 : 10;
  if (!put_padded_ebcdic(request.member, name_length, out)) return RC_TO_EBCDIC;
  length = name_length;
  ctx.member_kind = request.member_type.get() == MEMBER_TYPE_SOURCE ? 'S' : 'P';
  out[length] = static_cast<std::uint8_t>(ctx.member_kind);
  if (to_ebcdic(out + length, 1) != 1) return RC_TO_EBCDIC;
  ++length;
  if (request.direction.get() == DIRECTION_SEND) {
    // The length travels in one byte; 0 (no digits in the specification) or
    // a longer one would cut every line to a length nobody asked for.
    const std::uint16_t record_length = request.record_length.get();
    if (record_length == 0 || record_length > 0xFF) return RC_BAD_RECORD;
    ctx.library_record_length = static_cast<std::uint8_t>(record_length);
    out[length++] = ctx.library_record_length;
    out[length] = request.replace_member.get() == MEMBER_REPLACE ? 'Y' : 'N';
    if (to_ebcdic(out + length, 1) != 1) return RC_TO_EBCDIC;
    ++length;
  }
  return RC_OK;
}

ResultCode send_open_parameters(TransferContext& ctx, const TransferRequest& request,
                                std::span<const SelectionCriterion> criteria) {
  // Room for the longest payload packed in place.
  std::array<std::uint8_t, packed_size(CRITERIA_PAYLOAD_MAX + 1)> payload{};
  std::size_t length = 0;
  if (ctx.is_library()) {
    ResultCode rc = member_parameters(ctx, request, payload.data(), length);
    if (rc != RC_OK) return rc;
  } else if (request.criteria_count.get() > 0 && !criteria.empty()) {
    const std::size_t count = std::min<std::size_t>(request.criteria_count.get(), criteria.size());
    ResultCode rc = encode_criteria_payload(criteria.first(count), std::span(ctx.fields.data(), ctx.field_count),
                                            spec_numeric_options(current_spec), payload, length);
    if (rc != RC_OK) return rc;
  } else {
    payload[length++] = 0;
  }
  std::size_t remainder = 0;
  const std::size_t packed = pack_7in8(length, payload, remainder);
  return send_and_await(open_code(request), packed, payload.data(), true);
}

}  // namespace

ResultCode begin_host_transfer(TransferRequest& request) {
  ResultCode rc = send_and_await(REQ_BEGIN_TRANSFER, 0, nullptr, false);
  if (rc != RC_OK) return rc;
  pad_or_cut(request.logon.app_user_id, APP_ID_LENGTH);
  pad_or_cut(request.logon.app_password, APP_ID_LENGTH);
  std::uint8_t identity[2 * APP_ID_LENGTH];
  std::memcpy(identity, request.logon.app_user_id, APP_ID_LENGTH);
  std::memcpy(identity + APP_ID_LENGTH, request.logon.app_password, APP_ID_LENGTH);
  if (to_ebcdic(identity, sizeof identity) != sizeof identity) return RC_TO_EBCDIC;
  return send_and_await(REQ_IDENTIFY, sizeof identity, identity, false);
}

ResultCode read_open_reply(TransferContext& ctx, std::span<std::uint8_t> data) {
  if (data.size() < DESCRIPTORS_AT) return RC_BAD_FIELD_LIST;
  if (to_ascii(data.data(), 1) != 1) return RC_TO_ASCII;
  ctx.view_kind = static_cast<char>(data[0]);
  const std::size_t count = data[2];
  ctx.unpacked_blocks = (data[3] & UNPACKED_BLOCKS_BIT) != 0;
  ctx.host_record_length = static_cast<std::uint16_t>((data[3] & 0x03) << 8 | data[4]);
  const std::size_t first =
      data.size() > 8 && data[8] == DESCRIPTOR_PREFIX ? DESCRIPTORS_AFTER_PREFIX : DESCRIPTORS_AT;
  if (count > MAX_HOST_FIELDS || first + 2 * count > data.size()) return RC_BAD_FIELD_LIST;
  ctx.field_count = static_cast<std::uint8_t>(count);
  for (std::size_t i = 0; i < count; ++i) {
    ctx.fields[i] = FieldDescriptor{data[first + 2 * i], data[first + 2 * i + 1]};
  }
  // A view's fields make up its record; ones that run past it would be
  // read from the next record or past the block.
  if (!ctx.is_library() && fields_length(std::span(ctx.fields.data(), count)) > ctx.record_stride()) {
    return RC_BAD_FIELD_LIST;
  }
  ctx.record_count = 0;
  ctx.pending_bytes = 0;
  ctx.s36_record_remaining = 0;
  ctx.s36_pending_control = 0;
  ctx.s36_pending_blanks = 0;
  ctx.library_record_length = static_cast<std::uint8_t>((ctx.host_record_length & 0xFF) + 1);
  return RC_OK;
}

ResultCode open_view(TransferContext& ctx, TransferRequest& request, std::span<const SelectionCriterion> criteria) {
  ResultCode rc = send_view_name(ctx, request);
  if (rc != RC_OK) return rc;
  return send_open_parameters(ctx, request, criteria);
}

}  // namespace fvx
