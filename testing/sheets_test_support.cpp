// Whole downloads and uploads of DIF and worksheet files through the format
// table, for the format tests.
#include "testing/sheets_test_support.h"

#include "codepage/code_page_037.h"
#include "dos/files.h"
#include "formats/dif.h"
#include "formats/worksheet.h"
#include "session/charset.h"
#include "session/result_codes.h"

namespace fvx::sheets_testing {

void use_code_page_037() { set_session_tables(emu::CODE_PAGE_037_TO_ASCII); }

Bytes ebcdic(const std::string& ascii) {
  static const auto table = emu::ascii_to_code_page_037();
  Bytes out;
  // The unsigned loop variable keeps characters from 0x80 up from becoming negative table indexes.
  for (unsigned char c : ascii) out.push_back(table[c]);
  return out;
}

FormatContext format_context(const Fields& fields, bool skip_bad, const NumericOptions& numbers) {
  FormatContext ctx;
  ctx.fields = fields;
  ctx.record_length = fields_length(fields);
  ctx.numbers = numbers;
  ctx.skip_bad_records = skip_bad;
  return ctx;
}

DownloadResult download_records(const std::string& path, SheetFormat format, const Fields& fields,
                                const std::vector<Bytes>& records, bool replace, const NumericOptions& numbers) {
  // The result is dereferenced unchecked, so the format must be one the table holds.
  const FormatOps& ops = *find_format(static_cast<int>(format));
  FormatContext ctx = format_context(fields, false, numbers);
  DownloadResult result;
  // Create is used for a missing file even when extending; an existing file that is to be extended
  // is opened with its content.
  auto opened = dos::File::open(path, replace || !dos::file_exists(path) ? dos::OpenMode::Create
                                                                          : dos::OpenMode::ReadWrite);
  if (!opened.ok()) return {RC_PC_FILE_OPEN};
  dos::File& file = opened.value();
  // The header depends on the length, not on `replace`, so an existing but empty file gets one
  // too. With content, the file is positioned for appending instead.
  if (file.length() == 0) {
    if (ResultCode rc = write_pc_header(ops, ctx, file); rc != RC_OK) return {rc};
  } else if (file.seek(0, true) < 0) {
    return {RC_PC_FILE_READ};
  } else if (ResultCode rc = position_for_append(ops, ctx, file); rc != RC_OK) {
    return {rc};
  }
  // Taken after the header or append step, which works on the same ctx.
  result.rows_before = ctx.rows_before;
  Bytes buffer(download_buffer_size(ops, ctx, ctx.record_length));
  std::uint32_t record_count = 0;
  for (const Bytes& record : records) {
    // Each record is built in the same buffer, so its bytes must reach the file before the next
    // one starts.
    PcOutput out(buffer);
    result.rc = write_pc_record(ops, ctx, record, record_count, out);
    if (result.rc == RC_TOO_MANY_ROWS) break;  // the writer was not called: the record does not count
    ++record_count;
    // A record that fails here is already in record_count, which goes to the trailer, but not in
    // records_written.
    if (result.rc != RC_OK) break;
    if (!file.write_all(out.bytes())) {
      result.rc = RC_PC_FILE_WRITE;
      break;
    }
    ++result.records_written;
  }
  // The trailer is written even after a failed record; its own result is reported only when no
  // earlier error stands.
  ResultCode trailer = write_pc_trailer(ops, ctx, file, record_count);
  if (result.rc == RC_OK) result.rc = trailer;
  return result;
}

UploadResult upload_records(const std::string& path, SheetFormat format, const Fields& fields, bool skip_bad,
                            const NumericOptions& numbers) {
  const FormatOps& ops = *find_format(static_cast<int>(format));
  FormatContext ctx = format_context(fields, skip_bad, numbers);
  UploadResult result;
  auto opened = dos::File::open(path, dos::OpenMode::Read);
  if (!opened.ok()) return {RC_PC_FILE_OPEN, {}};
  dos::File& file = opened.value();
  bool dif = format == SheetFormat::Dif;
  // A negative position means that no start of data was found. The first read below has no seek
  // before it and relies on the file standing at this position.
  std::int64_t position = dif ? find_first_dif_tuple(file) : find_worksheet_data(file);
  if (position < 0) return {RC_BAD_RECORD, {}};
  Bytes buffer(DIF_CHUNK_SIZE);
  Bytes record(ctx.record_length);
  for (;;) {
    std::int64_t n = file.read(buffer);
    if (n < 0) return {RC_PC_FILE_READ, result.records};
    auto chunk = std::span(buffer.data(), static_cast<std::size_t>(n));
    // A short read marks the end of the file, which the cutting functions are told.
    bool short_read = chunk.size() < buffer.size();
    bool ok = false;
    std::size_t usable = 0;
    if (dif) {
      auto cut = cut_dif_chunk(chunk, short_read);
      ok = cut.ok, usable = cut.usable;
    } else {
      auto cut = cut_worksheet_chunk(chunk, short_read);
      ok = cut.ok, usable = cut.usable;
    }
    if (!ok) return {RC_BAD_RECORD, result.records};
    if (usable == 0) return result;
    position += static_cast<std::int64_t>(usable);
    // Goes back to the first byte not used, so a tuple or row split by the chunk's end is read
    // whole next time. With 500 bytes read and 480 usable, the next read starts 480 bytes further
    // on.
    file.seek(position);
    for (std::size_t at = 0; at < usable;) {
      RecordRead read;
      // Counts the records kept so far, not those that were consumed without producing anything.
      auto index = static_cast<std::uint32_t>(result.records.size());
      ResultCode rc = read_pc_record(ops, ctx, chunk.subspan(at, usable - at), index, record, read);
      if (rc != RC_OK) return {rc, result.records};
      if (read.end_of_data) return result;
      if (read.produced > 0) result.records.emplace_back(record.begin(), record.begin() + static_cast<long>(read.produced));
      // Advances even when nothing was produced, so the loop passes over such input.
      at += read.consumed;
    }
  }
}

}  // namespace fvx::sheets_testing
