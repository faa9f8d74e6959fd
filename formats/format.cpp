// Dispatch to the format operations, with the checks every format shares:
// the row limit, the room in the output, the reader's progress.
#include "formats/format.h"

#include <algorithm>

#include "session/result_codes.h"

namespace fvx {

namespace {

// Runs each step of a transfer through the function slots of a FormatOps entry and supplies the
// default where a slot is empty. The context from make_format_context goes through all calls;
// position_for_append sets its rows_before, which the row limit in write_pc_record then relies on.
// Output of a failed record is taken back, and what a reader reports is checked before the caller
// may act on it.
constexpr std::uint8_t DOS_END_OF_FILE = 0x1A;

// Formats whose files have no rows of their own continue behind the last
// byte, over a final DOS end-of-file mark.
ResultCode position_at_end_mark(dos::File& file) {
  std::int64_t length = file.length();
  if (length < 0) return RC_PC_FILE_READ;
  if (length == 0) return file.seek(0) < 0 ? RC_PC_FILE_READ : RC_OK;
  std::uint8_t last = 0;
  if (file.seek(length - 1) < 0 || file.read(std::span(&last, 1)) != 1) return RC_PC_FILE_READ;
  // Only one mark is stepped over: 100 bytes ending in 0x1A continue at 99.
  std::int64_t at = last == DOS_END_OF_FILE ? length - 1 : length;
  return file.seek(at) < 0 ? RC_PC_FILE_READ : RC_OK;
}

}  // namespace

FormatContext make_format_context(const TransferSpec& spec, std::span<const FieldDescriptor> fields,
                                  std::size_t record_length, bool unpacked_blocks) {
  FormatContext ctx;
  // This is a view, so the descriptors must outlive the context.
  ctx.fields = fields;
  ctx.record_length = record_length;
  ctx.numbers = spec_numeric_options(spec);
  ctx.skip_bad_records = spec_skips_bad_records(spec);
  ctx.system_36 = spec_is_system_36(spec);
  ctx.unpacked_blocks = unpacked_blocks;
  return ctx;
}

ResultCode write_pc_header(const FormatOps& ops, FormatContext& ctx, dos::File& file) {
  return ops.write_header ? ops.write_header(ctx, file) : RC_OK;
}

ResultCode position_for_append(const FormatOps& ops, FormatContext& ctx, dos::File& file) {
  // Formats that use the default have no rows, and a count from earlier use must not remain.
  ctx.rows_before = 0;
  return ops.position_for_append ? ops.position_for_append(ctx, file) : position_at_end_mark(file);
}

ResultCode write_pc_record(const FormatOps& ops, FormatContext& ctx, std::span<const std::uint8_t> record,
                           std::uint32_t record_index, PcOutput& out) {
  if (!ops.write_record) return RC_NO_FORMAT_ROUTINE;
  // The sum is taken in 64 bits so that it cannot wrap. With a limit of 10 and 4 rows before,
  // record index 6 still passes and 7 is refused.
  if (ops.row_limit != 0 && std::uint64_t{record_index} + ctx.rows_before > ops.row_limit) return RC_TOO_MANY_ROWS;
  const std::size_t mark = out.size();
  ResultCode rc = ops.write_record(ctx, record, record_index, out);
  // Overflow is tested before the result code, because a writer may return RC_OK when it ran out
  // of room.
  if (out.overflowed()) {
    out.rewind(mark);
    return RC_OUTPUT_FULL;
  }
  if (rc != RC_OK) out.rewind(mark);
  return rc;
}

ResultCode write_pc_trailer(const FormatOps& ops, FormatContext& ctx, dos::File& file, std::uint32_t record_count) {
  return ops.write_trailer ? ops.write_trailer(ctx, file, record_count) : RC_OK;
}

std::size_t download_buffer_size(const FormatOps& ops, const FormatContext& ctx, std::size_t block_bytes) {
  if (!ops.max_record_output || ctx.record_length == 0) return DOWNLOAD_BUFFER_MIN;
  // Only whole records count: a block of 1000 bytes with records of 80 needs room for 12.
  std::size_t records = block_bytes / ctx.record_length;
  return std::max(DOWNLOAD_BUFFER_MIN, records * ops.max_record_output(ctx));
}

ResultCode read_pc_record(const FormatOps& ops, FormatContext& ctx, std::span<const std::uint8_t> pc,
                          std::uint32_t record_index, std::span<std::uint8_t> host_record, RecordRead& read) {
  // Values left from the previous record would otherwise pass for progress.
  read = RecordRead{};
  if (!ops.read_record) return RC_NO_FORMAT_ROUTINE;
  if (host_record.size() < ctx.record_length || fields_length(ctx.fields) > ctx.record_length) return RC_BAD_RECORD;
  ResultCode rc = ops.read_record(ctx, pc, record_index, host_record.first(ctx.record_length), read);
  if (rc != RC_OK) return rc;
  // Taking nothing is allowed when a record was produced or no input is left; otherwise the
  // caller's loop would stand still.
  if ((read.consumed == 0 && read.produced == 0 && !pc.empty()) || read.consumed > pc.size()) return RC_BAD_RECORD;
  if (read.produced != 0 && read.produced != ctx.record_length) return RC_BAD_RECORD;
  return RC_OK;
}

std::size_t pc_record_length(const FormatContext& ctx, int number) {
  const FormatOps* ops = find_format(number);
  return ops && ops->pc_record_length ? ops->pc_record_length(ctx) : 0;
}

}  // namespace fvx
