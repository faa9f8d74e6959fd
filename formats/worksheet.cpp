// WKS worksheet records: cells, the beginning and end records, the append
// walk and the row reader with the upload chunk cut.
#include "formats/worksheet.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace fvx {

namespace {

// One record of a chunk, as far as the chunk holds it.
struct RecordView {
  std::uint16_t type = 0;
  std::uint16_t length = 0;  // of the body
  bool complete = false;     // the whole body lies in the chunk
  bool has_position = false; // a number or label cell whose position lies in the chunk
  std::uint16_t column = 0;
  std::uint16_t row = 0;
  std::span<const std::uint8_t> body;  // complete records only
  std::size_t next = 0;                // offset behind the record
};

bool is_cell(std::uint16_t type) { return type == WKS_NUMBER_CELL || type == WKS_LABEL_CELL; }

// The record at pos; the caller has checked that its header lies in `in`.
RecordView record_at(std::span<const std::uint8_t> in, std::size_t pos) {
  WorksheetRecordHeader header{};
  std::memcpy(&header, in.data() + pos, sizeof header);
  RecordView record;
  record.type = wks_get16(header.type);
  record.length = wks_get16(header.length);
  std::size_t body_at = pos + sizeof header;
  std::size_t available = in.size() - body_at;
  // next may lie behind the end of the chunk when the record is incomplete, so callers test
  // complete before they move there.
  record.complete = record.length <= available;
  record.next = body_at + record.length;
  if (record.complete) record.body = in.subspan(body_at, record.length);
  // The position is taken even when the rest of the body is missing: cut_worksheet_chunk needs the
  // row of a cell that the chunk end splits. Both tests are needed, since a cell may declare a
  // body under 5 bytes or the chunk may stop inside the position.
  if (is_cell(record.type) && record.length >= sizeof(WorksheetCellPosition) &&
      available >= sizeof(WorksheetCellPosition)) {
    WorksheetCellPosition position{};
    std::memcpy(&position, in.data() + body_at, sizeof position);
    record.has_position = true;
    record.column = wks_get16(position.column);
    record.row = wks_get16(position.row);
  }
  return record;
}

// pos must not exceed in.size(), or the unsigned subtraction wraps and the test passes. The
// callers hold to this by advancing over complete records only.
bool header_fits(std::span<const std::uint8_t> in, std::size_t pos) {
  return in.size() - pos >= sizeof(WorksheetRecordHeader);
}

// The text of a label cell after its prefix character, up to the zero byte.
std::string_view label_text(std::span<const std::uint8_t> body) {
  auto label = body.subspan(sizeof(WorksheetCellPosition));
  const auto* text = reinterpret_cast<const char*>(label.data());
  // The search is bounded by the body, so a label without its zero byte ends with the record. The
  // bytes 'AB and zero give length 3 and the text AB; a lone prefix gives an empty text.
  std::size_t length = strnlen(text, label.size());
  return length <= 1 ? std::string_view() : std::string_view(text + 1, length - 1);
}

std::int64_t current_position(dos::File& file) { return lseek(file.fd(), 0, SEEK_CUR); }

}  // namespace

// --- Writing -----------------------------------------------------------

std::size_t put_worksheet_number(std::span<std::uint8_t> out, std::uint16_t column, std::uint16_t row,
                                 std::span<const std::uint8_t, 8> value) {
  WorksheetNumberCell cell{};
  if (out.size() < sizeof cell) return 0;
  wks_put16(cell.header.type, WKS_NUMBER_CELL);
  wks_put16(cell.header.length, WKS_NUMBER_BODY_LENGTH);
  cell.position.format = WKS_CELL_FORMAT;
  wks_put16(cell.position.column, column);
  wks_put16(cell.position.row, row);
  std::memcpy(cell.value, value.data(), sizeof cell.value);
  std::memcpy(out.data(), &cell, sizeof cell);
  return sizeof cell;
}

std::size_t put_worksheet_label(std::span<std::uint8_t> out, std::uint16_t column, std::uint16_t row,
                                std::string_view text) {
  constexpr std::size_t label_extra = 1 + WKS_LABEL_BODY_EXTRA;  // prefix, position, zero byte
  // The body length is a 16-bit value and includes 7 bytes besides the text, so 65528 characters
  // is the longest text whose length can be stored.
  if (text.size() > 0xFFFF - label_extra) return 0;
  // For the text AB this is 9 + 1 + 2 + 1 = 13 bytes, while the header gets the body length 2 + 7
  // = 9; the two differ by the 4 header bytes.
  std::size_t total = sizeof(WorksheetLabelCellStart) + 1 + text.size() + 1;
  if (out.size() < total) return 0;
  WorksheetLabelCellStart start{};
  wks_put16(start.header.type, WKS_LABEL_CELL);
  wks_put16(start.header.length, static_cast<std::uint16_t>(text.size() + label_extra));
  start.position.format = WKS_CELL_FORMAT;
  wks_put16(start.position.column, column);
  wks_put16(start.position.row, row);
  std::uint8_t* at = out.data();
  std::memcpy(at, &start, sizeof start);
  at += sizeof start;
  *at++ = static_cast<std::uint8_t>(WKS_LABEL_PREFIX);
  if (!text.empty()) std::memcpy(at, text.data(), text.size());
  at[text.size()] = 0;
  return total;
}

// A number cell takes 17 bytes, a label 11 besides its text. Two numbers and one label of 10
// characters give 34 + 11 + 10 = 55.
std::size_t worksheet_row_max_length(std::size_t number_fields, std::size_t label_fields,
                                     std::size_t label_characters) {
  return number_fields * sizeof(WorksheetNumberCell) +
         label_fields * (sizeof(WorksheetLabelCellStart) + 2) + label_characters;
}

bool write_worksheet_header(dos::File& file) { return file.write_all(WKS_BEGINNING_OF_FILE_RECORD); }

bool write_worksheet_trailer(dos::File& file) {
  // Taken before the write, because the new file length is this position plus the 4 bytes of the
  // end record.
  std::int64_t at = current_position(file);
  if (at < 0 || !file.write_all(WKS_END_OF_FILE_RECORD)) return false;
  return file.truncate(at + static_cast<std::int64_t>(WKS_END_OF_FILE_RECORD.size()));
}

// --- Appending ---------------------------------------------------------

bool WorksheetRowFinder::feed(std::span<const std::uint8_t> bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    switch (state_) {
      case State::Done:
      case State::Unwalkable:
        return false;
      case State::Body: {
        std::size_t take = std::min<std::size_t>(body_left_, bytes.size() - i);
        i += take;
        offset_ += static_cast<std::int64_t>(take);
        body_left_ -= static_cast<std::uint32_t>(take);
        if (body_left_ == 0) record_complete();
        break;
      }
      case State::Header:
      case State::CellPosition: {
        // Header and position are gathered byte by byte because a piece of the file can end inside
        // either one; held_ and held_count_ carry the partial bytes over to the next call.
        held_[held_count_++] = bytes[i++];
        ++offset_;
        if (state_ == State::Header && held_count_ == sizeof(WorksheetRecordHeader)) {
          WorksheetRecordHeader header{};
          std::memcpy(&header, held_.data(), sizeof header);
          type_ = wks_get16(header.type);
          body_left_ = wks_get16(header.length);
          held_count_ = 0;
          if (first_record_ && type_ != WKS_BEGINNING_OF_FILE) {
            state_ = State::Unwalkable;  // not a worksheet: nothing to append behind
          } else if (type_ == WKS_END_OF_FILE && !first_record_) {
            state_ = State::Done;
          } else if (is_cell(type_)) {
            // A cell's position is split off before its body is skipped, so its row is known
            // without holding the value or text. A body under 5 bytes would make the position run
            // into the next record, so the walk gives up.
            state_ = body_left_ < sizeof(WorksheetCellPosition) ? State::Unwalkable : State::CellPosition;
          } else if (body_left_ == 0) {
            // Completed at once rather than through State::Body: if the file ended right here,
            // finish() would otherwise take this record for one cut short and return its start.
            record_complete();
          } else {
            state_ = State::Body;
          }
        } else if (state_ == State::CellPosition && held_count_ == sizeof(WorksheetCellPosition)) {
          WorksheetCellPosition position{};
          std::memcpy(&position, held_.data(), sizeof position);
          cell_row_ = wks_get16(position.row);
          held_count_ = 0;
          body_left_ -= static_cast<std::uint32_t>(sizeof position);
          if (body_left_ == 0) record_complete();
          else state_ = State::Body;
        }
        break;
      }
    }
  }
  // The state can change on the last byte of a piece, after the loop's own test, so it is tested
  // again here.
  return state_ != State::Done && state_ != State::Unwalkable;
}

// Only a cell walked to its end raises the highest row. A cell cut short by the end of the file
// does not count, since the append writes over it from record_start_. Resetting cell_row_ to -1
// keeps records without a row from affecting the maximum.
void WorksheetRowFinder::record_complete() {
  if (cell_row_ > highest_row_) highest_row_ = cell_row_;
  cell_row_ = -1;
  first_record_ = false;
  record_start_ = offset_;
  state_ = State::Header;
}

WorksheetRowFinder::Result WorksheetRowFinder::finish() {
  if (state_ == State::Unwalkable || first_record_) return {-1, 0};  // no whole beginning record
  // record_start_ still points at the end record here, because reaching Done does not go through
  // record_complete().
  if (state_ == State::Done) return {highest_row_, record_start_};
  // Header with nothing held: the file ended between records.
  bool between_records = state_ == State::Header && held_count_ == 0;
  return {highest_row_, between_records ? offset_ : record_start_};
}

// Feeds the file to the finder in buffer-sized pieces, which need not match record boundaries,
// until the file ends or the finder has its answer. The final seek matters as much as the result:
// the appended cells are written from that position.
std::int32_t find_worksheet_rows(dos::File& file) {
  if (file.seek(0) != 0) return -1;
  WorksheetRowFinder finder;
  std::array<std::uint8_t, 16384> buffer{};
  for (;;) {
    std::int64_t n = file.read(buffer);
    if (n < 0) return -1;
    if (n == 0 || !finder.feed(std::span(buffer.data(), static_cast<std::size_t>(n)))) break;
  }
  auto result = finder.finish();
  if (result.highest_row < 0 || file.seek(result.position) != result.position) return -1;
  return result.highest_row;
}

// --- Reading -----------------------------------------------------------

WorksheetRowRead read_worksheet_row(std::span<const std::uint8_t> in, std::uint16_t expected_row,
                                    std::span<const WorksheetExpectedCell> cells, bool skip_bad,
                                    std::span<WorksheetValue> values) {
  // Limits the row to entries present in both spans, so cells and values can share one index.
  const std::size_t field_count = std::min(cells.size(), values.size());
  // A record that runs past the chunk: the row cannot be finished here.
  const WorksheetRowRead cut_short =
      skip_bad ? WorksheetRowRead{WorksheetRowStatus::Skipped, in.size()} : WorksheetRowRead{WorksheetRowStatus::Bad, 0};
  constexpr WorksheetRowRead bad{WorksheetRowStatus::Bad, 0};

  if (field_count == 0) return bad;  // no host record to fill
  std::size_t pos = 0;
  std::size_t field = 0;
  auto fill_defaults = [&] {
    for (; field < field_count; ++field) values[field] = WorksheetValue{};
  };
  while (field < field_count) {
    if (pos == in.size()) {
      // The chunk ends before a row, so the row ends here too.
      if (field == 0) return {WorksheetRowStatus::Skipped, pos};
      fill_defaults();
      break;
    }
    if (!header_fits(in, pos)) return cut_short;
    RecordView record = record_at(in, pos);
    if (record.type == WKS_END_OF_FILE) {
      // Only the record's 4-byte header counts as consumed.
      if (field == 0) return {WorksheetRowStatus::EndOfData, pos + sizeof(WorksheetRecordHeader)};
      fill_defaults();  // the end record stays for the next call
      break;
    }
    if (!record.complete) return cut_short;
    if (!is_cell(record.type)) {
      pos = record.next;  // formats, widths, formulas, integers: not mapped to fields
      continue;
    }
    const WorksheetExpectedCell& expected = cells[field];
    bool fits_kind = expected.numeric ? record.type == WKS_NUMBER_CELL : record.type == WKS_LABEL_CELL;
    // The copy of the 8 value bytes below relies on this: a number body must have at least 13
    // bytes, 5 of position and 8 of value. A label needs no more than its position.
    bool whole_cell = record.has_position &&
                      (record.type == WKS_LABEL_CELL || record.length >= WKS_NUMBER_BODY_LENGTH);
    // Tested before the kind, so an unwanted column cannot make the row Bad, whatever cell type it
    // holds.
    if (whole_cell && record.column >= field_count) {
      pos = record.next;  // a column no field takes
      continue;
    }
    // pos stays put, so the same cell is looked at again for the next field. With three fields and
    // cells in columns 0 and 2, field 1 gets the default and field 2 takes the second cell. If the
    // cell's row is 7 and row 5 is expected, each field gets its default and the row returns with
    // nothing consumed; the caller must then count up the expected row to reach the cell.
    if (whole_cell && !skip_bad && (record.row > expected_row || record.column > field)) {
      values[field++] = WorksheetValue{};  // the cell belongs to a later field or row
      continue;
    }
    std::string_view label;
    if (whole_cell && fits_kind && record.type == WKS_LABEL_CELL) {
      // Needs whole_cell first, because label_text steps over the 5 position bytes without
      // checking for them.
      label = label_text(record.body);
      fits_kind = label.size() <= expected.length;
    }
    if (!whole_cell || !fits_kind) {
      if (!skip_bad) return bad;
      // field does not advance, so the next cell is tried for the same field: a label passed over
      // for a numeric field can be followed by a number that fills it.
      pos = record.next;
      continue;
    }
    WorksheetValue& value = values[field++];
    if (record.type == WKS_NUMBER_CELL) {
      value.kind = WorksheetValueKind::Number;
      std::memcpy(value.number.data(), record.body.data() + sizeof(WorksheetCellPosition), value.number.size());
      value.label = {};
    } else {
      value.kind = WorksheetValueKind::Label;
      // The label points into the input chunk, which must outlive the values.
      value.label = label;
    }
    pos = record.next;
  }
  return {WorksheetRowStatus::Row, pos};
}

// Walks the records and remembers where the latest row began, since a full read may have split
// that row and the next chunk must start with it. With rows of three number cells (51 bytes), a
// 4096-byte chunk holds 80 rows; the next starts at 4080 and its position is still visible, so
// 4080 bytes are usable.
WorksheetChunkCut cut_worksheet_chunk(std::span<const std::uint8_t> chunk, bool short_read) {
  std::size_t pos = 0;
  std::size_t whole_records_end = 0;
  std::size_t last_row_start = 0;
  std::size_t rows = 0;
  std::uint16_t current_row = 0;
  while (header_fits(chunk, pos)) {
    RecordView record = record_at(chunk, pos);
    if (record.type == WKS_END_OF_FILE) return {true, pos};  // the data ends before it
    // rows == 0 is needed because current_row starts at 0, which is also a real row number;
    // without it a first cell in row 0 would not be counted.
    if (record.has_position && (rows == 0 || record.row != current_row)) {
      last_row_start = pos;
      current_row = record.row;
      ++rows;
    }
    // Comes after the row test, so a split cell that opens a new row still moves the cut to its
    // own start.
    if (!record.complete) break;
    pos = record.next;
    whole_records_end = pos;
  }
  // No more data follows a short read, so its last row is not held back. A record cut short stays
  // in the usable part and is left to read_worksheet_row.
  if (short_read) {
    std::size_t usable = chunk.size();
    if (usable > 0 && chunk[usable - 1] == WKS_DOS_END_OF_FILE) --usable;
    return {true, usable};
  }
  // Without cells there is no row to protect, so the cut falls behind the last whole record; if
  // not even one is whole, the chunk cannot be advanced.
  if (rows == 0) return {whole_records_end > 0, whole_records_end};  // records of no row at all
  if (last_row_start == 0) return {false, 0};                         // one row fills the chunk
  return {true, last_row_start};
}

std::int64_t find_worksheet_data(dos::File& file) {
  if (file.seek(0) != 0) return -1;
  WorksheetRecordHeader header{};
  std::array<std::uint8_t, sizeof header> bytes{};
  std::int64_t n = file.read(bytes);
  // Two bytes are enough to tell the type. A file of 2 or 3 bytes with another type is positioned
  // at its start; only a beginning record needs its length too.
  if (n < 2) return -1;
  std::memcpy(&header, bytes.data(), sizeof header);
  if (wks_get16(header.type) != WKS_BEGINNING_OF_FILE) return file.seek(0);
  if (n < static_cast<std::int64_t>(sizeof header)) return -1;
  // A beginning record with a 2-byte body puts the data at 4 + 2 = 6.
  auto data = static_cast<std::int64_t>(sizeof header) + wks_get16(header.length);
  return file.seek(data);
}

}  // namespace fvx
