#include "formats/worksheet_record.h"

#include <array>
#include <string_view>

#include "formats/sheet_fields.h"
#include "formats/worksheet.h"
#include "transfer/engine_result_codes.h"
#include "transfer/host_number.h"

namespace fvx {

namespace {

std::span<const FieldDescriptor> fields_of(const TransferContext& ctx) {
  return std::span(ctx.fields.data(), ctx.field_count);
}

}  // namespace

ResultCode write_worksheet_record(const TransferContext& ctx, std::span<const std::uint8_t> record,
                                  std::uint16_t row, std::span<std::uint8_t> out, std::size_t& produced) {
  produced = 0;
  auto fields = fields_of(ctx);
  if (record.size() < fields_length(fields)) return RC_BAD_RECORD;
  std::size_t offset = 0;
  std::size_t length = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    auto bytes = record.subspan(offset, fields[i].length());
    offset += fields[i].length();
    auto column = static_cast<std::uint16_t>(i);
    std::size_t put = 0;
    if (fields[i].is_numeric()) {
      std::array<std::uint8_t, DOUBLE_BYTES> number{};
      host_number_to_double(bytes, fields[i], DoubleForm::Ieee, number);  // eight zero bytes when it fails
      put = put_worksheet_number(out.subspan(length), column, row, number);
    } else {
      FieldTextBuffer buffer;
      std::string_view text;
      if (ResultCode rc = character_field_text(bytes, buffer, text); rc != RC_OK) return rc;
      put = put_worksheet_label(out.subspan(length), column, row, text);
    }
    if (put == 0) return RC_PC_FILE_WRITE;
    length += put;
  }
  produced = length;
  return RC_OK;
}

std::size_t worksheet_record_max_length(const TransferContext& ctx) {
  std::size_t numbers = 0;
  std::size_t labels = 0;
  std::size_t characters = 0;
  for (FieldDescriptor field : fields_of(ctx)) {
    if (field.is_numeric()) {
      ++numbers;
    } else {
      ++labels;
      characters += field.length();
    }
  }
  return worksheet_row_max_length(numbers, labels, characters);
}

ResultCode read_worksheet_record(const TransferContext& ctx, std::span<const std::uint8_t> pc,
                                 std::uint16_t expected_row, std::span<std::uint8_t> record, bool skip_bad,
                                 WorksheetRecordRead& read) {
  read = {};
  auto fields = fields_of(ctx);
  if (record.size() < fields_length(fields)) return RC_BAD_RECORD;
  std::array<WorksheetExpectedCell, MAX_HOST_FIELDS> cells{};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    cells[i] = {fields[i].is_numeric(), static_cast<std::uint16_t>(fields[i].length())};
  }
  std::array<WorksheetValue, MAX_HOST_FIELDS> values{};
  WorksheetRowRead row = read_worksheet_row(pc, expected_row, std::span(cells.data(), fields.size()), skip_bad,
                                            std::span(values.data(), fields.size()));
  switch (row.status) {
    case WorksheetRowStatus::Bad:
      return RC_BAD_RECORD;
    case WorksheetRowStatus::EndOfData:
      read.end_of_data = true;
      read.consumed = row.consumed;
      return RC_OK;
    case WorksheetRowStatus::Skipped:
      read.consumed = row.consumed;
      return RC_OK;
    case WorksheetRowStatus::Row:
      break;
  }
  std::size_t offset = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    auto field = record.subspan(offset, fields[i].length());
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
  read.consumed = row.consumed;
  read.produced = offset;
  return RC_OK;
}

}  // namespace fvx
