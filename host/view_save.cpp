// A view save's definition built from the field stream, and its blocks.
#include "host/view_save.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "host/view_definition.h"

namespace fvx {

namespace {

// Builds the definition sent for a view save from the file's field stream and the chosen fields,
// then cuts it into blocks that end on record boundaries. build_save_definition copies whole
// records and overwrites only the parts that differ; cut_save_blocks takes the finished bytes and
// returns spans into them, so the definition must outlive the blocks and stay unchanged.
constexpr std::size_t LEADING_RECORDS = 3;

// Overwrites in place and never grows the vector, so the bytes from at on must already exist.
void put_text(std::vector<char>& out, std::size_t at, const std::string& text) {
  std::memcpy(out.data() + at, text.data(), text.size());
}

std::string digits(unsigned value, int width) {
  char text[8];
  std::snprintf(text, sizeof text, "%0*u", width, value);
  return text;
}

std::string blank_padded(const std::string& text, std::size_t width) {
  std::string out = text.substr(0, width);
  out.resize(width, ' ');
  return out;
}

}  // namespace

ResultCode build_save_definition(std::span<const char> stream, const ViewRecord& record,
                                 std::vector<char>& definition) {
  std::vector<std::span<const char>> leading;
  std::vector<std::span<const char>> available;
  // The kept spans point into stream, which therefore must not be the storage of definition,
  // cleared below.
  const ViewFieldCount walked = walk_view_definition(stream, [&](std::span<const char> r) {
    if (leading.size() < LEADING_RECORDS) leading.push_back(r);
    else if (is_available_field(r)) available.push_back(r);
  });
  // The fixed offsets below rest on these lengths: after an 86-byte header the description lies at
  // 86 + 49 = 135.
  if (!walked.valid || leading.size() < LEADING_RECORDS || leading[0].size() != HEADER_RECORD_SIZE ||
      leading[1].size() != FILE_RECORD_SIZE || leading[2].size() != FIELD_RECORD_SIZE) {
    return RC_BAD_VIEW_RECORD;
  }
  // The third record can be a field of the file too: field numbers count
  // the available fields of the whole stream, as the file's field list does.
  if (is_available_field(leading[2])) available.insert(available.begin(), leading[2]);

  definition.clear();
  for (const auto& r : leading) definition.insert(definition.end(), r.begin(), r.end());
  const std::string name =
      padded_name(fixed_text(record.head.view_name).substr(0, VIEW_NAME_WIDTH), VIEW_NAME_WIDTH);
  put_text(definition, HEADER_VIEW_NAME_AT, name);
  definition[HEADER_VIEW_TYPE_AT] = record.head.type_code.get() == VIEW_TYPE_READ ? 'R' : 'E';
  const std::string description(fixed_text(record.head.description));
  // With no description in the record, the one copied from the stream stays.
  if (!description.empty()) {
    put_text(definition, HEADER_RECORD_SIZE + FILE_DESCRIPTION_AT, blank_padded(description, HOST_DESCRIPTION_WIDTH));
  }
  // Counts the leading records, so the first field gets sequence number 10 * 4 = 00040.
  unsigned position = LEADING_RECORDS;
  unsigned in_view = 0;
  for (const ViewField& field : record.fields) {
    const std::uint16_t number = field.number.get();
    // Numbers count from 1; this check keeps number - 1 within available.
    if (number == 0 || number > available.size()) return RC_BAD_VIEW_RECORD;
    const std::size_t at = definition.size();
    definition.insert(definition.end(), available[number - 1].begin(), available[number - 1].end());
    put_text(definition, at, digits(10 * ++position, SEQUENCE_WIDTH));
    put_text(definition, at + FIELD_POSITION_AT, digits(++in_view, FIELD_POSITION_WIDTH));
  }
  const std::string end = std::string(END_RECORD_SEQUENCE) + std::string(END_RECORD_SIZE - SEQUENCE_WIDTH, ' ');
  definition.insert(definition.end(), end.begin(), end.end());
  return RC_OK;
}

ResultCode cut_save_blocks(std::span<const char> definition, std::vector<std::span<const char>>& blocks) {
  blocks.clear();
  const ViewFieldCount walked = count_view_fields(definition);
  if (!walked.valid || !walked.complete) return RC_BAD_VIEW_RECORD;
  definition = definition.first(walked.used);
  // A definition of exactly this size goes out whole here, while the strict test in the loop would
  // split off END_RECORD.
  if (definition.size() <= SAVE_FIRST_BLOCK_SIZE) {
    blocks.push_back(definition);
    return RC_OK;
  }
  std::size_t start = 0;
  std::size_t at = 0;
  // Evaluated at each record, so the limit changes as soon as the first block is pushed.
  auto capacity = [&] { return blocks.empty() ? SAVE_FIRST_BLOCK_SIZE : SAVE_BLOCK_SIZE; };
  while (at < definition.size()) {
    const std::span<const char> rest = definition.subspan(at);
    const bool end = is_end_record(rest);
    const std::size_t length = end ? END_RECORD_SIZE : view_record_length(rest[VIEW_RECORD_KIND_AT]);
    const std::size_t held = at - start;
    // END_RECORD joins only when room is left over after it; other records may fill a block
    // exactly.
    const bool joins = end ? held < capacity() - END_RECORD_SIZE : held + length <= capacity();
    // The record that did not fit opens the next block. Testing held keeps an empty block from
    // being pushed.
    if (!joins && held > 0) {
      blocks.push_back(definition.subspan(start, held));
      start = at;
    }
    at += length;
  }
  blocks.push_back(definition.subspan(start, at - start));
  return RC_OK;
}

}  // namespace fvx
