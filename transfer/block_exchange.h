// The block requests and replies of the transfer loops, beside the plain
// request/reply exchange of the host protocol: Enter without waiting, the
// poll for the host's answer with its 90-second limit, and the check of a
// reply that is read after such a poll.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "host/protocol.h"
#include "session/result_codes.h"

namespace fvx {

// False once the session has lost its host (session-active byte 0): then
// no request is answered, and waiting for one would only run out the time.
bool session_connected();

// False as well while the keyboard stays locked: a host that has not
// answered within the time-out leaves it so, and a request typed into it
// would only wait out another time-out before it failed.
bool session_takes_requests();

// Escape read while the Enter of a request waited in the key slot ends the
// wait with 5000, but the emulator still takes that Enter: after a
// transfer cancelled so, this waits for the host's answer (up to 90
// seconds) so that no request is written over one the host is reading.
void await_cancelled_request(ResultCode outcome);

// REQ_END_TRANSFER when the session takes requests, once a request that
// `outcome` left out has been answered; its result is not reported (the
// transfer's own result is).
void close_exchange(ResultCode outcome);

// Enter without waiting for the answer (the key is taken once the
// keyboard is free); the time it went out in `sent_at`.
ResultCode press_enter_no_wait(std::uint32_t& sent_at);

// Polls until the host has answered a request sent at `sent_at`; 2010 when
// more than 90 seconds have passed or the session has lost its host.
ResultCode await_host_answer(std::uint32_t sent_at);

// Positions 3-7 of a reply standing in the screen: 2001 for a short read,
// 3003 for a missing marker, the host's code for an error reply.
ResultCode read_reply_header(ReplyHeader& header);

// The data block a block reply announces: none when the reply code is
// 0xFF (no more records); otherwise its bytes read into `buffer` (at least
// SCREEN_SIZE bytes) and unpacked when packed, `length` being 7 * ceil(L / 7)
// then (the padding kept), else L. 2001 for a block past the data area.
inline constexpr std::uint8_t REPLY_NO_MORE_RECORDS = 0xFF;
ResultCode read_data_block(const ReplyHeader& header, std::span<std::uint8_t> buffer, bool& present,
                           std::size_t& length);

// The same in two steps, so that the next request can go out in between:
// the block's screen bytes copied into `buffer` as they stand, then (once
// the screen is free for the next request) unpacked in place.
struct CopiedBlock {
  bool present = false;
  bool packed = false;
  std::size_t screen_bytes = 0;
};
ResultCode copy_data_block(const ReplyHeader& header, std::span<std::uint8_t> buffer, CopiedBlock& block);
// The block's length as read_data_block gives it.
std::size_t unpack_copied_block(const CopiedBlock& block, std::span<std::uint8_t> buffer);

}  // namespace fvx
