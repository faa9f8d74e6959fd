// Host records to DIF tuples and back, for the format table.
#include "formats/dif_record.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "formats/dif.h"
#include "formats/field_text.h"
#include "formats/sheet_fields.h"
#include "records/field_descriptor.h"
#include "session/result_codes.h"

namespace fvx {

ResultCode write_dif_file_header(FormatContext& ctx, dos::File& file) {
  return write_dif_header(file, static_cast<unsigned>(ctx.fields.size())) ? RC_OK : RC_PC_FILE_WRITE;
}

// Leaves the file where the first new tuple goes and keeps the old count in rows_before, which
// write_dif_file_trailer adds to the new records.
ResultCode position_dif_for_append(FormatContext& ctx, dos::File& file) {
  std::int32_t tuples = count_dif_tuples(file);
  if (tuples < 0) return RC_APPEND_UNREADABLE;
  ctx.rows_before = static_cast<std::uint32_t>(tuples);
  return RC_OK;
}

ResultCode write_dif_record(FormatContext& ctx, std::span<const std::uint8_t> record, std::uint32_t /*record_index*/,
                            PcOutput& out) {
  FieldWalk walk(ctx.fields, record);
  // Checked before anything is put out, so a record too short for its fields leaves no tuple start
  // behind.
  if (!walk.fits()) return RC_BAD_RECORD;
  put_dif_tuple_start(out);
  for (; !walk.done(); walk.next()) {
    if (walk.descriptor().is_numeric()) {
      std::array<char, HOST_NUMBER_TEXT_MAX> text{};
      std::size_t length = 0;
      // A field that fails ends the tuple at once, with its start and earlier items already in
      // out; the return code alone tells the caller.
      if (ResultCode rc = numeric_field_text(walk.bytes(), walk.descriptor(), ctx.numbers, text, length);
          rc != RC_OK) {
        return rc;
      }
      put_dif_number(out, std::string_view(text.data(), length));
    } else {
      FieldTextBuffer buffer;
      std::string_view text;
      if (ResultCode rc = character_field_text(walk.bytes(), buffer, text); rc != RC_OK) return rc;
      put_dif_string(out, text);
    }
  }
  return RC_OK;
}

// An upper bound: strings count at their full field length, and quotes inside them add nothing
// because they are not doubled.
std::size_t dif_max_output(const FormatContext& ctx) {
  std::size_t numbers = 0;
  std::size_t strings = 0;
  std::size_t characters = 0;
  for (FieldDescriptor field : ctx.fields) {
    if (field.is_numeric()) {
      ++numbers;
    } else {
      ++strings;
      characters += field.length();
    }
  }
  return dif_tuple_max_length(numbers, strings, characters);
}

ResultCode write_dif_file_trailer(FormatContext& ctx, dos::File& file, std::uint32_t record_count) {
  // Added in 64 bits because two 32-bit counts can wrap. 50 records appended to 120 give 170; a
  // sum too large is held at UINT32_MAX, and the header holds at most 99999 anyway.
  std::uint64_t tuples = std::uint64_t{record_count} + ctx.rows_before;
  return write_dif_trailer(file, static_cast<std::uint32_t>(std::min<std::uint64_t>(tuples, UINT32_MAX)))
             ? RC_OK
             : RC_PC_FILE_WRITE;
}

ResultCode read_dif_record(FormatContext& ctx, std::span<const std::uint8_t> pc, std::uint32_t /*record_index*/,
                           std::span<std::uint8_t> host_record, RecordRead& read) {
  // Reset first, so that each early return reports nothing left over from an earlier record.
  read = RecordRead{};
  const auto fields = ctx.fields;
  // The arrays below have room for MAX_HOST_FIELDS entries.
  if (fields.size() > MAX_HOST_FIELDS) return RC_BAD_RECORD;
  std::array<DifExpectedItem, MAX_HOST_FIELDS> items;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // The length 0 for numbers is not looked at; read_dif_tuple applies max_length to strings
    // only.
    items[i] = fields[i].is_numeric() ? DifExpectedItem{DifItemKind::Number, 0}
                                      : DifExpectedItem{DifItemKind::String,
                                                        static_cast<std::uint16_t>(fields[i].length())};
  }
  std::array<std::string_view, MAX_HOST_FIELDS> texts;
  DifTupleRead tuple = read_dif_tuple(pc, std::span(items.data(), fields.size()), texts);
  // Fails even when bad records are skipped.
  if (tuple.status == DifTupleStatus::Malformed) return RC_BAD_RECORD;
  if (tuple.status == DifTupleStatus::EndOfData) {
    read.consumed = tuple.consumed;
    read.end_of_data = true;
    return RC_OK;
  }

  bool bad = tuple.status == DifTupleStatus::Bad;
  std::size_t offset = 0;
  for (std::size_t i = 0; i < fields.size() && !bad; ++i) {
    auto field = host_record.subspan(offset, fields[i].length());
    offset += fields[i].length();
    if (fields[i].is_numeric()) {
      // Success is a result equal to the field's size; anything else makes the whole tuple bad, so
      // it can be skipped.
      bad = text_to_host_number(texts[i], field, fields[i], ctx.numbers) != field.size();
    } else if (ResultCode rc = text_to_character_field(texts[i], field); rc != RC_OK) {
      // Unlike a bad number, this error is returned even when skipping is on.
      return rc;
    }
  }
  if (bad) {
    if (!ctx.skip_bad_records) return RC_BAD_RECORD;
    // Skips to the next tuple start or the end of pc. produced keeps its reset value, though
    // fields before the bad one may already be written to host_record.
    read.consumed = find_next_dif_tuple(pc);
    return RC_OK;
  }
  // offset now stands behind the last field, and the record may be longer than its fields
  // together.
  pad_host_record(host_record.first(ctx.record_length), offset);
  read.consumed = tuple.consumed;
  read.produced = ctx.record_length;
  return RC_OK;
}

}  // namespace fvx
