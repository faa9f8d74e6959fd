// Library member records as PC text lines, both ways: the record of a
// System/38 or AS/400 member (source members carry a sequence number and a
// date before the text), and the compressed record of a System/36 member
// (the inverse of the sector decompression of s36_sectors.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "session/result_codes.h"
#include "transfer/transfer_context.h"

namespace fvx {

// Sequence number and date in front of a source member record's text.
inline constexpr std::size_t SOURCE_PREFIX_LENGTH = 12;
// The longest line a member record of up to 255 bytes becomes.
inline constexpr std::size_t LIBRARY_LINE_MAX_OUTPUT = 255 + 2;
// A compressed System/36 record takes at most this many bytes.
inline constexpr std::size_t S36_RECORD_MAX = 511;

// Download, System/38 and AS/400: the first ctx.library_record_length bytes
// of `record` become a line without trailing blanks, ended by CR LF, in
// `line` (at least LIBRARY_LINE_MAX_OUTPUT bytes). 2002 when the conversion
// to ASCII falls short, 3006 for a record length of 0, a source record
// shorter than its prefix, or a record or line span too short.
ResultCode library_record_to_line(const TransferContext& ctx, std::span<const std::uint8_t> record,
                                  std::span<std::uint8_t> line, std::size_t& produced);

// The sequence number of line n (from 1) of an uploaded source member, six
// digits: n followed by "00" up to line 9999. Later lines keep ascending in
// the last two digits (9999 01 to 9999 99) and then stay at 999999, so the
// numbers never go down and no line is refused for its number.
inline constexpr std::size_t SEQUENCE_NUMBER_SIZE = 6;
void source_sequence_number(std::uint32_t line, std::span<char, SEQUENCE_NUMBER_SIZE> out);

// Upload, System/38 and AS/400: the line at the start of `line` becomes one
// record of ctx.library_record_length EBCDIC bytes at the start of
// `record`, blank-filled (3006 when `record` is shorter).
// A line feed left at the start from the previous line's CR LF is skipped.
// The line ends at its carriage return (a line feed right after it is
// taken too) or at a bare line feed. `consumed` gets the bytes used. 3006
// for a line longer than the record, a line without an end, a record length
// of 0 or a source record shorter than its prefix; 3002 when the conversion
// to EBCDIC falls short. The sequence number of a source record is that of
// line ctx.record_count + 1; the caller counts the record.
ResultCode line_to_library_record(const TransferContext& ctx, std::span<const std::uint8_t> line,
                                  std::span<std::uint8_t> record, std::size_t& consumed);

// Upload, System/36: the line at the start of `line` becomes one compressed
// record at the start of `record` (at least S36_RECORD_MAX bytes, else
// 3006) and counts in
// ctx.record_count. Runs of 3 or more blanks become a blank count, the rest
// literal runs; blanks at the line's end and the characters missing up to
// the record length become the final blank count. Runs longer than 127 are
// split. Line ends and failures as for line_to_library_record.
ResultCode line_to_s36_record(TransferContext& ctx, std::span<const std::uint8_t> line,
                              std::span<std::uint8_t> record, std::size_t& consumed, std::size_t& produced);

}  // namespace fvx
