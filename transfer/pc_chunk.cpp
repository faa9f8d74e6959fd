// Chunked reading of PC files for upload, cut on record boundaries.
//
// Worksheet records, as the row cut walks them (16-bit values little-endian):
//   +0 type   +2 body length   +4 body
//   number (14) and label (15) cells: body +0 format, +1 column, +3 row
#include "transfer/pc_chunk.h"

#include <unistd.h>

#include <cstring>
#include <optional>
#include <string_view>

#include "formats/format.h"
#include "transfer/engine_result_codes.h"

namespace fvx {

namespace {

constexpr std::uint8_t DOS_END_OF_FILE = 0x1A;
constexpr std::string_view DIF_TUPLE_START = "-1,0";
constexpr std::string_view DIF_END_MARKER = "-1,0\r\nEOD";

constexpr std::uint16_t WKS_NUMBER_CELL = 14;
constexpr std::uint16_t WKS_LABEL_CELL = 15;
constexpr std::size_t WKS_RECORD_HEADER = 4;
constexpr std::size_t WKS_ROW_OFFSET = WKS_RECORD_HEADER + 3;

std::size_t without_final_eof_mark(std::span<const std::uint8_t> chunk) {
  if (!chunk.empty() && chunk.back() == DOS_END_OF_FILE) return chunk.size() - 1;
  return chunk.size();
}

std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

bool starts_with_at(std::span<const std::uint8_t> chunk, std::size_t at, std::string_view text) {
  return at + text.size() <= chunk.size() && std::memcmp(chunk.data() + at, text.data(), text.size()) == 0;
}

bool line_starts_at(std::span<const std::uint8_t> chunk, std::size_t at) {
  return at == 0 || chunk[at - 1] == '\n';
}

// The last position where `text` begins a line of the chunk.
std::optional<std::size_t> last_line_starting_with(std::span<const std::uint8_t> chunk, std::string_view text) {
  for (std::size_t at = chunk.size(); at-- > 0;) {
    if (line_starts_at(chunk, at) && starts_with_at(chunk, at, text)) return at;
  }
  return std::nullopt;
}

ResultCode cut_lines(std::span<const std::uint8_t> chunk, bool short_read, std::uint8_t end_of_line, ChunkCut& cut) {
  for (std::size_t at = chunk.size(); at-- > 0;) {
    if (chunk[at] == end_of_line) {
      cut.usable = at + 1;
      return RC_OK;
    }
  }
  cut.usable = 0;
  return short_read ? RC_OK : RC_BAD_RECORD;
}

ResultCode cut_fixed(std::span<const std::uint8_t> chunk, bool short_read, std::size_t record_length,
                     ChunkCut& cut) {
  if (record_length == 0 || (!short_read && record_length > chunk.size())) return RC_BAD_RECORD;
  cut.usable = short_read ? without_final_eof_mark(chunk) : chunk.size() / record_length * record_length;
  return RC_OK;
}

ResultCode cut_dif(std::span<const std::uint8_t> chunk, bool short_read, ChunkCut& cut) {
  if (short_read) {
    if (auto marker = last_line_starting_with(chunk, DIF_END_MARKER)) {
      cut.usable = *marker;
      cut.end_of_data = true;
    } else {
      cut.usable = without_final_eof_mark(chunk);
    }
    return RC_OK;
  }
  auto last = last_line_starting_with(chunk, DIF_TUPLE_START);
  if (!last || *last == 0) return RC_BAD_RECORD;
  cut.usable = *last;
  return RC_OK;
}

ResultCode cut_worksheet(std::span<const std::uint8_t> chunk, bool short_read, ChunkCut& cut) {
  if (short_read) {
    cut.usable = without_final_eof_mark(chunk);
    return RC_OK;
  }
  std::size_t rows = 0;
  std::size_t row_start = 0;
  std::optional<std::uint16_t> row;
  for (std::size_t at = 0; at + WKS_RECORD_HEADER <= chunk.size();) {
    const std::uint16_t type = le16(chunk.data() + at);
    const std::size_t end = at + WKS_RECORD_HEADER + le16(chunk.data() + at + 2);
    if (type == WKS_NUMBER_CELL || type == WKS_LABEL_CELL) {
      // A cell cut before its row number is taken as the start of a row,
      // so that it goes whole into the next chunk.
      std::optional<std::uint16_t> cell_row;
      if (at + WKS_ROW_OFFSET + 2 <= chunk.size()) cell_row = le16(chunk.data() + at + WKS_ROW_OFFSET);
      if (!cell_row || !row || *cell_row != *row) {
        ++rows;
        row_start = at;
      }
      row = cell_row;
    }
    if (end > chunk.size()) break;
    at = end;
  }
  if (rows < 2) return RC_BAD_RECORD;
  cut.usable = row_start;
  return RC_OK;
}

std::int64_t file_position(dos::File& file) { return ::lseek(file.fd(), 0, SEEK_CUR); }

}  // namespace

ChunkRule chunk_rule(const TransferContext& ctx, int file_format) {
  if (ctx.is_library()) return ChunkRule::Lines;
  switch (file_format) {
    case 0:
    case 7: return ChunkRule::Lines;
    case 1:
    case 5:
    case 6: return ChunkRule::FixedRecords;
    case 2: return ChunkRule::DifTuples;
    case 3: return ChunkRule::WorksheetRows;
    default: return ChunkRule::None;
  }
}

ResultCode cut_pc_chunk(std::span<const std::uint8_t> chunk, bool short_read, ChunkRule rule,
                        std::uint8_t end_of_line, std::size_t record_length, ChunkCut& cut) {
  cut = ChunkCut{};
  switch (rule) {
    case ChunkRule::Lines: return cut_lines(chunk, short_read, end_of_line, cut);
    case ChunkRule::FixedRecords: return cut_fixed(chunk, short_read, record_length, cut);
    case ChunkRule::DifTuples: return cut_dif(chunk, short_read, cut);
    case ChunkRule::WorksheetRows: return cut_worksheet(chunk, short_read, cut);
    case ChunkRule::None: break;
  }
  return RC_NO_FORMAT_ROUTINE;
}

ResultCode read_pc_chunk(dos::File& file, std::uint8_t* buffer, std::size_t size, std::uint8_t end_of_line,
                         const TransferContext& ctx, int file_format, std::size_t& usable) {
  usable = 0;
  const std::int64_t start = file_position(file);
  const std::int64_t got = file.read(std::span(buffer, size));
  if (got < 0 || start < 0) return RC_PC_FILE_READ;
  if (got == 0) return RC_OK;
  const std::size_t n = static_cast<std::size_t>(got);
  const ChunkRule rule = chunk_rule(ctx, file_format);
  std::size_t record_length = 0;
  if (rule == ChunkRule::FixedRecords) {
    record_length = pc_record_length(ctx, file_format);
    if (record_length > size) return RC_BAD_RECORD;
  }
  ChunkCut cut;
  ResultCode rc = cut_pc_chunk(std::span<const std::uint8_t>(buffer, n), n < size, rule, end_of_line, record_length, cut);
  if (rc != RC_OK) return rc;
  const std::int64_t next = cut.end_of_data ? file.seek(0, true) : file.seek(start + static_cast<std::int64_t>(cut.usable));
  if (next < 0) return RC_PC_FILE_READ;
  usable = cut.usable;
  return RC_OK;
}

}  // namespace fvx
