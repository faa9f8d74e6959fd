// Host fields as the text formats put them down and read them back: a
// numeric field as its number text and the walk over a record's fields
// (character fields as texts: formats/sheet_fields.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "formats/sheet_fields.h"
#include "numbers/host_number.h"
#include "records/field_descriptor.h"
#include "session/result_codes.h"

namespace fvx {

// The longest host field.
inline constexpr std::size_t MAX_FIELD_LENGTH = 256;

// host_number_to_text into `text` (HOST_NUMBER_TEXT_MAX bytes); 3006 when
// the field is not a valid number.
ResultCode numeric_field_text(std::span<const std::uint8_t> field, FieldDescriptor descriptor,
                              const NumericOptions& numbers, std::span<char> text, std::size_t& length);

// The fields of a record one after another, each with its bytes.
class FieldWalk {
 public:
  FieldWalk(std::span<const FieldDescriptor> fields, std::span<const std::uint8_t> record)
      : fields_(fields), record_(record) {}
  // Whether every field lies within the record.
  bool fits() const { return fields_length(fields_) <= record_.size(); }
  bool done() const { return index_ >= fields_.size(); }
  std::size_t index() const { return index_; }
  bool last() const { return index_ + 1 == fields_.size(); }
  FieldDescriptor descriptor() const { return fields_[index_]; }
  std::span<const std::uint8_t> bytes() const { return record_.subspan(offset_, fields_[index_].length()); }
  void next() { offset_ += fields_[index_++].length(); }

 private:
  std::span<const FieldDescriptor> fields_;
  std::span<const std::uint8_t> record_;
  std::size_t index_ = 0;
  std::size_t offset_ = 0;
};

// Fills the host record's bytes behind its fields with EBCDIC blanks, when
// the record is longer than they are.
void pad_host_record(std::span<std::uint8_t> record, std::size_t fields_bytes);

}  // namespace fvx
