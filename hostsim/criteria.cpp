// Decoding the criteria wire form and selecting records by it.
#include "hostsim/criteria.h"

#include <cstring>

namespace hostsim {

// Turns the PC's criteria bytes into Criterion values and tests host records against them.
// decode_criteria checks the field number, comparison and value of each criterion; Selection then
// works out where each tested field lies in a record and decodes numeric values once, so that
// matches need not repeat it. Both steps must be given the same view fields, because a criterion
// refers to its field by index.
std::optional<std::vector<Criterion>> decode_criteria(std::span<const std::uint8_t> payload,
                                                      std::span<const FieldDef> view_fields) {
  std::vector<Criterion> criteria;
  if (payload.empty()) return std::nullopt;
  if (payload[0] == 0) return criteria;
  if (payload[0] != 1) return std::nullopt;
  std::size_t p = 1;
  while (true) {
    if (p >= payload.size()) return std::nullopt;
    std::uint8_t first = payload[p];
    if (first == 0) return criteria;
    int number = first & 0x7F;
    // Also turns away 0x80, an AND flag with field number 0. The seven bits left for the number
    // limit criteria to the first 127 fields.
    if (number < 1 || static_cast<std::size_t>(number) > view_fields.size()) return std::nullopt;
    if (p + 1 >= payload.size()) return std::nullopt;
    std::uint8_t comparison = payload[p + 1];
    if (comparison & 0x78) return std::nullopt;
    const FieldDef& field = view_fields[static_cast<std::size_t>(number - 1)];
    auto length = static_cast<std::size_t>(field.length);
    // A criterion takes 2 bytes plus the field length, so a field of length 5 moves p on by 7.
    if (p + 2 + length > payload.size()) return std::nullopt;
    Criterion criterion;
    criterion.field = number - 1;
    criterion.and_with_previous = (first & 0x80) != 0;
    criterion.comparison = comparison;
    criterion.value.assign(payload.begin() + static_cast<std::ptrdiff_t>(p + 2),
                           payload.begin() + static_cast<std::ptrdiff_t>(p + 2 + length));
    if (field.numeric() && !decode_number(field, criterion.value)) return std::nullopt;
    criteria.push_back(std::move(criterion));
    p += 2 + length;
  }
}

Selection::Selection(std::vector<Criterion> criteria, std::span<const FieldDef> view_fields) {
  std::vector<std::size_t> offsets;
  std::size_t offset = 0;
  for (const auto& field : view_fields) {
    // Each offset is the sum of the lengths before it: lengths 5, 3 and 10 give 0, 5 and 8.
    offsets.push_back(offset);
    offset += static_cast<std::size_t>(field.length);
  }
  for (auto& criterion : criteria) {
    Test test;
    test.offset = offsets[static_cast<std::size_t>(criterion.field)];
    test.field = view_fields[static_cast<std::size_t>(criterion.field)];
    if (test.field.numeric()) test.number = decode_number(test.field, criterion.value);
    test.criterion = std::move(criterion);
    criteria_.push_back(std::move(test));
  }
}

bool Selection::holds(const Test& test, std::span<const std::uint8_t> record) const {
  auto length = static_cast<std::size_t>(test.field.length);
  // A record too short for the field, or a number that cannot be decoded, fails the criterion even
  // when it asks for a relation not to hold.
  if (test.offset + length > record.size()) return false;
  auto bytes = record.subspan(test.offset, length);
  int order;
  if (test.number) {
    auto value = decode_number(test.field, bytes);
    if (!value) return false;
    order = compare(*value, *test.number);
  } else {
    // Character fields compare in the host's (EBCDIC) collating order.
    order = std::memcmp(bytes.data(), test.criterion.value.data(), length);
  }
  std::uint8_t relation = order < 0 ? 0x02 : order > 0 ? 0x04 : 0x01;
  bool related = (test.criterion.comparison & relation) != 0;
  // With 0x04 (<=) and a record value that is smaller, relation is 0x02, related is false and the
  // result is true.
  return (test.criterion.comparison & 0x80) ? related : !related;
}

bool Selection::matches(std::span<const std::uint8_t> record) const {
  if (criteria_.empty()) return true;
  bool group = true;
  for (std::size_t i = 0; i < criteria_.size(); ++i) {
    // An OR closes the group before it: for A OR B AND C, a true A settles the result here. Once a
    // group is false its remaining AND criteria are skipped. The first criterion's AND flag has no
    // effect.
    if (i > 0 && !criteria_[i].criterion.and_with_previous) {
      if (group) return true;
      group = true;
    }
    if (group) group = holds(criteria_[i], record);
  }
  return group;
}

}  // namespace hostsim
