// Reading a PC file for upload in chunks that end on a record boundary, so
// that no record is split between two chunks. What a record boundary is
// depends on the format: a line end, a multiple of the fixed record
// length, the start of a DIF tuple or of a worksheet row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "dos/files.h"
#include "formats/format.h"
#include "session/result_codes.h"
#include "transfer/transfer_context.h"

namespace fvx {

// How a chunk is cut: by line ends (formats 0 and 7), by member lines, by
// fixed-length records (1, 5, 6), before a DIF tuple (2) or a worksheet
// row (3).
enum class ChunkRule { Lines, MemberLines, FixedRecords, DifTuples, WorksheetRows, None };

ChunkRule chunk_rule(const TransferContext& ctx, int file_format);

// How many bytes of one read hold whole records (`usable`). `short_read`
// says the file ended within them; `record_length` is the PC record of the
// fixed formats.
//   Lines: up to and with the last end_of_line. None in a short read gives
//     0 (a last line without its line end is not sent); none in a full read
//     is a line longer than the buffer: 3006.
//   MemberLines: as Lines, after the last line feed, or after the last
//     carriage return when there is no line feed: member text with CR LF,
//     LF or CR line ends is sent line by line, and a chunk never starts
//     between the CR and the LF of one line end.
//   FixedRecords: a full read is cut to whole records, a short read keeps
//     everything but a final 0x1A; a record length of 0, or one longer than
//     a full read, is 3006.
//   DifTuples, WorksheetRows: the DIF and worksheet cuts (formats/dif.h,
//     formats/worksheet.h): before the end marker or the end-of-file record
//     (the data ends there), else before the last tuple or row that starts
//     in a full read (3006 when there is no other), a short read up to a
//     final 0x1A.
//   None: a format without a reader, 3008.
ResultCode cut_pc_chunk(std::span<const std::uint8_t> chunk, bool short_read, ChunkRule rule,
                        std::uint8_t end_of_line, std::size_t record_length, std::size_t& usable);

// Reads up to buffer.size() bytes at the file's position into `buffer` and
// cuts them (cut_pc_chunk); the file is left just after the usable bytes.
// `usable` is 0 at the end of the data. 3013 when reading fails.
ResultCode read_pc_chunk(dos::File& file, std::span<std::uint8_t> buffer, std::uint8_t end_of_line,
                         const TransferContext& ctx, const FormatContext& format, int file_format,
                         std::size_t& usable);

}  // namespace fvx
