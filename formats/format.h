// The PC file formats as the transfer engine sees them: one table entry of
// operations per format number 0-7, and the calls that dispatch to them.
//
// A download (host records to a PC file), per transfer:
//   const FormatOps* ops = find_format(number);          // nullptr: 3008
//   FormatContext ctx = make_format_context(current_spec, fields, record_length, unpacked_blocks);
//   replace:      truncate the file, then write_pc_header(*ops, ctx, file)
//   append/create: seek to the end; an empty file gets write_pc_header,
//                 any other position_for_append(*ops, ctx, file): the file
//                 is left where new records go (on a final 0x1A, on the
//                 DIF end marker, on the worksheet end record) and
//                 ctx.rows_before holds the rows already there; 3009 when
//                 those rows cannot be found
//   buffer:       download_buffer_size(*ops, ctx, largest block) bytes,
//                 allocated once; a block's output always fits it
//   per block:    PcOutput out(buffer); per record
//                   rc = write_pc_record(*ops, ctx, record, record_count, out);
//                   ++record_count (also after a failure)
//                 then the block is written with one write of out.bytes()
//   at the end:   write_pc_trailer(*ops, ctx, file, records in the file), also
//                 after a failure inside the block loop (record_count then
//                 also counts the failed record and its block's records,
//                 which are not in the file)
//
// An upload (a PC file to host records), per chunk cut by the engine's
// chunk reader (pc_record_length gives the record of the fixed formats):
//   while pos < usable:
//     rc = read_pc_record(*ops, ctx, chunk.subspan(pos, usable - pos),
//                         record_count, host_record, read);
//     pos += read.consumed; read.produced is 0 for a bad record skipped or
//     an end marker (read.end_of_data), else ctx.record_length bytes were
//     written at host_record (the block being assembled).
//
// Writers append to the caller's buffer through PcOutput and never pass its
// end: a record that does not fit is taken out again and RC_OUTPUT_FULL is
// returned, so the caller can write what it has and convert the record
// again into the emptied buffer. Readers never read past the span given;
// a record that runs past it is a bad record. No operation allocates.
//
// The numeric options, skip_bad_records and the system type are taken from
// the transfer specification once, into the context; formats 6 and 7 use leading
// and trailing zeros whatever the transfer specification holds, without changing it
// (run_transfer leaves both on in current_spec after such a transfer).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "dos/files.h"
#include "formats/pc_output.h"
#include "numbers/host_number.h"
#include "records/field_descriptor.h"
#include "records/transfer_spec.h"
#include "session/result_codes.h"

namespace fvx {

inline constexpr int FORMAT_DELIMITED = 0;       // "0- Variable Length Fields"
inline constexpr int FORMAT_FIXED_FIELDS = 1;    // "1- Fixed Length Fields"
inline constexpr int FORMAT_DIF = 2;             // "2- Data Interchange (DIF)"
inline constexpr int FORMAT_WORKSHEET = 3;       // "3- Lotus/Symphony (WKS/WRK)"
inline constexpr int FORMAT_PRINT_FILE = 4;      // "4- Host Print File"
inline constexpr int FORMAT_UNCONVERTED = 5;     // "5- Unconverted"
inline constexpr int FORMAT_ASCII_FIXED = 6;     // "6- ASCII Fixed Length"
inline constexpr int FORMAT_DBASE_SDF = 7;       // "7- dBase SDF"
inline constexpr int FORMAT_COUNT = 8;

// Returned by write_pc_record when the record's output does not fit the
// room left in the buffer; never a result of the engine itself.
inline constexpr ResultCode RC_OUTPUT_FULL = 1;

// The page, line and sequence value a print file download has reached.
struct PrintFileState {
  std::uint16_t page = 1;
  std::uint16_t line = 0;
  std::uint32_t last_sequence = 1;
};

// What the formats know of one transfer: filled once after the open.
struct FormatContext {
  std::span<const FieldDescriptor> fields;  // the host record layout, in order
  std::size_t record_length = 0;            // host bytes per record (at least the fields' sum)
  NumericOptions numbers;                   // from the transfer specification
  bool skip_bad_records = false;            // uploads: skip a bad record instead of 3006
  bool system_36 = false;                   // system_type "System 36"
  bool unpacked_blocks = false;             // the host exchanges blocks unpacked
  std::uint32_t rows_before = 0;            // DIF tuples or worksheet rows already in the file
  PrintFileState print;                     // format 4 only
};

FormatContext make_format_context(const TransferSpec& spec, std::span<const FieldDescriptor> fields,
                                  std::size_t record_length, bool unpacked_blocks);

struct RecordRead {
  std::size_t consumed = 0;  // PC bytes taken, at least 1 whenever there were any,
                             // unless a record was produced (a worksheet row
                             // missing from the file reads as defaults)
  std::size_t produced = 0;  // 0 or ctx.record_length
  bool end_of_data = false;  // an end marker of the file (DIF EOD, worksheet end record)
};

// One host record to its PC form, appended to `out`. record_index is the
// number of records of this transfer before it (record_count); the DIF and
// worksheet row is record_index + ctx.rows_before. The writer consumes the
// whole record; 3006 when it does not fit the format or is shorter than
// its fields, 2002 for a short ASCII conversion.
using RecordWriter = ResultCode (*)(FormatContext& ctx, std::span<const std::uint8_t> record,
                                    std::uint32_t record_index, PcOutput& out);
// One PC record from the start of `pc` to a host record of
// ctx.record_length bytes at the start of `host_record`. 3006 for a bad
// record that is not skipped, 3002 for a short EBCDIC conversion.
using RecordReader = ResultCode (*)(FormatContext& ctx, std::span<const std::uint8_t> pc,
                                    std::uint32_t record_index, std::span<std::uint8_t> host_record,
                                    RecordRead& read);

// The operations of one format. A null slot means: nothing to do (header,
// trailer), the default (position_for_append: the DOS end mark rule), or
// not supported in that direction (writer, reader: 3008).
struct FormatOps {
  int number;
  const char* menu_text;
  // Download.
  ResultCode (*write_header)(FormatContext& ctx, dos::File& file);
  ResultCode (*position_for_append)(FormatContext& ctx, dos::File& file);
  RecordWriter write_record;
  std::size_t (*max_record_output)(const FormatContext& ctx);  // longest output of one record
  ResultCode (*write_trailer)(FormatContext& ctx, dos::File& file, std::uint32_t record_count);
  std::uint32_t row_limit;  // highest row number a record may take; 0: no limit
  // Upload.
  RecordReader read_record;
  std::size_t (*pc_record_length)(const FormatContext& ctx);  // fixed-width formats only
};

// The entry of a format number, nullptr for numbers outside 0-7.
const FormatOps* find_format(int number);

// Header at the current position; 3012 when it is not all written.
ResultCode write_pc_header(const FormatOps& ops, FormatContext& ctx, dos::File& file);

// For a non-empty file positioned at its end that is extended: leaves it
// where new records go and sets ctx.rows_before. Formats without rows of
// their own step back onto a final 0x1A byte so that it is overwritten.
// 3009 when the rows of a DIF or worksheet file cannot be found, 3013 when
// the file cannot be read.
ResultCode position_for_append(const FormatOps& ops, FormatContext& ctx, dos::File& file);

// The record's writer after the row limit (3010), the missing writer
// (3008) and the room check (RC_OUTPUT_FULL); a failed record leaves
// nothing in `out`.
ResultCode write_pc_record(const FormatOps& ops, FormatContext& ctx, std::span<const std::uint8_t> record,
                           std::uint32_t record_index, PcOutput& out);

// Trailer at the current position, given the records of this transfer
// that are in the file (the DIF tuple count is that + ctx.rows_before);
// 3012 when it is not all written.
ResultCode write_pc_trailer(const FormatOps& ops, FormatContext& ctx, dos::File& file, std::uint32_t record_count);

// Bytes a download buffer needs so that the records of a block of
// `block_bytes` always fit, never less than the 7680 bytes of the original
// buffer.
inline constexpr std::size_t DOWNLOAD_BUFFER_MIN = 7680;
std::size_t download_buffer_size(const FormatOps& ops, const FormatContext& ctx, std::size_t block_bytes);

// The record's reader after the missing reader (3008) and a host record
// shorter than ctx.record_length (3006); a reader that neither takes
// anything from a non-empty span nor produces a record, or takes more than
// the span, is a bad record (3006), so that the caller's loop always moves
// on (a record produced moves the record index on).
ResultCode read_pc_record(const FormatOps& ops, FormatContext& ctx, std::span<const std::uint8_t> pc,
                          std::uint32_t record_index, std::span<std::uint8_t> host_record, RecordRead& read);

// PC bytes of one record of a fixed-width format (1, 5, 6); 0 for the
// others and for unknown numbers.
std::size_t pc_record_length(const FormatContext& ctx, int number);

}  // namespace fvx
