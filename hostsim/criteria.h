// Selection criteria of a Read view as the PC sends them in the open
// parameters, and their test against host records.
//
//   payload    0                        no criteria
//              1, criterion..., 0       criteria (zero padding may follow)
//   criterion  byte 0  field number (1-based, in view order); 0x80 set:
//                      AND with the previous criterion, clear: OR
//              byte 1  comparison: low bits 1 equal, 2 less, 4 greater;
//                      0x80 set asks for the relation to hold, clear for
//                      it not to hold (0x81 =, 0x01 <>, 0x82 <, 0x84 >,
//                      0x04 <=, 0x02 >=)
//              then the value in the field's host form (its full length)
//
// AND binds tighter than OR: the criteria are OR-ed groups of AND-ed ones.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "hostsim/field_forms.h"

namespace hostsim {

struct Criterion {
  int field = 0;  // index into the view's fields
  bool and_with_previous = false;
  std::uint8_t comparison = 0;
  std::vector<std::uint8_t> value;  // host form, field length bytes
};

// Empty when the payload is malformed: no terminator, a field number
// outside the view, an unknown comparison, a value that is cut off or not
// a valid number of its field.
std::optional<std::vector<Criterion>> decode_criteria(std::span<const std::uint8_t> payload,
                                                      std::span<const FieldDef> view_fields);

class Selection {
 public:
  Selection() = default;
  Selection(std::vector<Criterion> criteria, std::span<const FieldDef> view_fields);
  bool empty() const { return criteria_.empty(); }
  // The record is the concatenation of the view's fields.
  bool matches(std::span<const std::uint8_t> record) const;

 private:
  struct Test {
    Criterion criterion;
    std::size_t offset = 0;
    FieldDef field;
    std::optional<Decimal> number;
  };
  bool holds(const Test& test, std::span<const std::uint8_t> record) const;

  std::vector<Test> criteria_;
};

}  // namespace hostsim
