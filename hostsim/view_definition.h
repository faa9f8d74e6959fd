// View definitions and file field streams: the host's description of a view
// or of a file's fields, a stream of fixed-length text records, sent in
// parts of whole records and received the same way when a view is saved.
// Offsets within a record (every record starts with a 5-digit sequence
// number, ten times the record's position; index 5 holds its kind):
//
//   kind 1, 86 bytes   6-55 title, 56-61 view name, 62 type letter R/E/L
//   kind 2, 90 bytes   8-17 file, 18-27 library, 28-37 member, 49-88 description
//   kind 3, 94 bytes   a field: 6-15 name, 16-55 description, 66 blank when
//                      available ('X' otherwise), 67-71 length, 72-73
//                      decimal positions, 75 type letter A/N/P/B, 78-80 its
//                      position in the view
//                      the record heading the fields has 'H' at 66 and
//                      66-71 / 72-74 record length and field count
//   kind 4, 86 bytes   not used by this host; skipped when received
//   end                "99999" and 89 blanks
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "hostsim/field_forms.h"

namespace hostsim {

inline constexpr std::size_t KIND1_LENGTH = 86;
inline constexpr std::size_t KIND2_LENGTH = 90;
inline constexpr std::size_t KIND3_LENGTH = 94;
inline constexpr std::size_t KIND4_LENGTH = 86;
inline constexpr std::size_t END_RECORD_LENGTH = 94;

struct DefinitionHead {
  std::string view_name;  // 6 characters
  char type = 'R';
  std::string file;
  std::string library;
  std::string member;
  std::string description;
};

struct DefinitionField {
  FieldDef field;
  int position = 0;  // in the view (or in the file's list of available fields)
};

// The whole stream in ASCII: kind 1, kind 2, the heading record, one kind 3
// per field (in the order given), the end record.
std::string build_definition(const DefinitionHead& head, std::span<const DefinitionField> fields);
// The stream cut into parts of whole records of at most max_part bytes each,
// converted to EBCDIC.
std::vector<std::vector<std::uint8_t>> split_definition(const std::string& stream, std::size_t max_part);

// A definition received from the PC, filled in part by part.
struct ReceivedDefinition {
  bool has_head = false;   // kind 1 seen
  bool has_files = false;  // kind 2 seen
  bool complete = false;   // end record seen
  DefinitionHead head;
  std::vector<std::pair<int, std::string>> fields;  // position, name of available fields
};

// Reads one part (EBCDIC, whole records). False when a record has an
// unknown kind, is cut off, or has a position that is not 3 digits, or when
// a part follows the end record.
bool read_definition_part(std::span<const std::uint8_t> part, ReceivedDefinition& definition);

}  // namespace hostsim
