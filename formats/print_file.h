// Format 4, "4- Host Print File" (download only): host print records turned
// into a printable text file. A print view has one character field of 136
// bytes, or two of 4 and 132; the record, converted to ASCII, is print
// control followed by the print line.
//
// System/36, control 8 bytes (read from the converted record):
//   0  page, 16-bit big-endian
//   2  line, 16-bit big-endian
//   4  sequence value, 32-bit big-endian (high word first)
//   then the print line, 128 characters
// System/38 and AS/400, control 4 characters:
//   " "  "x" "x" digit k   skip k lines from the current one
//   d d d  x               go to line ddd (modulo 256)
//   then the print line, 132 characters
//
// Each record moves the paper with CR FF (new page) and CR LF (next line)
// from where the last one left it, then writes its line without trailing
// blanks and without a line end; the trailer ends the last line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "formats/format.h"

namespace fvx {

inline constexpr std::size_t PRINT_RECORD_LENGTH = 136;
inline constexpr std::size_t PRINT_SPLIT_CONTROL = 4;  // the control field of a two-field print view
inline constexpr std::size_t PRINT_CONTROL_S36 = 8;
inline constexpr std::size_t PRINT_CONTROL_OTHER = 4;
inline constexpr std::string_view PRINT_NEW_PAGE = "\r\f";
inline constexpr std::string_view PRINT_NEW_LINE = "\r\n";
inline constexpr std::string_view PRINT_OVERPRINT = "\r";
// At most this many page feeds, and fewer than this many line feeds, at once.
inline constexpr unsigned PRINT_MAX_PAGE_FEEDS = 29;
inline constexpr unsigned PRINT_MAX_LINE_FEEDS = 255;

// Starts at page 1, line 0, sequence 1 with the transfer's first record.
// 3006 for a view that is not a print view, a control that cannot be read,
// too many feeds at once, or a zero byte in the output.
ResultCode write_print_record(FormatContext& ctx, std::span<const std::uint8_t> record,
                              std::uint32_t record_index, PcOutput& out);
std::size_t print_max_output(const FormatContext& ctx);
// The final CR LF.
ResultCode write_print_trailer(FormatContext& ctx, dos::File& file, std::uint32_t record_count);

}  // namespace fvx
