// The pieces of a DIF table that the writer puts down and the reader and the
// append scan look for. Every line the program writes ends with CR LF.
//
//   offset 0   TABLE / 0,1 / ""          header item: title
//          16  VECTORS / 0,NNN / ""      header item: fields per tuple
//          36  TUPLES / 0,ccccc / ""     header item: tuple count, digits at 46
//          57  DATA / 0,0 / ""           end of the header (72 bytes in all)
//   tuple      -1,0 / BOT, then per field one data item:
//                number   0,<value text> / V
//                string   1,0 / "<text>"
//   end        -1,0 / EOD
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fvx {

// The header is these three texts with the field count as three digits
// between the first two.
inline constexpr std::string_view DIF_HEADER_START = "TABLE\r\n0,1\r\n\"\"\r\nVECTORS\r\n0,";
inline constexpr std::string_view DIF_HEADER_MIDDLE = "\r\n\"\"\r\nTUPLES\r\n0,00000\r\n\"\"";
inline constexpr std::string_view DIF_HEADER_END = "\r\nDATA\r\n0,0\r\n\"\"\r\n";
inline constexpr std::size_t DIF_FIELD_COUNT_DIGITS = 3;
inline constexpr std::size_t DIF_HEADER_LENGTH =
    DIF_HEADER_START.size() + DIF_FIELD_COUNT_DIGITS + DIF_HEADER_MIDDLE.size() + DIF_HEADER_END.size();
static_assert(DIF_HEADER_LENGTH == 72);

// The tuple count of the header, patched by the trailer.
inline constexpr std::string_view DIF_TUPLE_COUNT_LABEL = "TUPLES\r\n0,";
inline constexpr std::int64_t DIF_TUPLE_COUNT_OFFSET = 46;
inline constexpr std::size_t DIF_TUPLE_COUNT_DIGITS = 5;
inline constexpr std::uint32_t DIF_TUPLE_COUNT_MAX = 99999;
static_assert(DIF_HEADER_START.size() + DIF_FIELD_COUNT_DIGITS + 2 + 4 + DIF_TUPLE_COUNT_LABEL.size() ==
              DIF_TUPLE_COUNT_OFFSET);

// Tuples and items as the writer puts them down.
inline constexpr std::string_view DIF_TUPLE_START = "-1,0\r\nBOT\r\n";
inline constexpr std::string_view DIF_TRAILER = "-1,0\r\nEOD\r\n";
inline constexpr std::string_view DIF_NUMBER_START = "0,";
inline constexpr std::string_view DIF_NUMBER_END = "\r\nV\r\n";
inline constexpr std::string_view DIF_STRING_START = "1,0\r\n\"";
inline constexpr std::string_view DIF_STRING_END = "\"\r\n";

// Line beginnings the reader and the scans recognise. Lines read back may
// end with CR LF or with LF alone (other programs write both).
inline constexpr std::string_view DIF_SPECIAL_LINE = "-1,0";  // before BOT and EOD
inline constexpr std::string_view DIF_BEGIN_OF_TUPLE = "BOT";
inline constexpr std::string_view DIF_END_OF_DATA = "EOD";
inline constexpr std::string_view DIF_NUMBER_ITEM = "0,";
inline constexpr std::string_view DIF_STRING_ITEM = "1,0";
inline constexpr std::string_view DIF_VALUE_INDICATOR = "V";  // the only one written or accepted

// Bytes of one upload chunk; a tuple must start within it.
inline constexpr std::size_t DIF_CHUNK_SIZE = 4096;

// Longest numeric value text the reader takes (sign, 31 digits, point and
// separators fit well within it).
inline constexpr std::size_t DIF_NUMBER_TEXT_MAX = 63;

inline constexpr std::uint8_t DIF_DOS_END_OF_FILE = 0x1A;

}  // namespace fvx
