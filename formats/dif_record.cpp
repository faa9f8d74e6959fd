#include "formats/dif_record.h"

#include <array>
#include <string_view>

#include "formats/dif.h"
#include "formats/sheet_fields.h"
#include "transfer/engine_result_codes.h"

namespace fvx {

namespace {

std::span<const FieldDescriptor> fields_of(const TransferContext& ctx) {
  return std::span(ctx.fields.data(), ctx.field_count);
}

}  // namespace

ResultCode write_dif_record(const TransferContext& ctx, std::span<const std::uint8_t> record,
                            std::span<std::uint8_t> out, const NumericOptions& options, std::size_t& produced) {
  produced = 0;
  auto fields = fields_of(ctx);
  if (record.size() < fields_length(fields)) return RC_BAD_RECORD;
  DifTupleWriter writer(out);
  bool fits = writer.begin_tuple();
  std::size_t offset = 0;
  for (FieldDescriptor field : fields) {
    auto bytes = record.subspan(offset, field.length());
    offset += field.length();
    if (field.is_numeric()) {
      std::array<char, HOST_NUMBER_TEXT_MAX> text{};
      std::size_t length = host_number_to_text(bytes, text, field, options);
      if (length == 0) return RC_BAD_RECORD;
      fits = fits && writer.number(std::string_view(text.data(), length));
    } else {
      FieldTextBuffer buffer;
      std::string_view text;
      if (ResultCode rc = character_field_text(bytes, buffer, text); rc != RC_OK) return rc;
      fits = fits && writer.string(text);
    }
  }
  if (!fits) return RC_PC_FILE_WRITE;
  produced = writer.length();
  return RC_OK;
}

std::size_t dif_record_max_length(const TransferContext& ctx) {
  std::size_t numbers = 0;
  std::size_t strings = 0;
  std::size_t characters = 0;
  for (FieldDescriptor field : fields_of(ctx)) {
    if (field.is_numeric()) {
      ++numbers;
    } else {
      ++strings;
      characters += field.length();
    }
  }
  return dif_tuple_max_length(numbers, strings, characters);
}

ResultCode read_dif_record(const TransferContext& ctx, std::span<const std::uint8_t> pc,
                           std::span<std::uint8_t> record, const NumericOptions& options, bool skip_bad,
                           DifRecordRead& read) {
  read = {};
  auto fields = fields_of(ctx);
  if (record.size() < fields_length(fields)) return RC_BAD_RECORD;
  std::array<DifExpectedItem, MAX_HOST_FIELDS> items{};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    items[i] = fields[i].is_numeric() ? DifExpectedItem{DifItemKind::Number, 0}
                                      : DifExpectedItem{DifItemKind::String,
                                                        static_cast<std::uint16_t>(fields[i].length())};
  }
  std::array<std::string_view, MAX_HOST_FIELDS> texts{};
  DifTupleRead tuple = read_dif_tuple(pc, std::span(items.data(), fields.size()), texts);

  bool bad = tuple.status == DifTupleStatus::Bad;
  if (tuple.status == DifTupleStatus::Malformed) return RC_BAD_RECORD;
  if (tuple.status == DifTupleStatus::EndOfData) {
    read.consumed = tuple.consumed;
    read.end_of_data = true;
    return RC_OK;
  }
  std::size_t offset = 0;
  for (std::size_t i = 0; i < fields.size() && !bad; ++i) {
    auto field = record.subspan(offset, fields[i].length());
    offset += fields[i].length();
    if (fields[i].is_numeric()) {
      bad = text_to_host_number(texts[i], field, fields[i], options) != field.size();
    } else if (ResultCode rc = text_to_character_field(texts[i], field); rc != RC_OK) {
      return rc;
    }
  }
  if (bad) {
    if (!skip_bad) return RC_BAD_RECORD;
    read.consumed = find_next_dif_tuple(pc);
    return RC_OK;
  }
  read.consumed = tuple.consumed;
  read.produced = offset;
  return RC_OK;
}

}  // namespace fvx
