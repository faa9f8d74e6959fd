// The host view record the screens hold: a 104-byte head and one 16-byte
// ViewField per field of the view. Texts are NUL-terminated, integers
// 16-bit little-endian.
//
//   0   view type code: 12 Read, 13 Enter, 14 Library
//   2   view name[8]: 6 characters blank-padded, type letter R/E/L, zero
//   10  description[52] (up to 40 characters come from the host)
//   62  library[11]   74 file[11]   86 member[11]  (73, 85, 97 unused)
//   98  reference to the file's field list (4 bytes; nonzero while held)
//   102 number of ViewField entries
//   104 the ViewField entries
//
// ViewField: 0 field number (position in the view, from 1), 2 field kind
// (1 character, 2 zoned, 3 packed, 4 binary), 4 name[12].
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "records/fixed_text.h"
#include "records/le16.h"

namespace fvx {

inline constexpr std::uint16_t VIEW_TYPE_READ = 12;
inline constexpr std::uint16_t VIEW_TYPE_ENTER = 13;
inline constexpr std::uint16_t VIEW_TYPE_LIBRARY = 14;

inline constexpr std::uint16_t FIELD_KIND_CHARACTER = 1;
inline constexpr std::uint16_t FIELD_KIND_ZONED = 2;
inline constexpr std::uint16_t FIELD_KIND_PACKED = 3;
inline constexpr std::uint16_t FIELD_KIND_BINARY = 4;

inline constexpr std::size_t VIEW_NAME_WIDTH = 6;   // names travel blank-padded
inline constexpr std::size_t HOST_NAME_WIDTH = 10;  // library, file, member, field
inline constexpr std::size_t HOST_DESCRIPTION_WIDTH = 40;

struct ViewRecordHead {
  Le16 type_code;
  char view_name[8];
  char description[52];
  char library[11];
  std::uint8_t unused_73;
  char file[11];
  std::uint8_t unused_85;
  char member[11];
  std::uint8_t unused_97;
  std::uint8_t file_field_list_ref[4];
  Le16 field_count;
};
static_assert(sizeof(ViewRecordHead) == 104);
static_assert(offsetof(ViewRecordHead, type_code) == 0);
static_assert(offsetof(ViewRecordHead, view_name) == 2);
static_assert(offsetof(ViewRecordHead, description) == 10);
static_assert(offsetof(ViewRecordHead, library) == 62);
static_assert(offsetof(ViewRecordHead, unused_73) == 73);
static_assert(offsetof(ViewRecordHead, file) == 74);
static_assert(offsetof(ViewRecordHead, unused_85) == 85);
static_assert(offsetof(ViewRecordHead, member) == 86);
static_assert(offsetof(ViewRecordHead, unused_97) == 97);
static_assert(offsetof(ViewRecordHead, file_field_list_ref) == 98);
static_assert(offsetof(ViewRecordHead, field_count) == 102);

struct ViewField {
  Le16 number;
  Le16 kind;
  char name[12];
};
static_assert(sizeof(ViewField) == 16);
static_assert(offsetof(ViewField, number) == 0);
static_assert(offsetof(ViewField, kind) == 2);
static_assert(offsetof(ViewField, name) == 4);

// The record in memory: the head, its field entries, and the field list of
// the record's file that the head refers to (names of HOST_NAME_WIDTH
// characters, blank-padded, back to back; empty when not held). The head's
// field_count and file_field_list_ref follow the two vectors: the methods
// below and every change through the host services keep them so.
struct ViewRecord {
  ViewRecordHead head{};
  std::vector<ViewField> fields;
  std::vector<char> file_field_list;

  // Puts the field before the one at `at` (at the end when `at` is past the
  // last); false, and nothing changed, when the view already holds a field
  // of that number.
  bool add_field(const ViewField& field, std::size_t at = SIZE_MAX);
  // Takes out the field at `index`; false when there is none.
  bool remove_field(std::size_t index);
  // The index of the field of that number, or -1.
  int find_field(std::uint16_t number) const;
  // Holds the file's field list (empty: none held).
  void set_file_field_list(std::vector<char> list);
};

// The one current host view record of the screens (none when null).
extern std::unique_ptr<ViewRecord> current_view_record;

void sync_view_record_head(ViewRecord& record);
// The 104 + 16 n bytes of the record as laid out above.
std::vector<std::uint8_t> view_record_image(const ViewRecord& record);

// 'R', 'E' or 'L' for the type codes 12, 13, 14 ('R' for any other).
char view_type_letter(std::uint16_t type_code);
// The text cut at its first blank or zero and blank-padded (or cut) to width.
std::string padded_name(std::string_view text, std::size_t width);

}  // namespace fvx
