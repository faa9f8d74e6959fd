// Host records to worksheet rows and back, for the format table.
#include "formats/worksheet_record.h"

#include <array>
#include <string_view>

#include "formats/field_text.h"
#include "formats/sheet_fields.h"
#include "formats/worksheet.h"
#include "numbers/host_number.h"
#include "records/field_descriptor.h"
#include "session/result_codes.h"

namespace fvx {

// Connects host records to worksheet cells: a download turns each record into one row with a cell
// per field, and an upload rebuilds the record from the row's values. The file header is written,
// or an existing file positioned for appending, before the first record, and the trailer goes
// behind the last. Appending leaves its row offset in the context, where the record writer adds it
// to the record index. Cell layout and record walking are left to the worksheet functions, while
// this code converts the field contents and turns their outcomes into result codes.
ResultCode write_worksheet_file_header(FormatContext& /*ctx*/, dos::File& file) {
  return write_worksheet_header(file) ? RC_OK : RC_PC_FILE_WRITE;
}

ResultCode position_worksheet_for_append(FormatContext& ctx, dos::File& file) {
  std::int32_t highest = find_worksheet_rows(file);
  if (highest < 0) return RC_APPEND_UNREADABLE;
  // Rows count from 0, so a highest row of 9 means 10 rows come before; record index 3 is then
  // written to row 13.
  ctx.rows_before = static_cast<std::uint32_t>(highest) + 1;
  return RC_OK;
}

ResultCode write_worksheet_record(FormatContext& ctx, std::span<const std::uint8_t> record,
                                  std::uint32_t record_index, PcOutput& out) {
  FieldWalk walk(ctx.fields, record);
  if (!walk.fits()) return RC_BAD_RECORD;
  // The table's row limit has refused rows past 65535.
  const auto row = static_cast<std::uint16_t>(record_index + ctx.rows_before);
  for (; !walk.done(); walk.next()) {
    const auto column = static_cast<std::uint16_t>(walk.index());
    if (walk.descriptor().is_numeric()) {
      std::array<std::uint8_t, DOUBLE_BYTES> number{};
      host_number_to_double(walk.bytes(), walk.descriptor(), DoubleForm::Ieee, number);  // zero when it fails
      auto at = out.reserve(sizeof(WorksheetNumberCell));
      if (!at.empty()) put_worksheet_number(at, column, row, number);
    } else {
      FieldTextBuffer buffer;
      std::string_view text;
      if (ResultCode rc = character_field_text(walk.bytes(), buffer, text); rc != RC_OK) return rc;
      // The 2 extra bytes are the prefix and the closing zero, matching the size
      // put_worksheet_label checks for.
      auto at = out.reserve(sizeof(WorksheetLabelCellStart) + text.size() + 2);
      if (!at.empty()) put_worksheet_label(at, column, row, text);
    }
  }
  return RC_OK;
}

// Sums character field lengths as the longest label texts, so blanks or shorter texts in a given
// record only make the row smaller than this.
std::size_t worksheet_max_output(const FormatContext& ctx) {
  std::size_t numbers = 0;
  std::size_t labels = 0;
  std::size_t characters = 0;
  for (FieldDescriptor field : ctx.fields) {
    if (field.is_numeric()) {
      ++numbers;
    } else {
      ++labels;
      characters += field.length();
    }
  }
  return worksheet_row_max_length(numbers, labels, characters);
}

ResultCode write_worksheet_file_trailer(FormatContext& /*ctx*/, dos::File& file, std::uint32_t /*record_count*/) {
  return write_worksheet_trailer(file) ? RC_OK : RC_PC_FILE_WRITE;
}

ResultCode read_worksheet_record(FormatContext& ctx, std::span<const std::uint8_t> pc, std::uint32_t record_index,
                                 std::span<std::uint8_t> host_record, RecordRead& read) {
  read = RecordRead{};
  const auto fields = ctx.fields;
  // The arrays below have a fixed size, so a larger view is refused before they are filled.
  if (fields.size() > MAX_HOST_FIELDS) return RC_BAD_RECORD;
  std::array<WorksheetExpectedCell, MAX_HOST_FIELDS> cells;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    cells[i] = {fields[i].is_numeric(), static_cast<std::uint16_t>(fields[i].length())};
  }
  std::array<WorksheetValue, MAX_HOST_FIELDS> values;
  WorksheetRowRead row = read_worksheet_row(pc, static_cast<std::uint16_t>(record_index),
                                            std::span(cells.data(), fields.size()), ctx.skip_bad_records,
                                            std::span(values.data(), fields.size()));
  switch (row.status) {
    case WorksheetRowStatus::Bad:
      return RC_BAD_RECORD;
    case WorksheetRowStatus::EndOfData:
      read.end_of_data = true;
      read.consumed = row.consumed;
      return RC_OK;
    case WorksheetRowStatus::Skipped:
      // produced stays 0 from the reset above, which tells the caller that input was used up
      // without giving a host record.
      read.consumed = row.consumed;
      return RC_OK;
    case WorksheetRowStatus::Row:
      break;
  }
  std::size_t offset = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    auto field = host_record.subspan(offset, fields[i].length());
    offset += fields[i].length();
    const WorksheetValue& value = values[i];
    if (fields[i].is_numeric()) {
      // A missing cell counts as a number cell holding 0 (eight zero bytes).
      if (double_to_host_number(value.number, DoubleForm::Ieee, fields[i], field) != field.size()) {
        return RC_BAD_RECORD;
      }
    } else if (ResultCode rc = text_to_character_field(value.label, field); rc != RC_OK) {
      return rc;
    }
  }
  // offset is now the sum of the field lengths; the record is padded from there to its full
  // length. Only then are consumed and produced set, so a failed conversion reports neither.
  pad_host_record(host_record.first(ctx.record_length), offset);
  read.consumed = row.consumed;
  read.produced = ctx.record_length;
  return RC_OK;
}

}  // namespace fvx
