// Numeric fields as their number text, and the padding behind a record's
// fields.
#include "formats/field_text.h"

#include <algorithm>
#include <cstring>

#include "session/result_codes.h"

namespace fvx {

namespace {

constexpr std::uint8_t EBCDIC_BLANK = 0x40;

}  // namespace

ResultCode numeric_field_text(std::span<const std::uint8_t> field, FieldDescriptor descriptor,
                              const NumericOptions& numbers, std::span<char> text, std::size_t& length) {
  length = host_number_to_text(field, text, descriptor, numbers);
  return length == 0 ? RC_BAD_RECORD : RC_OK;
}

void pad_host_record(std::span<std::uint8_t> record, std::size_t fields_bytes) {
  if (fields_bytes < record.size()) std::fill(record.begin() + static_cast<std::ptrdiff_t>(fields_bytes), record.end(), EBCDIC_BLANK);
}

}  // namespace fvx
