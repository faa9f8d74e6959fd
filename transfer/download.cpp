// The download loop. The next block is requested before the current one is
// converted and written, so that the host prepares it meanwhile; the
// answer is awaited only afterwards. When the conversion or the write
// fails while that request is out, its answer is still awaited before the
// exchange is ended, so that the end request is not written into a screen
// the host is about to overwrite.
#include "transfer/download.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "dos/files.h"
#include "formats/format.h"
#include "host/protocol.h"
#include "records/fixed_text.h"
#include "records/transfer_spec.h"
#include "session/result_codes.h"
#include "session/session.h"
#include "transfer/block_exchange.h"
#include "transfer/convert_block.h"
#include "transfer/open_view.h"
#include "transfer/progress.h"
#include "transfer/transfer_context.h"

namespace fvx {

namespace {

// Library members are plain text whatever the format says: no header or
// trailer, and an appended file continues over a final 0x1A.
constexpr FormatOps PLAIN_TEXT{};

// Writes the PC form of whole records and counts the records that are in
// the file: the record count also takes in a failed record and the records
// of a failed block, which never reach it, while the DIF trailer must give
// the tuples the file holds. Whenever the engine writes, the record count
// is that of the records whose output it hands over. A write that does not
// all go out is taken back, so that the file still ends on a whole record.
class FileSink final : public OutputSink {
 public:
  FileSink(dos::File& file, const std::uint32_t& record_count) : file_(file), record_count_(record_count) {}
  ResultCode write(std::span<const std::uint8_t> bytes) override {
    if (bytes.empty()) {
      records_in_file_ = record_count_;
      return RC_OK;
    }
    const std::int64_t at = lseek(file_.fd(), 0, SEEK_CUR);
    if (!file_.write_all(bytes)) {
      if (at >= 0 && file_.truncate(at)) file_.seek(at);
      return RC_PC_FILE_WRITE;
    }
    records_in_file_ = record_count_;
    return RC_OK;
  }
  std::uint32_t records_in_file() const { return records_in_file_; }

 private:
  dos::File& file_;
  const std::uint32_t& record_count_;
  std::uint32_t records_in_file_ = 0;
};

// Opens the PC file for reading and writing, creating it when missing. The
// PC file is a file of the current directory: a name with a path is
// refused, so that a specification never writes elsewhere. The name may be
// a link of the user's; a file the program creates itself is never created
// where a dangling link points.
dos::Result<dos::File> open_pc_file(const std::string& name, bool& created) {
  created = false;
  if (!dos::is_plain_file_name(name)) return dos::Error{EINVAL, "not a file of the current directory: " + name};
  auto existing = dos::File::open(name, dos::OpenMode::ReadWrite);
  if (existing.ok() || existing.error().code != ENOENT) return existing;
  auto made = dos::File::open(name, dos::OpenMode::CreateNew);
  created = made.ok();
  return made;
}

// A file this download created and never wrote goes again, when the name
// still names it: the directory is as it was.
void remove_unwritten_file(dos::File& file, const std::string& name) {
  struct stat opened {};
  struct stat named {};
  if (fstat(file.fd(), &opened) == 0 && lstat(name.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
      opened.st_ino == named.st_ino && named.st_size == 0) {
    unlink(name.c_str());
  }
}

// Where an extended file takes new rows, found before anything is asked of
// the host (an existing DIF or worksheet file whose rows cannot be found is
// refused unchanged). Nothing is written yet; `length` is the file's.
ResultCode position_pc_file(const TransferRequest& request, const FormatOps& ops, FormatContext& format,
                            dos::File& file, std::int64_t& length) {
  format.rows_before = 0;
  length = file.length();
  if (length < 0) return RC_PC_FILE_READ;
  if (request.replace_pc_file.get() == 1) return RC_OK;
  if (file.seek(length) < 0) return RC_PC_FILE_READ;
  if (length == 0) return RC_OK;
  return position_for_append(ops, format, file);
}

// The first block of records is in hand: only now is a file to be replaced
// cut, and a new table begun with its header.
ResultCode start_pc_file(const TransferRequest& request, const FormatOps& ops, FormatContext& format,
                         dos::File& file, std::int64_t length) {
  if (request.replace_pc_file.get() == 1) {
    if (!file.truncate(0) || file.seek(0) < 0) return RC_PC_FILE_WRITE;
    return write_pc_header(ops, format, file);
  }
  return length == 0 ? write_pc_header(ops, format, file) : RC_OK;
}

ResultCode request_first_block(std::span<std::uint8_t> block, CopiedBlock& copied) {
  ResultCode rc = send_request_header(REQ_NEXT_BLOCK, 0, false);
  if (rc == RC_OK) rc = press_enter_and_wait(HOST_ANSWER_TIMEOUT);
  ReplyHeader header{};
  if (rc == RC_OK) rc = read_reply_header(header);
  if (rc == RC_OK) rc = copy_data_block(header, block, copied);
  return rc;
}

// The blocks from the first on, until the host has no more or something
// fails; the file then gets its trailer. A block is copied off the screen
// as soon as its reply is there, and unpacked only once the next request
// is out, so that the host works on that request meanwhile.
ResultCode receive_blocks(TransferContext& ctx, const FormatOps& ops, FormatContext& format,
                          std::span<std::uint8_t> block, PcOutput& out, FileSink& sink, CopiedBlock copied) {
  ResultCode rc = RC_OK;
  bool outstanding = false;
  std::uint32_t sent_at = 0;
  while (copied.present) {
    if (abort_requested()) {
      rc = RC_CANCELLED;
      break;
    }
    rc = send_request_header(REQ_NEXT_BLOCK, 0, false);
    if (rc != RC_OK) break;
    // Also when the Enter fails: once the key is out, the host answers.
    outstanding = true;
    rc = press_enter_no_wait(sent_at);
    if (rc != RC_OK) break;
    const std::size_t length = unpack_copied_block(copied, block);
    if (length > 0) {
      out.clear();
      rc = convert_block(ctx, ops, format, block.first(length), out, sink);
      if (rc == RC_OK) rc = sink.write(out.bytes());
      if (rc != RC_OK) break;
    }
    rc = await_host_answer(sent_at);
    outstanding = false;
    if (rc != RC_OK) break;
    ReplyHeader header{};
    rc = read_reply_header(header);
    if (rc == RC_OK) rc = copy_data_block(header, block, copied);
    if (rc != RC_OK) break;
  }
  if (outstanding) await_host_answer(sent_at);
  return rc;
}

}  // namespace

ResultCode download_file(TransferRequest& request, std::span<const SelectionCriterion> criteria,
                         std::uint32_t& record_count) {
  TransferContext ctx;
  ctx.system_type = request.logon.system_type.get();
  show_progress(Msg::OPENING_VIEW, std::string(fixed_text(request.view)).c_str());
  ResultCode rc = open_view(ctx, request, criteria);
  if (rc != RC_OK) {
    close_exchange(rc);
    record_count = ctx.record_count;
    return rc;
  }

  const std::string file_name = std::string(fixed_text(request.pc_file_name));
  show_progress(Msg::OPENING_PC_FILE, file_name.c_str());
  const FormatOps* found = ctx.is_library() ? nullptr : find_format(request.file_format.get());
  const FormatOps& ops = found != nullptr ? *found : PLAIN_TEXT;
  FormatContext format = make_format_context(current_spec, std::span(ctx.fields.data(), ctx.field_count),
                                             ctx.record_stride(), ctx.unpacked_blocks);
  bool created = false;
  auto opened = open_pc_file(file_name, created);
  if (!opened.ok()) {
    close_exchange(RC_PC_FILE_OPEN);
    record_count = 0;
    return RC_PC_FILE_OPEN;
  }
  dos::File& file = opened.value();
  std::int64_t length = 0;
  rc = position_pc_file(request, ops, format, file, length);
  // Until the first block is in hand nothing is written: a transfer that
  // fails before leaves the file as it was, or no file.
  auto give_up = [&](ResultCode failure) {
    if (created) remove_unwritten_file(file, file_name);
    file.close();
    close_exchange(failure);
    record_count = 0;
    return failure;
  };
  if (rc != RC_OK) return give_up(rc);

  show_progress(Msg::EXECUTING_DOWNLOAD, file_name.c_str());
  // One buffer for the whole transfer: the block read from the screen,
  // then the output of the largest block.
  const std::size_t output_size = download_output_size(ctx, ops, format);
  std::vector<std::uint8_t> buffer;
  try {
    buffer.resize(SCREEN_SIZE + output_size);
  } catch (const std::bad_alloc&) {
    return give_up(RC_NO_MEMORY);
  }
  std::span<std::uint8_t> block(buffer.data(), SCREEN_SIZE);
  PcOutput out(std::span(buffer.data() + SCREEN_SIZE, output_size));

  CopiedBlock copied;
  rc = request_first_block(block, copied);
  if (rc != RC_OK) return give_up(rc);
  // A format without a writer fails on its first record: the file is not
  // cut for a transfer that cannot write it, only for a view that sent none.
  const bool writable = found != nullptr || ctx.is_library();
  if (writable) rc = start_pc_file(request, ops, format, file, length);
  if (rc != RC_OK) return give_up(rc);
  FileSink sink(file, ctx.record_count);
  rc = receive_blocks(ctx, ops, format, block, out, sink, copied);
  if (!writable && rc == RC_OK) rc = start_pc_file(request, ops, format, file, length);

  show_progress(Msg::DOWNLOAD_COMPLETED, " ");
  close_exchange(rc);
  if (!writable && rc != RC_OK) {
    if (created) remove_unwritten_file(file, file_name);
    file.close();
    record_count = ctx.record_count;
    return rc;
  }
  ResultCode finish = write_pc_trailer(ops, format, file, sink.records_in_file());
  if (file.close() != 0 && finish == RC_OK) finish = RC_PC_FILE_WRITE;
  record_count = ctx.record_count;
  return rc != RC_OK ? rc : finish;
}

}  // namespace fvx
