// Block requests, answers and replies of the download and upload loops.
#include "transfer/block_exchange.h"

#include "host/host_error.h"
#include "host/packing.h"
#include "session/control_block.h"
#include "session/result_codes.h"
#include "session/session.h"

namespace fvx {

// Carries a block transfer's exchange from the Enter key to the unpacked data. The time noted by
// press_enter_no_wait starts the limit in await_host_answer; the header checked by
// read_reply_header then tells copy_data_block what to read, and its CopiedBlock tells
// unpack_copied_block how to finish.
bool session_connected() { return session_active(); }

bool session_takes_requests() {
  return session_connected() && (read_block_byte(CB_KEYBOARD_STATE) & KBD_INPUT_INHIBITED) == 0;
}

void await_cancelled_request(ResultCode outcome) {
  if (outcome != RC_CANCELLED || !session_connected() || host_answered()) return;
  // The time the request went out is not known here, so the limit runs from now. The result is
  // dropped: the transfer already has its outcome.
  await_host_answer(clock_seconds());
}

void close_exchange(ResultCode outcome) {
  // The wait has to come first, since the keyboard can still be locked by the cancelled request
  // and the end request would then be left out.
  await_cancelled_request(outcome);
  if (session_takes_requests()) end_exchange();
}

ResultCode press_enter_no_wait(std::uint32_t& sent_at) {
  ResultCode rc = send_key(KEY_ENTER, true, HOST_ANSWER_TIMEOUT);
  // Taken after send_key returns, so time spent waiting for the keyboard does not count towards
  // the answer's limit. It is set even when the key failed.
  sent_at = clock_seconds();
  return rc;
}

ResultCode await_host_answer(std::uint32_t sent_at) {
  SessionPoll poll;
  for (;;) {
    poll.look();
    // Looked at before the failure checks, so an answer that has arrived counts even if the
    // session has just ended.
    if (host_answered()) return RC_OK;
    // A session without its host, or without its emulator, will not
    // answer: no need to sit out the 90 seconds. Whether the emulator
    // still holds its image costs a system call: asked when the clock is.
    if (read_block_byte(CB_SESSION_ACTIVE) == 0) return RC_BLOCK_NO_ANSWER;
    if (poll.clock_due() && (!session_connected() || clock_seconds() - sent_at > HOST_ANSWER_TIMEOUT)) {
      return RC_BLOCK_NO_ANSWER;
    }
    poll.pause();
  }
}

ResultCode read_reply_header(ReplyHeader& header) {
  auto* bytes = reinterpret_cast<std::uint8_t*>(&header);
  if (read_screen(PROTO_MARKER_POSITION, sizeof header, bytes) != sizeof header) return RC_SCREEN_READ;
  if (header.marker != REPLY_MARKER) return RC_NO_REPLY_MARKER;
  if (header.code == REPLY_ERROR) return decode_host_error();
  return RC_OK;
}

ResultCode copy_data_block(const ReplyHeader& header, std::span<std::uint8_t> buffer, CopiedBlock& block) {
  // Cleared first, so that every early return leaves a block that unpacks to length 0.
  block = CopiedBlock{};
  if (header.code == REPLY_NO_MORE_RECORDS) return RC_OK;
  block.present = true;
  const std::size_t data_length = decode_length(header.length, block.packed);
  const std::size_t screen_bytes = block.packed ? packed_size(data_length) : data_length;
  // The limits apply to the bytes as they stand on the screen, packed or not. They must be checked
  // before first(), which requires a count within the span.
  if (screen_bytes > PROTO_DATA_SIZE || screen_bytes > buffer.size()) return RC_SCREEN_READ;
  if (screen_bytes == 0) return RC_OK;
  ResultCode rc = read_reply_data(std::span(buffer).first(screen_bytes));
  if (rc != RC_OK) return rc;
  // Set only after a successful read; an empty block keeps 0 but is still marked present, unlike
  // the end of the records.
  block.screen_bytes = screen_bytes;
  return RC_OK;
}

std::size_t unpack_copied_block(const CopiedBlock& block, std::span<std::uint8_t> buffer) {
  if (block.screen_bytes == 0) return 0;
  return block.packed ? unpack_7in8(block.screen_bytes, buffer) : block.screen_bytes;
}

ResultCode read_data_block(const ReplyHeader& header, std::span<std::uint8_t> buffer, bool& present,
                           std::size_t& length) {
  CopiedBlock block;
  ResultCode rc = copy_data_block(header, buffer, block);
  present = block.present;
  length = rc == RC_OK ? unpack_copied_block(block, buffer) : 0;
  return rc;
}

}  // namespace fvx
