// The ViewDefinition walkers: record kinds, field counts and readers.
#include "host/view_definition.h"

#include <cstring>
#include <string>

namespace fvx {

namespace {

// Turns the host's stream of text records into a ViewRecord or a flat list of field names.
// Counting, reading and listing names each hand a visitor to walk_view_definition, which steps by
// the lengths from view_record_length and stops where is_end_record matches, so those two
// functions decide how far a walk gets. is_available_field is the shared filter: the walker counts
// with the same test that the readers select by.
struct KindLength {
  char kind;
  std::size_t length;
};

constexpr KindLength RECORD_LENGTHS[] = {
    {'1', HEADER_RECORD_SIZE},
    {'2', FILE_RECORD_SIZE},
    {'3', FIELD_RECORD_SIZE},
    {'4', OTHER_RECORD_SIZE},
};

struct TypeLetter {
  char letter;
  std::uint16_t kind;
};

constexpr TypeLetter FIELD_TYPES[] = {
    {'A', FIELD_KIND_CHARACTER},
    {'N', FIELD_KIND_ZONED},
    {'P', FIELD_KIND_PACKED},
    {'B', FIELD_KIND_BINARY},
};

std::string text_at(std::span<const char> record, std::size_t at, std::size_t width) {
  return std::string(record.data() + at, width);
}

std::string cut_at_blank(const std::string& text) { return text.substr(0, text.find(' ')); }

// The field's position in the view: the decimal digits of the 3 characters
// (blanks skipped, anything else ends the number).
std::uint16_t view_position(std::span<const char> record) {
  std::uint16_t value = 0;
  for (std::size_t i = 0; i < FIELD_POSITION_WIDTH; ++i) {
    const char c = record[FIELD_POSITION_AT + i];
    // Blanks are skipped only while the value is still 0, so " 12" gives 12 but "1 2" gives 1.
    // Three digits reach at most 999, which fits 16 bits.
    if (c == ' ' && value == 0) continue;
    if (c < '0' || c > '9') break;
    value = static_cast<std::uint16_t>(value * 10 + (c - '0'));
  }
  return value;
}

std::uint16_t field_kind(char letter) {
  for (const auto& type : FIELD_TYPES) {
    if (type.letter == letter) return type.kind;
  }
  // A field with an unlisted type letter is still kept by read_view_definition, with kind 0.
  return 0;
}

}  // namespace

std::size_t view_record_length(char kind) {
  for (const auto& entry : RECORD_LENGTHS) {
    if (entry.kind == kind) return entry.length;
  }
  return 0;
}

bool is_end_record(std::span<const char> record) {
  // The size test comes first so that memcmp stays within the span. Only the sequence number is
  // compared; the walker checks separately that all 94 bytes are there.
  return record.size() >= SEQUENCE_WIDTH && std::memcmp(record.data(), END_RECORD_SEQUENCE, SEQUENCE_WIDTH) == 0;
}

bool is_available_field(std::span<const char> record) {
  return record.size() >= FIELD_RECORD_SIZE && record[VIEW_RECORD_KIND_AT] == '3' &&
         record[FIELD_AVAILABLE_AT] == ' ';
}

ViewFieldCount count_view_fields(std::span<const char> part) {
  return walk_view_definition(part, [](std::span<const char>) {});
}

void read_view_definition(std::span<const char> stream, ViewRecord& record) {
  record.fields.clear();
  walk_view_definition(stream, [&](std::span<const char> r) {
    if (r[VIEW_RECORD_KIND_AT] == '2') {
      set_fixed_text(record.head.library, cut_at_blank(text_at(r, FILE_LIBRARY_AT, HOST_NAME_WIDTH)));
      set_fixed_text(record.head.file, cut_at_blank(text_at(r, FILE_FILE_AT, HOST_NAME_WIDTH)));
      set_fixed_text(record.head.member, cut_at_blank(text_at(r, FILE_MEMBER_AT, HOST_NAME_WIDTH)));
      // Not cut at a blank as the names are, since a description contains blanks between its
      // words.
      set_fixed_text(record.head.description, text_at(r, FILE_DESCRIPTION_AT, HOST_DESCRIPTION_WIDTH));
    } else if (is_available_field(r)) {
      ViewField field{};
      field.number.set(view_position(r));
      field.kind.set(field_kind(r[FIELD_TYPE_AT]));
      set_fixed_text(field.name, cut_at_blank(text_at(r, FIELD_NAME_AT, HOST_NAME_WIDTH)));
      record.fields.push_back(field);
    }
  });
  // The fields were pushed straight into the vector, so the head's count has to be brought up to
  // date here.
  sync_view_record_head(record);
}

std::vector<char> field_names_of(std::span<const char> stream) {
  std::vector<char> names;
  walk_view_definition(stream, [&](std::span<const char> r) {
    if (is_available_field(r)) names.insert(names.end(), r.begin() + FIELD_NAME_AT, r.begin() + FIELD_NAME_AT + HOST_NAME_WIDTH);
  });
  return names;
}

}  // namespace fvx
