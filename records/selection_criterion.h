// The selection criterion record: one condition on a field of a Read view,
// as ".xfr" files and transfer requests hold it behind their headers.
//
// SelectionCriterion, 68 bytes, 16-bit values little-endian:
//   0  field_number   field of the view, from 1 (indexes the open's descriptors)
//   2  field_name     12 bytes, NUL-terminated, for display
//  14  value_present  1: compared with compare_value; otherwise sent without
//  16  comparison     1 "=", 2 "<>", 3 "<", 4 ">", 5 "<=", 6 ">="; 0 none
//  18  relation       to the previous criterion: 1 AND, 2 OR, 0 none
//  20  reserved       14 bytes
//  34  compare_value  32 bytes, NUL-terminated, as typed (at most 31)
//  66  text_field     1 when the field is a character field
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/le16.h"

namespace fvx {

inline constexpr std::uint16_t CMP_NONE = 0;
inline constexpr std::uint16_t CMP_EQUAL = 1;
inline constexpr std::uint16_t CMP_NOT_EQUAL = 2;
inline constexpr std::uint16_t CMP_LESS = 3;
inline constexpr std::uint16_t CMP_GREATER = 4;
inline constexpr std::uint16_t CMP_LESS_OR_EQUAL = 5;
inline constexpr std::uint16_t CMP_GREATER_OR_EQUAL = 6;

inline constexpr std::uint16_t REL_NONE = 0;
inline constexpr std::uint16_t REL_AND = 1;
inline constexpr std::uint16_t REL_OR = 2;

struct SelectionCriterion {
  Le16 field_number;
  char field_name[12];
  Le16 value_present;
  Le16 comparison;
  Le16 relation;
  std::uint8_t reserved[14];
  char compare_value[32];
  Le16 text_field;
};
static_assert(sizeof(SelectionCriterion) == 68);
static_assert(offsetof(SelectionCriterion, field_number) == 0);
static_assert(offsetof(SelectionCriterion, field_name) == 2);
static_assert(offsetof(SelectionCriterion, value_present) == 14);
static_assert(offsetof(SelectionCriterion, comparison) == 16);
static_assert(offsetof(SelectionCriterion, relation) == 18);
static_assert(offsetof(SelectionCriterion, reserved) == 20);
static_assert(offsetof(SelectionCriterion, compare_value) == 34);
static_assert(offsetof(SelectionCriterion, text_field) == 66);

}  // namespace fvx
