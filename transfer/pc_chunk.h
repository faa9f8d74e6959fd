// Reading a PC file for upload in chunks that end on a record boundary, so
// that no record is split between two chunks. What a record boundary is
// depends on the format: a line end, a multiple of the fixed record
// length, the start of a DIF tuple or of a worksheet row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "dos/files.h"
#include "session/result_codes.h"
#include "transfer/transfer_context.h"

namespace fvx {

// How a chunk is cut: by line ends (formats 0 and 7, library members), by
// fixed-length records (1, 5, 6), before a DIF tuple (2) or a worksheet
// row (3).
enum class ChunkRule { Lines, FixedRecords, DifTuples, WorksheetRows, None };

ChunkRule chunk_rule(const TransferContext& ctx, int file_format);

struct ChunkCut {
  std::size_t usable = 0;   // bytes of whole records from the chunk's start
  bool end_of_data = false; // a DIF end marker ends the data at `usable`
};

// Where to cut the bytes of one read. `short_read` says the file ended in
// them. `record_length` is the PC record length of the fixed formats.
//   Lines: after the last end_of_line; none in a short read gives 0 (a last
//     line without its line end is not sent), none in a full read is a line
//     longer than the buffer: 3006.
//   FixedRecords: a full read is cut to whole records; a short read keeps
//     everything but a final 0x1A. A record length of 0 or longer than the
//     buffer: 3006.
//   DifTuples: a short read holding the end marker "-1,0" CR LF "EOD" ends
//     just before it; other short reads keep everything but a final 0x1A; a
//     full read is cut before its last line that begins with "-1,0", and
//     3006 when that line is the chunk's first or there is none.
//   WorksheetRows: a full read is cut at the first cell of the last row
//     that starts in it, 3006 when it holds a single row; a short read keeps
//     everything but a final 0x1A.
ResultCode cut_pc_chunk(std::span<const std::uint8_t> chunk, bool short_read, ChunkRule rule,
                        std::uint8_t end_of_line, std::size_t record_length, ChunkCut& cut);

// Reads up to `size` bytes at the file's position into `buffer` and cuts
// them (cut_pc_chunk); the file is left just after the usable bytes, or at
// its end after a DIF end marker so that the next call gives 0. `usable` is
// 0 at the end of the data. 3013 when reading fails.
ResultCode read_pc_chunk(dos::File& file, std::uint8_t* buffer, std::size_t size, std::uint8_t end_of_line,
                         const TransferContext& ctx, int file_format, std::size_t& usable);

}  // namespace fvx
