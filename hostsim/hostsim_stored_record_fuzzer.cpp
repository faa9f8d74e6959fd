// Fuzzes the reading of stored records (a person may edit the database);
// what is read must write back to text that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "hostsim/stored_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using hostsim::FieldDef;
  static const std::vector<FieldDef> fields = {
      {"A", 'A', 10, 0, true, ""}, {"N", 'N', 9, 2, true, ""}, {"P", 'P', 16, 5, true, ""}, {"B", 'B', 8, 0, true, ""}};
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<hostsim::HostValue> values;
  if (!hostsim::decode_stored_record(text, fields, values)) return 0;
  if (values.size() != fields.size()) std::abort();
  std::string again = hostsim::encode_stored_record(values);
  std::vector<hostsim::HostValue> back;
  if (!hostsim::decode_stored_record(again, fields, back)) std::abort();
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (back[i].is_number != values[i].is_number || back[i].text != values[i].text ||
        (values[i].is_number && hostsim::compare(back[i].number, values[i].number) != 0)) {
      std::abort();
    }
  }
  return 0;
}
