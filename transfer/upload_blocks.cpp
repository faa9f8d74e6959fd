// Upload block assembly with the capacities of packed, unpacked and
// System/36 member blocks.
#include "transfer/upload_blocks.h"

#include <algorithm>
#include <cstring>

#include "session/result_codes.h"
#include "transfer/progress.h"

namespace fvx {

// Lays records end to end in a buffer owned by the caller and passes it to the sender when the
// next bytes would exceed the capacity. The fill count lives in the shared context, so a partly
// filled block survives from one chunk to the next. Callers ask for room, write at next(), then
// report the length with added().
std::size_t upload_block_capacity(const TransferContext& ctx) {
  if (ctx.is_s36_library()) return S36_BLOCK_SIZE;
  return ctx.unpacked_blocks ? UNPACKED_BLOCK_CAPACITY : PACKED_BLOCK_CAPACITY;
}

UploadBlocks::UploadBlocks(TransferContext& ctx, std::span<std::uint8_t> block, BlockSender& sender)
    : ctx_(ctx), block_(block), sender_(sender), capacity_(upload_block_capacity(ctx)) {}

ResultCode UploadBlocks::send_pending(bool last) {
  ResultCode rc = sender_.send_block(block_, ctx_.pending_bytes, last);
  // Cleared after a failed send too, so those bytes are not offered again by send_last.
  ctx_.pending_bytes = 0;
  if (rc == RC_OK) show_progress_count(Msg::RECORDS_SENT, ctx_.record_count);
  return rc;
}

ResultCode UploadBlocks::make_room(std::size_t room) {
  if (room > capacity_) return RC_BAD_RECORD;
  if (ctx_.pending_bytes + room <= capacity_ || ctx_.pending_bytes == 0) return RC_OK;
  return send_pending(false);
}

ResultCode UploadBlocks::append_split(const std::uint8_t* data, std::size_t n) {
  while (n > 0) {
    // A full block goes out only once more bytes follow; one filled exactly stays pending, so
    // send_last can mark it as the last.
    if (ctx_.pending_bytes == capacity_) {
      ResultCode rc = send_pending(false);
      if (rc != RC_OK) return rc;
    }
    const std::size_t take = std::min(n, capacity_ - ctx_.pending_bytes);
    std::memcpy(next(), data, take);
    added(take);
    data += take;
    n -= take;
  }
  return RC_OK;
}

ResultCode UploadBlocks::send_last() {
  if (ctx_.pending_bytes == 0) return RC_OK;
  return send_pending(true);
}

}  // namespace fvx
