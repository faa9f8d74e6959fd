// Fuzzes the decoding of selection criteria against a view of every field
// kind, and the selection of records made of the rest of the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "hostsim/criteria.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using hostsim::FieldDef;
  static const std::vector<FieldDef> fields = {
      {"ORDNO", 'N', 7, 0, true, ""}, {"ITEM", 'A', 16, 0, true, ""}, {"QTY", 'P', 3, 0, true, ""},
      {"PRICE", 'P', 4, 2, true, ""}, {"COUNT", 'B', 2, 0, true, ""}, {"BIG", 'B', 8, 3, true, ""},
  };
  constexpr std::size_t record_length = 7 + 16 + 3 + 4 + 2 + 8;
  if (size < 1) return 0;
  std::size_t split = std::min<std::size_t>(data[0], size - 1);
  std::span<const std::uint8_t> payload(data + 1, split);
  auto criteria = hostsim::decode_criteria(payload, fields);
  if (!criteria) return 0;
  for (const auto& c : *criteria) {
    if (c.field < 0 || c.field >= static_cast<int>(fields.size())) std::abort();
    if (c.value.size() != static_cast<std::size_t>(fields[static_cast<std::size_t>(c.field)].length)) std::abort();
  }
  hostsim::Selection selection(std::move(*criteria), fields);
  for (std::size_t at = 1 + split; at + record_length <= size; at += record_length) {
    selection.matches(std::span<const std::uint8_t>(data + at, record_length));
  }
  return 0;
}
