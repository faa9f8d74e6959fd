// Records of a WKS worksheet file, shared by the writer, the append scan and
// the upload reader. A file is a sequence of records, all 16-bit values
// little-endian:
//
//   record        +0 type   +2 body length   +4 body
//   number cell   body: +0 format 0xFF  +1 column  +3 row  +5 IEEE double (8)
//   label cell    body: +0 format 0xFF  +1 column  +3 row  +5 prefix ' , text, 0
//
// The program writes the beginning-of-file record, number and label cells
// row by row (column = field index), and the end-of-file record.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace fvx {

inline constexpr std::uint16_t WKS_BEGINNING_OF_FILE = 0x0000;
inline constexpr std::uint16_t WKS_END_OF_FILE = 0x0001;
inline constexpr std::uint16_t WKS_INTEGER_CELL = 0x000D;  // read past, never mapped to a field
inline constexpr std::uint16_t WKS_NUMBER_CELL = 0x000E;
inline constexpr std::uint16_t WKS_LABEL_CELL = 0x000F;
inline constexpr std::uint16_t WKS_FORMULA_CELL = 0x0010;  // read past, never mapped to a field

inline constexpr std::array<std::uint8_t, 6> WKS_BEGINNING_OF_FILE_RECORD = {0x00, 0x00, 0x02, 0x00, 0x04, 0x04};
inline constexpr std::array<std::uint8_t, 4> WKS_END_OF_FILE_RECORD = {0x01, 0x00, 0x00, 0x00};

inline constexpr std::uint8_t WKS_CELL_FORMAT = 0xFF;
inline constexpr char WKS_LABEL_PREFIX = '\'';  // a left-aligned label
inline constexpr std::uint32_t WKS_ROW_MAX = 65535;

// Bytes of one upload chunk; a row must fit in it.
inline constexpr std::size_t WKS_CHUNK_SIZE = 4096;
inline constexpr std::uint8_t WKS_DOS_END_OF_FILE = 0x1A;

struct WorksheetRecordHeader {
  std::uint8_t type[2];
  std::uint8_t length[2];  // of the body
};
static_assert(offsetof(WorksheetRecordHeader, type) == 0);
static_assert(offsetof(WorksheetRecordHeader, length) == 2);
static_assert(sizeof(WorksheetRecordHeader) == 4);

// The start of the body of a number or label cell.
struct WorksheetCellPosition {
  std::uint8_t format;
  std::uint8_t column[2];
  std::uint8_t row[2];
};
static_assert(offsetof(WorksheetCellPosition, format) == 0);
static_assert(offsetof(WorksheetCellPosition, column) == 1);
static_assert(offsetof(WorksheetCellPosition, row) == 3);
static_assert(sizeof(WorksheetCellPosition) == 5);

struct WorksheetNumberCell {
  WorksheetRecordHeader header;
  WorksheetCellPosition position;
  std::uint8_t value[8];  // IEEE double, least significant byte first
};
static_assert(offsetof(WorksheetNumberCell, header) == 0);
static_assert(offsetof(WorksheetNumberCell, position) == 4);
static_assert(offsetof(WorksheetNumberCell, value) == 9);
static_assert(sizeof(WorksheetNumberCell) == 17);

// A label cell is this, the label (prefix and text) and a zero byte.
struct WorksheetLabelCellStart {
  WorksheetRecordHeader header;
  WorksheetCellPosition position;
};
static_assert(offsetof(WorksheetLabelCellStart, header) == 0);
static_assert(offsetof(WorksheetLabelCellStart, position) == 4);
static_assert(sizeof(WorksheetLabelCellStart) == 9);

inline constexpr std::uint16_t WKS_NUMBER_BODY_LENGTH = sizeof(WorksheetNumberCell) - sizeof(WorksheetRecordHeader);
// Body length of a label cell beyond its label: position and zero byte.
inline constexpr std::uint16_t WKS_LABEL_BODY_EXTRA = sizeof(WorksheetCellPosition) + 1;
static_assert(WKS_NUMBER_BODY_LENGTH == 13);
static_assert(WKS_LABEL_BODY_EXTRA == 6);

inline std::uint16_t wks_get16(const std::uint8_t (&bytes)[2]) {
  return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}
inline void wks_put16(std::uint8_t (&bytes)[2], std::uint16_t value) {
  bytes[0] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace fvx
