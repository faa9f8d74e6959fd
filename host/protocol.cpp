// The framing of requests and replies on the session's screen.
#include "host/protocol.h"

#include "host/host_error.h"
#include "session/session.h"

namespace fvx {

std::array<std::uint8_t, SCREEN_SIZE> receive_buffer{};

namespace {

constexpr std::uint8_t LENGTH_PACKED = 0xE0;
constexpr std::uint8_t LENGTH_PLAIN = 0xF0;
constexpr std::uint8_t PLAIN_FLAG = 0x10;  // set in byte 1 when not packed
constexpr std::size_t END_EXCHANGE_REPLY = 11;  // positions 3-13

}  // namespace

// Each byte carries four bits of the length: 300 is 0x12C, so packed it becomes E1 F2 FC and plain
// F1 F2 FC.
void encode_length(std::uint16_t v, bool packed, std::uint8_t out[3]) {
  v &= MAX_LENGTH_FIELD;
  out[0] = static_cast<std::uint8_t>((packed ? LENGTH_PACKED : LENGTH_PLAIN) + (v >> 8));
  out[1] = static_cast<std::uint8_t>(LENGTH_PLAIN + ((v >> 4) & 0x0F));
  out[2] = static_cast<std::uint8_t>(LENGTH_PLAIN + (v & 0x0F));
}

// Reads only the low four bits of each byte; apart from the flag, the high bits are not checked.
std::uint16_t decode_length(const std::uint8_t in[3], bool& packed) {
  packed = (in[0] & PLAIN_FLAG) == 0;
  return static_cast<std::uint16_t>((in[0] & 0x0F) << 8 | (in[1] & 0x0F) << 4 | (in[2] & 0x0F));
}

// Only places the request on the screen. The host sees it when Enter is pressed, so any request
// data must be written before await_reply().
ResultCode send_request_header(RequestCode code, std::uint16_t length, bool packed) {
  std::uint8_t header[4] = {code};
  encode_length(length, packed, header + 1);
  return write_screen(PROTO_CODE_POSITION, sizeof header, header) == sizeof header ? RC_OK : RC_SCREEN_WRITE;
}

ResultCode write_request_data(std::size_t n, const std::uint8_t* data) {
  return write_screen(PROTO_DATA_POSITION, n, data) == n ? RC_OK : RC_SCREEN_WRITE;
}

ResultCode read_reply_data(std::span<std::uint8_t> dest) {
  return read_screen(PROTO_DATA_POSITION, dest.size(), dest.data()) == dest.size() ? RC_OK : RC_SCREEN_READ;
}

ResultCode await_reply(ReplyHeader& header) {
  ResultCode rc = press_enter_and_wait(HOST_ANSWER_TIMEOUT);
  if (rc != RC_OK) return rc;
  // Filled as raw bytes, which works because the header's layout is asserted to be five bytes
  // without gaps.
  auto* bytes = reinterpret_cast<std::uint8_t*>(&header);
  if (read_screen(PROTO_MARKER_POSITION, sizeof header, bytes) != sizeof header) return RC_SCREEN_READ;
  // Checked before the code, which means nothing unless the host has really written a reply.
  if (header.marker != REPLY_MARKER) return RC_NO_REPLY_MARKER;
  if (header.code == REPLY_ERROR) return decode_host_error();
  return RC_OK;
}

ResultCode end_exchange() {
  ResultCode rc = send_request_header(REQ_END_TRANSFER, 0, false);
  if (rc != RC_OK) return rc;
  rc = press_enter_and_wait(HOST_ANSWER_TIMEOUT);
  if (rc != RC_OK) return rc;
  std::uint8_t reply[END_EXCHANGE_REPLY];
  if (read_screen(PROTO_MARKER_POSITION, sizeof reply, reply) != sizeof reply) return RC_SCREEN_READ;
  // The buffer starts at position 3, so the reply code of position 4 is at index 1.
  if (reply[PROTO_CODE_POSITION - PROTO_MARKER_POSITION] == REPLY_ERROR) return decode_host_error();
  return RC_OK;
}

}  // namespace fvx
