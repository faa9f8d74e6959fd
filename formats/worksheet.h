// WKS worksheet files: the beginning and end records of a download, number
// and label cells, the scan that finds the last row of a file appended to,
// and the row reader and chunk boundaries of an upload. Everything here
// works on worksheet records; host fields are turned into cells and back
// by the caller (formats/worksheet_record.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "dos/files.h"
#include "formats/worksheet_format.h"

namespace fvx {

// --- Writing -----------------------------------------------------------

// A number cell holding the 8 bytes of an IEEE double; the bytes written
// (17), or 0 when `out` is too small.
std::size_t put_worksheet_number(std::span<std::uint8_t> out, std::uint16_t column, std::uint16_t row,
                                 std::span<const std::uint8_t, 8> value);

// A label cell: the prefix apostrophe, the text and a zero byte; the bytes
// written (text length + 11), or 0 when `out` is too small.
std::size_t put_worksheet_label(std::span<std::uint8_t> out, std::uint16_t column, std::uint16_t row,
                                std::string_view text);

// The longest cells of a record with these fields.
std::size_t worksheet_row_max_length(std::size_t number_fields, std::size_t label_fields,
                                     std::size_t label_characters);

// The beginning-of-file and end-of-file records, at the current position.
// The trailer also cuts the file behind itself: what stood behind an old
// end record (or a record cut short) is not part of the worksheet.
bool write_worksheet_header(dos::File& file);
bool write_worksheet_trailer(dos::File& file);

// --- Appending ---------------------------------------------------------

// Walks worksheet records fed in pieces for the rows of an append.
class WorksheetRowFinder {
 public:
  // The next piece of the file; false once nothing more is needed (the end
  // record was found, or the records cannot be walked).
  bool feed(std::span<const std::uint8_t> bytes);
  struct Result {
    std::int32_t highest_row;  // 0 when there are no cells; -1: not a walkable worksheet
    std::int64_t position;     // on the end record, on a record cut short, or the end
  };
  Result finish();

 private:
  enum class State : std::uint8_t { Header, CellPosition, Body, Done, Unwalkable };
  void record_complete();
  State state_ = State::Header;
  std::int64_t offset_ = 0;        // of the next byte fed
  std::int64_t record_start_ = 0;
  std::array<std::uint8_t, 5> held_{};  // the record header, then a cell's position
  std::size_t held_count_ = 0;
  std::uint16_t type_ = 0;
  std::uint32_t body_left_ = 0;
  std::int32_t cell_row_ = -1;     // of the cell being walked
  std::int32_t highest_row_ = 0;
  bool first_record_ = true;
};

// The highest row of the number and label cells of a file opened for
// reading and writing, leaving it positioned on its end-of-file record (to
// be written over), on a record cut short by the end of the file, or at its
// end. -1 when the file does not begin with a beginning-of-file record, a
// cell is too short to hold its position, or the file cannot be read; the
// file is unchanged then.
std::int32_t find_worksheet_rows(dos::File& file);

// --- Reading -----------------------------------------------------------

struct WorksheetExpectedCell {
  bool numeric;
  std::uint16_t length;  // of the host field; longer labels do not fit
};

enum class WorksheetValueKind : std::uint8_t {
  Default,  // no cell: a number 0, or a blank label
  Number,
  Label,
};

struct WorksheetValue {
  WorksheetValueKind kind = WorksheetValueKind::Default;
  std::array<std::uint8_t, 8> number{};  // IEEE double of a number cell
  std::string_view label;                // text after the prefix, a view into the input
};

enum class WorksheetRowStatus : std::uint8_t {
  Row,        // every field has its value
  EndOfData,  // the end-of-file record where the row's first cell was due
  Skipped,    // no row: records passed over, or a row given up (bad records skipped)
  Bad,        // 3006: a cell of the wrong kind, a label too long, a record cut short
};

struct WorksheetRowRead {
  WorksheetRowStatus status;
  std::size_t consumed;
};

// Reads the row expected_row for the fields `cells` from the start of `in`
// (an upload chunk, cut before a row). With skip_bad, cells that do not fit
// are passed over; without, a cell of a later column or row leaves the
// field at its default and stays for the next field, and a cell that does
// not fit is Bad. Cells of columns past the last field are passed over.
WorksheetRowRead read_worksheet_row(std::span<const std::uint8_t> in, std::uint16_t expected_row,
                                    std::span<const WorksheetExpectedCell> cells, bool skip_bad,
                                    std::span<WorksheetValue> values);

// How much of an upload chunk holds whole rows. The data ends before the
// end-of-file record: a chunk that begins with it has nothing usable. Else
// a full read is cut at the first cell of the last row that starts in it,
// and a short read is used up to a final 0x1A. ok is false (3006) when a
// full read holds a single row, which then does not fit a chunk.
struct WorksheetChunkCut {
  bool ok;
  std::size_t usable;
};
WorksheetChunkCut cut_worksheet_chunk(std::span<const std::uint8_t> chunk, bool short_read);

// Positions an upload file behind its beginning-of-file record, or at its
// start when it has none; returns the position, -1 when the file is shorter
// than a record's type and length (3006).
std::int64_t find_worksheet_data(dos::File& file);

}  // namespace fvx
