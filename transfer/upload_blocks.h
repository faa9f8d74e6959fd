// Assembly of upload data blocks: host records are laid end to end in a
// block of the capacity the transfer allows, and a block is handed to the
// sender when the next record would not fit. A block may be left partly
// filled between two chunks of the PC file (ctx.pending_bytes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "session/result_codes.h"
#include "transfer/transfer_context.h"

namespace fvx {

// Capacities before packing: unpacked blocks fill the data area less one
// byte; packed ones leave room for 8 screen bytes per 7; a System/36
// member travels in six sectors of 256.
inline constexpr std::size_t UNPACKED_BLOCK_CAPACITY = 1910;
inline constexpr std::size_t PACKED_BLOCK_CAPACITY = 1666;
inline constexpr std::size_t S36_BLOCK_SIZE = 1536;
// A block buffer holds any block packed in place.
inline constexpr std::size_t UPLOAD_BLOCK_BUFFER = 1920;

std::size_t upload_block_capacity(const TransferContext& ctx);

class BlockSender {
 public:
  virtual ~BlockSender() = default;
  // Sends the first `length` bytes of `block` (which it may pack in place);
  // `last` asks it to wait for the host's reply and check it.
  virtual ResultCode send_block(std::span<std::uint8_t> block, std::size_t length, bool last) = 0;
};

class UploadBlocks {
 public:
  // `block` holds UPLOAD_BLOCK_BUFFER bytes and keeps the pending block
  // between calls.
  UploadBlocks(TransferContext& ctx, std::span<std::uint8_t> block, BlockSender& sender);

  // Sends the pending block first when a record of `room` more bytes would
  // not fit in it.
  ResultCode make_room(std::size_t room);
  // Where the next record goes; after make_room it has `room` bytes.
  std::uint8_t* next() { return block_.data() + ctx_.pending_bytes; }
  void added(std::size_t n) { ctx_.pending_bytes += static_cast<std::uint32_t>(n); }

  // A System/36 record: what fits completes the block, which is sent when
  // more follows, and the rest starts the next one.
  ResultCode append_split(const std::uint8_t* data, std::size_t n);

  // The pending bytes, when there are any, as the last block.
  ResultCode send_last();

 private:
  ResultCode send_pending(bool last);

  TransferContext& ctx_;
  std::span<std::uint8_t> block_;
  BlockSender& sender_;
  std::size_t capacity_;
};

}  // namespace fvx
