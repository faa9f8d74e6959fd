// The wire form of selection criteria in the open parameters of a view.
#include <algorithm>
#include <array>
#include <cstring>

#include "session/charset.h"
#include "session/result_codes.h"
#include "views/criterion.h"

namespace fvx {

namespace {

// Turns selection criteria into bytes: field number with the AND flag, comparison code, then an
// optional value in host form. encode_criteria_payload passes each record through encode_criterion
// into a scratch buffer and appends the result between a start and an end byte. A size of 0 from
// the single encoder makes the whole payload fail.
constexpr std::uint8_t WIRE_AND = 0x80;
constexpr std::uint8_t PAYLOAD_CRITERIA = 1;
constexpr std::uint8_t PAYLOAD_END = 0;

// Comparison code by `comparison`: the relation's bits, bit 7 for "holds".
constexpr std::uint8_t COMPARISON_CODES[] = {0x00, 0x81, 0x01, 0x82, 0x84, 0x04, 0x02};

std::uint8_t comparison_code(std::uint16_t comparison) {
  return comparison < std::size(COMPARISON_CODES) ? COMPARISON_CODES[comparison] : 0x00;
}

}  // namespace

std::size_t encode_criterion(const SelectionCriterion& criterion, std::span<const FieldDescriptor> fields,
                             const NumericOptions& numbers, std::span<std::uint8_t> out) {
  if (out.size() < CRITERION_WIRE_MAX) return 0;
  const std::uint16_t number = criterion.field_number.get();
  // Field numbers count from 1, so 0 must be refused before number - 1 is used as an index.
  if (number < 1 || number > fields.size()) return 0;
  const FieldDescriptor field = fields[number - 1];
  // The field's real length: a 256-byte field is not sent as 0 bytes.
  const std::size_t length = field.length();

  out[0] = static_cast<std::uint8_t>((number & 0xFF) | (criterion.relation.get() == REL_AND ? WIRE_AND : 0));
  out[1] = comparison_code(criterion.comparison.get());
  // Without a value the form ends after two bytes, which is still a success; only 0 means failure.
  if (criterion.value_present.get() != 1) return 2;

  // compare_value may fill its array with no terminator, so the scan is bounded by the array's
  // size.
  const std::string_view value(criterion.compare_value,
                               strnlen(criterion.compare_value, sizeof criterion.compare_value));
  std::span<std::uint8_t> host_value = out.subspan(2, length);
  if (field.type & 0x80) {
    if (text_to_host_number(value, host_value, field, numbers) != length) return 0;
    return 2 + length;
  }
  if (criterion.text_field.get() != 1) return 2;
  // A longer value is cut to the field. A shorter one is padded before the conversion so that the
  // blanks are translated too: "AB" in a 4-byte field gets two blanks and the result is 6.
  std::size_t taken = std::min(value.size(), length);
  std::memcpy(host_value.data(), value.data(), taken);
  std::fill(host_value.begin() + static_cast<std::ptrdiff_t>(taken), host_value.end(), ' ');
  if (to_ebcdic(host_value.data(), length) != length) return 0;
  return 2 + length;
}

ResultCode encode_criteria_payload(std::span<const SelectionCriterion> criteria,
                                   std::span<const FieldDescriptor> fields, const NumericOptions& numbers,
                                   std::span<std::uint8_t> out, std::size_t& length) {
  length = 0;
  if (out.size() < CRITERIA_PAYLOAD_MAX) return RC_CRITERIA_TOO_LONG;
  if (criteria.empty()) {
    out[length++] = PAYLOAD_END;
    return RC_OK;
  }
  out[length++] = PAYLOAD_CRITERIA;
  std::array<std::uint8_t, CRITERION_WIRE_MAX> wire{};
  for (const SelectionCriterion& criterion : criteria) {
    std::size_t n = encode_criterion(criterion, fields, numbers, wire);
    if (n == 0) return RC_CRITERION_NO_WIRE_FORM;
    // The constant is a sufficient bound because out was checked to hold at least that much.
    if (length + n > CRITERIA_PAYLOAD_MAX) return RC_CRITERIA_TOO_LONG;
    std::memcpy(out.data() + length, wire.data(), n);
    length += n;
  }
  // The criteria may fill the payload exactly, leaving no room for the end byte.
  if (length + 1 > CRITERIA_PAYLOAD_MAX) return RC_CRITERIA_TOO_LONG;
  out[length++] = PAYLOAD_END;
  return RC_OK;
}

}  // namespace fvx
