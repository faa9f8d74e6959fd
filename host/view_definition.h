// ViewDefinition: the host's description of a view or of a file's fields,
// a stream of fixed-length text records. Each record begins with a 5-digit
// sequence number; the character at index 5 gives its kind and length:
//
//   kind  length  used
//   "1"   86      56 view name (6), 62 view type letter (R or E)
//   "2"   90      8 file (10), 18 library (10), 28 member (10),
//                 49 description (40)
//   "3"   94      6 field name (10), 66 blank when the field is available
//                 (readers skip the record otherwise), 75 type letter
//                 (A, N, P, B), 78 position in the view (3 digits)
//   "4"   86      not interpreted
//
// The stream ends with END_RECORD: "99999" and 89 blanks (94 bytes), known
// by its first 5 characters. Any other kind makes the stream invalid.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "host/view_record.h"

namespace fvx {

inline constexpr std::size_t VIEW_RECORD_KIND_AT = 5;
inline constexpr std::size_t SEQUENCE_WIDTH = 5;
inline constexpr std::size_t END_RECORD_SIZE = 94;
inline constexpr char END_RECORD_SEQUENCE[] = "99999";

inline constexpr std::size_t HEADER_RECORD_SIZE = 86;  // kind "1"
inline constexpr std::size_t FILE_RECORD_SIZE = 90;    // kind "2"
inline constexpr std::size_t FIELD_RECORD_SIZE = 94;   // kind "3"
inline constexpr std::size_t OTHER_RECORD_SIZE = 86;   // kind "4"

// Offsets within the records.
inline constexpr std::size_t HEADER_VIEW_NAME_AT = 56;
inline constexpr std::size_t HEADER_VIEW_TYPE_AT = 62;
inline constexpr std::size_t FILE_FILE_AT = 8;
inline constexpr std::size_t FILE_LIBRARY_AT = 18;
inline constexpr std::size_t FILE_MEMBER_AT = 28;
inline constexpr std::size_t FILE_DESCRIPTION_AT = 49;
inline constexpr std::size_t FIELD_NAME_AT = 6;
inline constexpr std::size_t FIELD_AVAILABLE_AT = 66;
inline constexpr std::size_t FIELD_TYPE_AT = 75;
inline constexpr std::size_t FIELD_POSITION_AT = 78;
inline constexpr std::size_t FIELD_POSITION_WIDTH = 3;

// Sequence numbers run to 9999 records before END_RECORD; a stream that
// has not ended by then never will.
inline constexpr std::size_t MAX_VIEW_DEFINITION_SIZE = 9999 * FIELD_RECORD_SIZE + END_RECORD_SIZE;

// The length of a record of this kind; 0 for a kind that is not 1 to 4.
std::size_t view_record_length(char kind);
bool is_end_record(std::span<const char> record);
// A kind "3" record of an available field.
bool is_available_field(std::span<const char> record);

// What a walk over a stream found.
struct ViewFieldCount {
  std::uint16_t fields = 0;  // available kind "3" records
  bool complete = false;     // END_RECORD reached
  bool valid = true;         // false: a record of another kind than 1 to 4
  std::size_t used = 0;      // bytes of whole records walked (END_RECORD included)
};

// Walks whole records from the start of part: stops at END_RECORD, at a
// record of an unknown kind, or before a record that does not fit the part.
ViewFieldCount count_view_fields(std::span<const char> part);

// Calls visit(record) for each whole record before END_RECORD; returns the
// same summary as count_view_fields.
template <class Visit>
ViewFieldCount walk_view_definition(std::span<const char> stream, Visit visit);

// Fills the record from a definition: library, file, member and
// description from the kind "2" record, one ViewField per available field.
void read_view_definition(std::span<const char> stream, ViewRecord& record);
// The name (10 characters, blank-padded) of every available field, in order.
std::vector<char> field_names_of(std::span<const char> stream);

template <class Visit>
ViewFieldCount walk_view_definition(std::span<const char> stream, Visit visit) {
  ViewFieldCount count;
  std::size_t at = 0;
  while (at < stream.size()) {
    const std::span<const char> rest = stream.subspan(at);
    if (rest.size() < SEQUENCE_WIDTH) break;
    if (is_end_record(rest)) {
      if (rest.size() < END_RECORD_SIZE) break;
      count.complete = true;
      count.used = at + END_RECORD_SIZE;
      return count;
    }
    if (rest.size() <= VIEW_RECORD_KIND_AT) break;
    const std::size_t length = view_record_length(rest[VIEW_RECORD_KIND_AT]);
    if (length == 0) {
      count.valid = false;
      break;
    }
    if (rest.size() < length) break;
    const std::span<const char> record = rest.first(length);
    if (is_available_field(record) && count.fields < UINT16_MAX) ++count.fields;
    visit(record);
    at += length;
    count.used = at;
  }
  return count;
}

}  // namespace fvx
