#include "formats/sheets_test_support.h"

#include <algorithm>

#include "dos/files.h"
#include "emu5250/code_page_037.h"
#include "formats/dif.h"
#include "formats/dif_record.h"
#include "formats/worksheet.h"
#include "formats/worksheet_record.h"
#include "session/charset.h"
#include "transfer/engine_result_codes.h"

namespace fvx::sheets_testing {

void use_code_page_037() { set_session_tables(emu::CODE_PAGE_037_TO_ASCII); }

Bytes ebcdic(const std::string& ascii) {
  static const auto table = emu::ascii_to_code_page_037();
  Bytes out;
  for (unsigned char c : ascii) out.push_back(table[c]);
  return out;
}

TransferContext context_with(const std::vector<FieldDescriptor>& fields) {
  TransferContext ctx;
  std::copy(fields.begin(), fields.end(), ctx.fields.begin());
  ctx.field_count = static_cast<std::uint8_t>(fields.size());
  ctx.host_record_length = static_cast<std::uint16_t>(fields_length(fields) - 1);
  return ctx;
}

DownloadResult download_records(const std::string& path, SheetFormat format, TransferContext ctx,
                                const std::vector<Bytes>& records, bool replace, const NumericOptions& options) {
  DownloadResult result;
  auto opened = dos::File::open(path, replace || !dos::file_exists(path) ? dos::OpenMode::Create
                                                                          : dos::OpenMode::ReadWrite);
  if (!opened.ok()) return {RC_PC_FILE_OPEN};
  dos::File& file = opened.value();
  bool dif = format == SheetFormat::Dif;
  if (file.length() == 0) {
    if (!(dif ? write_dif_header(file, ctx.field_count) : write_worksheet_header(file))) return {RC_PC_FILE_WRITE};
  } else {
    std::int32_t found = dif ? count_dif_tuples(file) : find_worksheet_rows(file);
    if (found < 0) return {RC_APPEND_UNREADABLE};
    ctx.rows_before = static_cast<std::uint32_t>(found) + (dif ? 0 : 1);
  }
  result.rows_before = ctx.rows_before;
  Bytes out(dif ? dif_record_max_length(ctx) : worksheet_record_max_length(ctx));
  for (const Bytes& record : records) {
    if (ctx.record_count + ctx.rows_before > WKS_ROW_MAX) {
      result.rc = RC_TOO_MANY_ROWS;
      break;
    }
    std::size_t produced = 0;
    auto row = static_cast<std::uint16_t>(ctx.record_count + ctx.rows_before);
    result.rc = dif ? write_dif_record(ctx, record, out, options, produced)
                    : write_worksheet_record(ctx, record, row, out, produced);
    ++ctx.record_count;
    if (result.rc != RC_OK) break;
    if (!file.write_all(std::span(out.data(), produced))) {
      result.rc = RC_PC_FILE_WRITE;
      break;
    }
    ++result.records_written;
  }
  bool trailer = dif ? write_dif_trailer(file, ctx.record_count + ctx.rows_before) : write_worksheet_trailer(file);
  if (!trailer && result.rc == RC_OK) result.rc = RC_PC_FILE_WRITE;
  return result;
}

UploadResult upload_records(const std::string& path, SheetFormat format, TransferContext ctx, bool skip_bad,
                            const NumericOptions& options) {
  UploadResult result;
  auto opened = dos::File::open(path, dos::OpenMode::Read);
  if (!opened.ok()) return {RC_PC_FILE_OPEN, {}};
  dos::File& file = opened.value();
  bool dif = format == SheetFormat::Dif;
  std::int64_t position = dif ? find_first_dif_tuple(file) : find_worksheet_data(file);
  if (position < 0) return {RC_BAD_RECORD, {}};
  Bytes buffer(DIF_CHUNK_SIZE);
  Bytes record(fields_length(std::span(ctx.fields.data(), ctx.field_count)));
  for (;;) {
    std::int64_t n = file.read(buffer);
    if (n < 0) return {RC_PC_FILE_READ, result.records};
    auto chunk = std::span(buffer.data(), static_cast<std::size_t>(n));
    bool short_read = chunk.size() < buffer.size();
    std::size_t usable = 0;
    if (dif) {
      auto cut = cut_dif_chunk(chunk, short_read);
      if (!cut.ok) return {RC_BAD_RECORD, result.records};
      usable = cut.usable;
    } else {
      auto cut = cut_worksheet_chunk(chunk, short_read);
      if (!cut.ok) return {RC_BAD_RECORD, result.records};
      usable = cut.usable;
    }
    if (usable == 0) return result;
    position += static_cast<std::int64_t>(usable);
    file.seek(position);
    std::size_t at = 0;
    while (at < usable) {
      auto rest = chunk.subspan(at, usable - at);
      std::size_t consumed = 0;
      std::size_t produced = 0;
      bool end = false;
      ResultCode rc;
      if (dif) {
        DifRecordRead read;
        rc = read_dif_record(ctx, rest, record, options, skip_bad, read);
        consumed = read.consumed, produced = read.produced, end = read.end_of_data;
      } else {
        WorksheetRecordRead read;
        rc = read_worksheet_record(ctx, rest, static_cast<std::uint16_t>(ctx.record_count), record, skip_bad, read);
        consumed = read.consumed, produced = read.produced, end = read.end_of_data;
      }
      if (rc != RC_OK) return {rc, result.records};
      if (end) return result;
      if (produced > 0) {
        result.records.emplace_back(record.begin(), record.begin() + static_cast<long>(produced));
        ++ctx.record_count;
      } else if (consumed == 0) {
        return {RC_BAD_RECORD, result.records};  // a reader that neither reads nor produces would loop
      }
      at += consumed;
    }
  }
}

}  // namespace fvx::sheets_testing
