// The upload loop. Intermediate blocks are sent without waiting for the
// host's reply, so that the next block is assembled while the host stores
// the previous one; before anything else is written into the screen the
// answer to that block is awaited (the reply-ready poll with its 90-second
// limit) and its reply checked, also before the end-of-data request and
// before the exchange is ended after a failure.
//
// End-of-data request of a System/36 member: the 2 bytes of the record
// count's low 16 bits, high byte first, packed.
#include "transfer/upload.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "dos/files.h"
#include "formats/dif.h"
#include "formats/format.h"
#include "formats/worksheet.h"
#include "host/packing.h"
#include "host/protocol.h"
#include "records/fixed_text.h"
#include "records/transfer_spec.h"
#include "session/result_codes.h"
#include "session/session.h"
#include "transfer/block_exchange.h"
#include "transfer/library_lines.h"
#include "transfer/open_view.h"
#include "transfer/pc_chunk.h"
#include "transfer/progress.h"
#include "transfer/transfer_context.h"
#include "transfer/upload_blocks.h"

namespace fvx {

namespace {

constexpr std::size_t READ_BUFFER_SIZE = 4096;

// Sends blocks as REQ_OPEN_SEND; remembers an intermediate block whose
// reply is still to come.
class HostBlockSender final : public BlockSender {
 public:
  explicit HostBlockSender(const TransferContext& ctx) : ctx_(ctx) {}

  ResultCode send_block(std::span<std::uint8_t> block, std::size_t length, bool last) override {
    const bool packed = ctx_.is_s36_library() || !ctx_.unpacked_blocks;
    std::size_t data_length = length;
    if (ctx_.is_s36_library()) {
      // Whole sectors: the zeros behind the last record end its sector.
      data_length = (length + 255) / 256 * 256;
      std::memset(block.data() + length, 0, data_length - length);
    }
    std::size_t screen_bytes = data_length;
    if (packed) {
      std::size_t remainder = 0;
      screen_bytes = pack_7in8(data_length, block, remainder);
      if (screen_bytes == 0 && data_length > 0) return RC_BAD_RECORD;
    }
    ResultCode rc = await_previous();
    if (rc == RC_OK) rc = write_request_data(screen_bytes, block.data());
    if (rc == RC_OK) rc = send_request_header(REQ_OPEN_SEND, static_cast<std::uint16_t>(data_length), packed);
    if (rc != RC_OK) return rc;
    if (!last) {
      outstanding_ = true;  // also when the Enter fails: once the key is out, the host answers
      return press_enter_no_wait(sent_at_);
    }
    return press_enter_and_check();
  }

  // The reply of the intermediate block still out, if any. Its header is
  // checked too, so that a host that refused a block is not taken for one
  // that stored it.
  ResultCode await_previous() {
    if (!outstanding_) return RC_OK;
    outstanding_ = false;
    ResultCode rc = await_host_answer(sent_at_);
    if (rc != RC_OK) return rc;
    ReplyHeader header{};
    return read_reply_header(header);
  }

  static ResultCode press_enter_and_check() {
    ResultCode rc = press_enter_and_wait(HOST_ANSWER_TIMEOUT);
    if (rc != RC_OK) return rc;
    ReplyHeader header{};
    return read_reply_header(header);
  }

 private:
  const TransferContext& ctx_;
  bool outstanding_ = false;
  std::uint32_t sent_at_ = 0;
};

ResultCode send_end_of_data(const TransferContext& ctx, HostBlockSender& sender) {
  ResultCode rc = sender.await_previous();
  if (rc != RC_OK) return rc;
  if (ctx.is_s36_library()) {
    std::uint8_t data[PACK_GROUP_SIZE] = {static_cast<std::uint8_t>((ctx.record_count >> 8) & 0xFF),
                                          static_cast<std::uint8_t>(ctx.record_count & 0xFF)};
    std::size_t remainder = 0;
    const std::size_t packed = pack_7in8(2, data, remainder);
    rc = write_request_data(packed, data);
    if (rc == RC_OK) rc = send_request_header(REQ_END_OF_DATA, static_cast<std::uint16_t>(packed), true);
  } else {
    rc = send_request_header(REQ_END_OF_DATA, 0, false);
  }
  if (rc != RC_OK) return rc;
  return HostBlockSender::press_enter_and_check();
}

// Positions a DIF or worksheet file on its first record of data.
ResultCode skip_file_header(int file_format, dos::File& file) {
  if (file_format == FORMAT_DIF) return find_first_dif_tuple(file) < 0 ? RC_BAD_RECORD : RC_OK;
  if (file_format == FORMAT_WORKSHEET) return find_worksheet_data(file) < 0 ? RC_BAD_RECORD : RC_OK;
  return RC_OK;
}

// Turns the records of one chunk into host records in the blocks.
class ChunkConverter {
 public:
  ChunkConverter(TransferContext& ctx, const FormatOps* ops, FormatContext& format, UploadBlocks& blocks,
                 std::span<std::uint8_t> s36_record)
      : ctx_(ctx), ops_(ops), format_(format), blocks_(blocks), s36_record_(s36_record) {}

  // end_of_data: the file's own end marker was read.
  ResultCode convert(std::span<const std::uint8_t> chunk, bool& end_of_data) {
    end_of_data = false;
    for (std::size_t at = 0; at < chunk.size() && !end_of_data;) {
      std::size_t consumed = 0;
      const std::uint32_t records_before = ctx_.record_count;
      ResultCode rc = convert_record(chunk.subspan(at), consumed, end_of_data);
      if (rc != RC_OK) return rc;
      // A worksheet row missing from the file is a record of defaults read
      // without bytes; a call that neither reads nor makes a record would loop.
      if (consumed == 0 && ctx_.record_count == records_before) return RC_BAD_RECORD;
      at += consumed;
    }
    return RC_OK;
  }

 private:
  ResultCode convert_record(std::span<const std::uint8_t> pc, std::size_t& consumed, bool& end_of_data) {
    if (ctx_.is_s36_library()) {
      std::size_t produced = 0;
      ResultCode rc = line_to_s36_record(ctx_, pc, s36_record_, consumed, produced);
      return rc != RC_OK ? rc : blocks_.append_split(s36_record_.data(), produced);
    }
    if (ctx_.is_library()) {
      ResultCode rc = blocks_.make_room(ctx_.library_record_length);
      if (rc == RC_OK) rc = line_to_library_record(ctx_, pc, std::span(blocks_.next(), ctx_.library_record_length), consumed);
      if (rc != RC_OK) return rc;
      blocks_.added(ctx_.library_record_length);
      ++ctx_.record_count;
      return RC_OK;
    }
    ResultCode rc = blocks_.make_room(ctx_.record_stride());
    if (rc != RC_OK) return rc;
    RecordRead read;
    rc = read_pc_record(*ops_, format_, pc, ctx_.record_count, std::span(blocks_.next(), ctx_.record_stride()), read);
    if (rc != RC_OK) return rc;
    consumed = read.consumed;
    end_of_data = read.end_of_data;
    if (read.produced > 0) {
      blocks_.added(read.produced);
      ++ctx_.record_count;
    }
    return RC_OK;
  }

  TransferContext& ctx_;
  const FormatOps* ops_;
  FormatContext& format_;
  UploadBlocks& blocks_;
  std::span<std::uint8_t> s36_record_;
};

}  // namespace

ResultCode upload_file(TransferRequest& request, std::span<const SelectionCriterion> criteria,
                       std::uint32_t& record_count) {
  TransferContext ctx;
  ctx.system_type = request.logon.system_type.get();
  show_progress(Msg::OPENING_VIEW, std::string(fixed_text(request.view)).c_str());
  ResultCode rc = open_view(ctx, request, criteria);
  record_count = 0;
  if (rc != RC_OK) {
    await_cancelled_request(rc);
    return rc;
  }

  const std::string file_name = std::string(fixed_text(request.pc_file_name));
  show_progress(Msg::OPENING_PC_FILE, file_name.c_str());
  // Only a file of the current directory is sent, as only one is written.
  auto opened = dos::is_plain_file_name(file_name)
                    ? dos::File::open(file_name, dos::OpenMode::Read)
                    : dos::Result<dos::File>(dos::Error{EINVAL, "not a file of the current directory: " + file_name});
  if (!opened.ok()) {
    close_exchange(RC_PC_FILE_OPEN);
    return RC_PC_FILE_OPEN;
  }
  dos::File& file = opened.value();
  // A library member is read as text whatever the format says.
  const int file_format = ctx.is_library() ? FORMAT_DELIMITED : request.file_format.get();
  const FormatOps* ops = ctx.is_library() ? nullptr : find_format(file_format);
  if (!ctx.is_library() && (ops == nullptr || ops->read_record == nullptr)) rc = RC_NO_FORMAT_ROUTINE;
  if (rc == RC_OK && !ctx.is_library()) rc = skip_file_header(file_format, file);
  if (rc != RC_OK) {
    close_exchange(rc);
    return rc;
  }
  FormatContext format = make_format_context(current_spec, std::span(ctx.fields.data(), ctx.field_count),
                                             ctx.record_stride(), ctx.unpacked_blocks);

  show_progress(Msg::EXECUTING_UPLOAD, file_name.c_str());
  // One buffer for the whole transfer: the chunk read, the block being
  // assembled, a compressed System/36 record.
  std::vector<std::uint8_t> buffer;
  try {
    buffer.resize(READ_BUFFER_SIZE + UPLOAD_BLOCK_BUFFER + S36_RECORD_MAX);
  } catch (const std::bad_alloc&) {
    close_exchange(RC_NO_MEMORY);
    return RC_NO_MEMORY;
  }
  std::uint8_t* chunk = buffer.data();
  std::span<std::uint8_t> block(buffer.data() + READ_BUFFER_SIZE, UPLOAD_BLOCK_BUFFER);
  std::span<std::uint8_t> s36_record(buffer.data() + READ_BUFFER_SIZE + UPLOAD_BLOCK_BUFFER, S36_RECORD_MAX);

  // Member text is cut at its own line ends (pc_chunk.h), whatever the system.
  const std::uint8_t end_of_line = '\n';
  HostBlockSender sender(ctx);
  UploadBlocks blocks(ctx, block, sender);
  ChunkConverter converter(ctx, ops, format, blocks, s36_record);
  for (std::size_t usable = 1; usable > 0 && rc == RC_OK;) {
    if (abort_requested()) {
      rc = RC_CANCELLED;
      break;
    }
    rc = read_pc_chunk(file, std::span(chunk, READ_BUFFER_SIZE), end_of_line, ctx, format, file_format, usable);
    if (rc != RC_OK) break;
    bool end_of_data = false;
    rc = converter.convert(std::span(chunk, usable), end_of_data);
    if (rc != RC_OK) break;
    if (end_of_data) usable = 0;
    if (usable == 0) {
      rc = blocks.send_last();
      if (rc == RC_OK) rc = send_end_of_data(ctx, sender);
    }
  }
  sender.await_previous();
  close_exchange(rc);
  if (rc == RC_OK) show_progress(Msg::UPLOAD_COMPLETED, " ");
  record_count = ctx.record_count;
  return rc;
}

}  // namespace fvx
