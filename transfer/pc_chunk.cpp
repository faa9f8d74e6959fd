// Chunked reading of PC files for upload, cut on record boundaries.
#include "transfer/pc_chunk.h"

#include <unistd.h>

#include "formats/dif.h"
#include "formats/worksheet.h"
#include "session/result_codes.h"

namespace fvx {

namespace {

// Reads one buffer of a PC file, shortens it to end on a record boundary, and moves the file back
// to that boundary so that the next read starts there. read_pc_chunk gets the rule from chunk_rule
// and hands the bytes to cut_pc_chunk, which passes them to the helper for that rule. The cut
// travels back in usable. cut_pc_chunk sets it to 0 before calling a helper, and the line helpers
// count on that.
constexpr std::uint8_t DOS_END_OF_FILE = 0x1A;

std::size_t without_final_eof_mark(std::span<const std::uint8_t> chunk) {
  if (!chunk.empty() && chunk.back() == DOS_END_OF_FILE) return chunk.size() - 1;
  return chunk.size();
}

ResultCode cut_lines(std::span<const std::uint8_t> chunk, bool short_read, std::uint8_t end_of_line,
                     std::size_t& usable) {
  // The index drops right after the test, so an empty chunk skips the body and the unsigned index
  // never wraps inside it.
  for (std::size_t at = chunk.size(); at-- > 0;) {
    if (chunk[at] == end_of_line) {
      usable = at + 1;
      return RC_OK;
    }
  }
  return short_read ? RC_OK : RC_BAD_RECORD;
}

ResultCode cut_member_lines(std::span<const std::uint8_t> chunk, bool short_read, std::size_t& usable) {
  ResultCode rc = cut_lines(chunk, short_read, '\n', usable);
  // A usable of 0 means no line feed was found, as a match gives at least 1. The second search
  // also replaces the RC_BAD_RECORD that a full read without a line feed got from the first.
  if (usable == 0) rc = cut_lines(chunk, short_read, '\r', usable);
  return rc;
}

ResultCode cut_fixed(std::span<const std::uint8_t> chunk, bool short_read, std::size_t record_length,
                     std::size_t& usable) {
  if (record_length == 0 || (!short_read && record_length > chunk.size())) return RC_BAD_RECORD;
  // The division drops the remainder: 10 bytes with a record length of 4 give 10 / 4 * 4 = 8. The
  // zero test must stay ahead of it.
  usable = short_read ? without_final_eof_mark(chunk) : chunk.size() / record_length * record_length;
  return RC_OK;
}

std::int64_t file_position(dos::File& file) { return ::lseek(file.fd(), 0, SEEK_CUR); }

}  // namespace

ChunkRule chunk_rule(const TransferContext& ctx, int file_format) {
  if (ctx.is_library()) return ChunkRule::MemberLines;
  switch (file_format) {
    case FORMAT_DELIMITED:
    case FORMAT_DBASE_SDF: return ChunkRule::Lines;
    case FORMAT_FIXED_FIELDS:
    case FORMAT_UNCONVERTED:
    case FORMAT_ASCII_FIXED: return ChunkRule::FixedRecords;
    case FORMAT_DIF: return ChunkRule::DifTuples;
    case FORMAT_WORKSHEET: return ChunkRule::WorksheetRows;
    default: return ChunkRule::None;
  }
}

ResultCode cut_pc_chunk(std::span<const std::uint8_t> chunk, bool short_read, ChunkRule rule,
                        std::uint8_t end_of_line, std::size_t record_length, std::size_t& usable) {
  usable = 0;
  switch (rule) {
    case ChunkRule::Lines: return cut_lines(chunk, short_read, end_of_line, usable);
    case ChunkRule::MemberLines: return cut_member_lines(chunk, short_read, usable);
    case ChunkRule::FixedRecords: return cut_fixed(chunk, short_read, record_length, usable);
    case ChunkRule::DifTuples: {
      DifChunkCut cut = cut_dif_chunk(chunk, short_read);
      usable = cut.ok ? cut.usable : 0;
      return cut.ok ? RC_OK : RC_BAD_RECORD;
    }
    case ChunkRule::WorksheetRows: {
      WorksheetChunkCut cut = cut_worksheet_chunk(chunk, short_read);
      usable = cut.ok ? cut.usable : 0;
      return cut.ok ? RC_OK : RC_BAD_RECORD;
    }
    case ChunkRule::None: break;
  }
  return RC_NO_FORMAT_ROUTINE;
}

ResultCode read_pc_chunk(dos::File& file, std::span<std::uint8_t> buffer, std::uint8_t end_of_line,
                         const TransferContext& ctx, const FormatContext& format, int file_format,
                         std::size_t& usable) {
  usable = 0;
  const std::int64_t start = file_position(file);
  if (start < 0) return RC_PC_FILE_READ;
  const std::size_t size = buffer.size();
  const std::int64_t got = file.read(buffer);
  if (got < 0) return RC_PC_FILE_READ;
  // Returns before a rule is chosen, so at the end of the file even a format without a reader gets
  // RC_OK.
  if (got == 0) return RC_OK;
  const std::size_t n = static_cast<std::size_t>(got);
  const ChunkRule rule = chunk_rule(ctx, file_format);
  const std::size_t record_length = rule == ChunkRule::FixedRecords ? pc_record_length(format, file_format) : 0;
  std::size_t cut = 0;
  ResultCode rc = cut_pc_chunk(buffer.first(n), n < size, rule, end_of_line,
                               record_length, cut);
  if (rc != RC_OK) return rc;
  // Goes back over the bytes after the cut: with start at 7, 10 bytes read and a cut of 7, the
  // file stands at 14, not 17. usable is set only once this has worked.
  if (file.seek(start + static_cast<std::int64_t>(cut)) < 0) return RC_PC_FILE_READ;
  usable = cut;
  return RC_OK;
}

}  // namespace fvx
