// Splitting a downloaded block into records and converting each.
#include "transfer/convert_block.h"

#include <algorithm>

#include "host/protocol.h"
#include "session/result_codes.h"
#include "transfer/library_lines.h"
#include "transfer/progress.h"
#include "transfer/s36_sectors.h"

namespace fvx {

namespace {

// Notes whether the block's output went out before the block ended.
class TrackedSink final : public OutputSink {
 public:
  explicit TrackedSink(OutputSink& inner) : inner_(inner) {}
  ResultCode write(std::span<const std::uint8_t> bytes) override {
    // Set before the inner write, so a failed write counts too: the callers clear the buffer
    // either way, and positions noted earlier no longer hold.
    flushed = true;
    return inner_.write(bytes);
  }
  bool flushed = false;

 private:
  OutputSink& inner_;
};

// Makes room for `room` bytes, handing what the output holds to the sink.
ResultCode ensure_room(PcOutput& out, std::size_t room, OutputSink& sink) {
  if (out.room() >= room) return RC_OK;
  ResultCode rc = sink.write(out.bytes());
  out.clear();
  if (rc != RC_OK) return rc;
  // Room still lacking in an emptied buffer means that it is too small for one unit, and flushing
  // again would not help.
  return out.room() >= room ? RC_OK : RC_BAD_RECORD;
}

ResultCode convert_view_records(TransferContext& ctx, const FormatOps& ops, FormatContext& format,
                                std::span<const std::uint8_t> block, PcOutput& out, OutputSink& sink) {
  const std::size_t stride = ctx.record_stride();
  // Whole records only: 250 bytes with a stride of 100 give 2, and the last 50 are ignored. The
  // stride must not be 0.
  const std::size_t records = block.size() / stride;
  for (std::size_t i = 0; i < records; ++i) {
    const auto record = block.subspan(i * stride, stride);
    ResultCode rc = write_pc_record(ops, format, record, ctx.record_count, out);
    // A full buffer is flushed and the same record tried once more with the same record_count,
    // which is why the count rises only afterwards. With nothing to flush, a retry would be
    // pointless.
    if (rc == RC_OUTPUT_FULL && out.size() > 0) {
      rc = sink.write(out.bytes());
      out.clear();
      if (rc == RC_OK) rc = write_pc_record(ops, format, record, ctx.record_count, out);
    }
    if (rc == RC_OUTPUT_FULL) rc = RC_BAD_RECORD;  // one record larger than the whole buffer
    ++ctx.record_count;
    if (rc != RC_OK) return rc;
  }
  return RC_OK;
}

ResultCode convert_s36_sectors(TransferContext& ctx, std::span<const std::uint8_t> block, PcOutput& out,
                               OutputSink& sink) {
  const std::size_t sectors = block.size() / S36_SECTOR_SIZE;
  for (std::size_t i = 0; i < sectors; ++i) {
    ResultCode rc = ensure_room(out, S36_SECTOR_MAX_OUTPUT, sink);
    if (rc != RC_OK) return rc;
    const std::size_t mark = out.size();
    std::span<std::uint8_t> at = out.reserve(S36_SECTOR_MAX_OUTPUT);
    std::size_t consumed = 0, produced = 0;
    rc = decompress_s36_sector(ctx, block.subspan(i * S36_SECTOR_SIZE, S36_SECTOR_SIZE), at, consumed, produced);
    // The worst case was reserved, so the end is cut back to what was really produced: a mark of
    // 100 and 30 bytes give 130. This happens before the result is checked.
    out.rewind(mark + produced);
    if (rc != RC_OK) return rc;
  }
  return RC_OK;
}

ResultCode convert_member_records(TransferContext& ctx, std::span<const std::uint8_t> block, PcOutput& out,
                                  OutputSink& sink) {
  const std::size_t records = block.size() / ctx.record_stride();
  const std::size_t length = ctx.library_record_length;
  for (std::size_t i = 0, at = 0; i < records; ++i, at += length) {
    // The number of records comes from the stride but the steps from library_record_length, so
    // each slice is checked against the block. A length of 0 would convert the same spot over and
    // over.
    if (length == 0 || at + length > block.size()) return RC_BAD_RECORD;
    ResultCode rc = ensure_room(out, LIBRARY_LINE_MAX_OUTPUT, sink);
    if (rc != RC_OK) return rc;
    const std::size_t mark = out.size();
    std::span<std::uint8_t> line = out.reserve(LIBRARY_LINE_MAX_OUTPUT);
    std::size_t produced = 0;
    rc = library_record_to_line(ctx, block.subspan(at, length), line, produced);
    out.rewind(mark + produced);
    ++ctx.record_count;
    if (rc != RC_OK) return rc;
  }
  return RC_OK;
}

}  // namespace

std::size_t download_output_size(const TransferContext& ctx, const FormatOps& ops, const FormatContext& format) {
  if (ctx.is_s36_library()) {
    return std::max(DOWNLOAD_BUFFER_MIN, PROTO_DATA_SIZE / S36_SECTOR_SIZE * S36_SECTOR_MAX_OUTPUT);
  }
  if (ctx.is_library()) {
    const std::size_t line = std::size_t{ctx.library_record_length} + 2;
    // ensure_room asks for a worst-case line before each record, so the extra
    // LIBRARY_LINE_MAX_OUTPUT lets the last line of a full block fit without a flush.
    return std::max(DOWNLOAD_BUFFER_MIN, PROTO_DATA_SIZE / ctx.record_stride() * line + LIBRARY_LINE_MAX_OUTPUT);
  }
  return download_buffer_size(ops, format, PROTO_DATA_SIZE);
}

ResultCode convert_block(TransferContext& ctx, const FormatOps& ops, FormatContext& format,
                         std::span<const std::uint8_t> block, PcOutput& out, OutputSink& sink) {
  // The buffer may still hold output of earlier blocks, which a failure in this one must not
  // remove.
  const std::size_t mark = out.size();
  TrackedSink tracked(sink);
  ResultCode rc;
  // The S36 test precedes the general library test here and in download_output_size, so the buffer
  // is sized for the converter that will fill it.
  if (ctx.is_s36_library()) rc = convert_s36_sectors(ctx, block, out, tracked);
  else if (ctx.is_library()) rc = convert_member_records(ctx, block, out, tracked);
  else rc = convert_view_records(ctx, ops, format, block, out, tracked);
  if (rc != RC_OK) {
    // Without a flush, only this block's output is cut off. After one, the mark belongs to
    // contents already handed on and the buffer holds nothing but this block, so it is emptied;
    // bytes that reached the sink are not taken back.
    out.rewind(tracked.flushed ? 0 : mark);
    return rc;
  }
  show_progress_count(Msg::RECORDS_RECEIVED, ctx.record_count);
  return RC_OK;
}

}  // namespace fvx
