// Criteria records come from ".xfr" files: any 68-byte records against any
// field list must encode within their bounds.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "codepage/code_page_037.h"
#include "session/charset.h"
#include "views/criterion.h"

// Splits the input into a count byte, two-byte field descriptors and raw criteria records, then
// encodes the records and formats each one as a line. The session tables are set on the first call
// only. Error codes are acceptable results; a success with an impossible length or a line without
// a final NUL traps.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool tables = [] {
    fvx::CharTable table{};
    std::copy(emu::CODE_PAGE_037_TO_ASCII.begin(), emu::CODE_PAGE_037_TO_ASCII.end(), table.begin());
    fvx::set_session_tables(table);
    return true;
  }();
  (void)tables;
  if (size < 1) return 0;
  // Capped by the pairs present, so size - at can't wrap: with 4 bytes and a count of 5, one field
  // is read, at is 3 and no record follows.
  std::size_t field_count = std::min<std::size_t>(data[0] % 8, (size - 1) / 2);
  std::vector<fvx::FieldDescriptor> fields;
  for (std::size_t i = 0; i < field_count; ++i) fields.push_back({data[1 + 2 * i], data[2 + 2 * i]});
  std::size_t at = 1 + 2 * field_count;
  std::vector<fvx::SelectionCriterion> criteria((size - at) / sizeof(fvx::SelectionCriterion));
  if (!criteria.empty()) std::memcpy(criteria.data(), data + at, criteria.size() * sizeof(fvx::SelectionCriterion));

  std::uint8_t payload[fvx::CRITERIA_PAYLOAD_MAX];
  std::size_t length = 0;
  if (fvx::encode_criteria_payload(criteria, fields, fvx::NumericOptions{}, payload, length) == fvx::RC_OK &&
      (length == 0 || length > sizeof payload)) {
    __builtin_trap();
  }
  for (const auto& c : criteria) {
    std::array<char, fvx::CRITERION_LINE_SIZE> line;
    fvx::format_criterion_line(c, line);
    if (line.back() != '\0') __builtin_trap();
  }
  return 0;
}
