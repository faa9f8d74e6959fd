// The screen message protocol with the host application: the PC writes a
// request into fixed positions of the session's screen, presses Enter,
// waits for the host's answer and reads the reply from the same positions.
//
//   position  request (PC -> host)        reply (host -> PC)
//   3         -                           reply marker 0xFF
//   4         request code                reply code (0xFB = error)
//   5-7       length field                length field
//   9...      request data                reply data (at most 1911 bytes)
//
// Length field: a 12-bit length v and a packed flag,
//   byte 1 = 0xE0 + (v >> 8) when 7-in-8 packed, 0xF0 + (v >> 8) when not,
//   byte 2 = 0xF0 + ((v >> 4) & 0x0F), byte 3 = 0xF0 + (v & 0x0F).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "host/request_codes.h"
#include "session/control_block.h"
#include "session/result_codes.h"

namespace fvx {

inline constexpr int PROTO_MARKER_POSITION = 3;
inline constexpr int PROTO_CODE_POSITION = 4;
inline constexpr int PROTO_LENGTH_POSITION = 5;
inline constexpr int PROTO_DATA_POSITION = 9;
inline constexpr std::size_t PROTO_DATA_SIZE = SCREEN_SIZE - PROTO_DATA_POSITION;  // 1911
inline constexpr std::uint16_t MAX_LENGTH_FIELD = 0x0FFF;
// Every host answer is waited for this long.
inline constexpr std::uint32_t HOST_ANSWER_TIMEOUT = 90;

// Positions 3-7 of a reply.
struct ReplyHeader {
  std::uint8_t marker;
  std::uint8_t code;
  std::uint8_t length[3];
};
static_assert(sizeof(ReplyHeader) == 5);
static_assert(offsetof(ReplyHeader, marker) == 0);
static_assert(offsetof(ReplyHeader, code) == 1);
static_assert(offsetof(ReplyHeader, length) == 2);

// Reply data is read here; it stays until the next read.
extern std::array<std::uint8_t, SCREEN_SIZE> receive_buffer;

// v above 4095 is cut to its low 12 bits.
void encode_length(std::uint16_t v, bool packed, std::uint8_t out[3]);
std::uint16_t decode_length(const std::uint8_t in[3], bool& packed);

// Code at position 4 and the length field at 5-7, in one write.
ResultCode send_request_header(RequestCode code, std::uint16_t length, bool packed);
// n bytes at position 9.
ResultCode write_request_data(std::size_t n, const std::uint8_t* data);
// dest.size() bytes from position 9.
ResultCode read_reply_data(std::span<std::uint8_t> dest);
// Enter, the wait for the answer, then positions 3-7 into header: a marker
// other than 0xFF gives RC_NO_REPLY_MARKER, an error reply its host code.
ResultCode await_reply(ReplyHeader& header);
// REQ_END_TRANSFER and the wait; an error reply gives its host code. The
// marker is not checked.
ResultCode end_exchange();

}  // namespace fvx
