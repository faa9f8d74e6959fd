// Selection criteria: conditions on the fields of a Read view that the host
// applies before it sends records. The display line of a criterion record
// and its wire form in the open.
//
// Wire form of one criterion:
//   byte 0  low 8 bits of field_number, bit 7 set for AND
//   byte 1  comparison code: bits 0-2 equal (1), less (2), greater (4);
//           bit 7 set: the relation holds, clear: it does not
//   then    for a value: the field's L bytes in its host form
// Open payload: the byte 1, each wire form in order, the byte 0 (at most
// 255 bytes); without criteria the single byte 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "numbers/host_number.h"
#include "records/field_descriptor.h"
#include "records/selection_criterion.h"
#include "session/result_codes.h"

namespace fvx {

// "=", "<>", ... for comparisons 1-6; empty for any other value.
std::string_view comparison_text(std::uint16_t comparison);
// "AND ", "OR  ", or four blanks.
std::string_view relation_text(std::uint16_t relation);

// The display line: relation text, field name, a blank, the comparison
// text and a blank (nothing without a comparison), the compare value. The
// buffer is cleared to zeros first; the line is at most 59 characters.
inline constexpr std::size_t CRITERION_LINE_SIZE = 60;
void format_criterion_line(const SelectionCriterion& criterion, std::span<char, CRITERION_LINE_SIZE> line);

// Longest wire form: two bytes and a field of 256.
inline constexpr std::size_t CRITERION_WIRE_MAX = 2 + 256;

// Writes the criterion's wire form for the open view's `fields` into `out`
// (at least CRITERION_WIRE_MAX bytes); returns its length, or 0 when it has
// none: a field number outside the descriptors, a numeric value that does
// not convert to the field (text_to_host_number with `numbers`), a short
// EBCDIC conversion.
std::size_t encode_criterion(const SelectionCriterion& criterion, std::span<const FieldDescriptor> fields,
                             const NumericOptions& numbers, std::span<std::uint8_t> out);

inline constexpr std::size_t CRITERIA_PAYLOAD_MAX = 255;

// The criteria part of the open parameters, into `out` (at least
// CRITERIA_PAYLOAD_MAX bytes), its length in `length`. 3005 when a
// criterion has no wire form, 3007 when the payload would pass 255 bytes;
// checked criterion by criterion in order, before anything is sent.
ResultCode encode_criteria_payload(std::span<const SelectionCriterion> criteria,
                                   std::span<const FieldDescriptor> fields, const NumericOptions& numbers,
                                   std::span<std::uint8_t> out, std::size_t& length);

}  // namespace fvx
