// The ".cfs" KEYSCAN parser over arbitrary bytes: it ends, and what it
// writes stays within the table's values.
#include "keyscan/keyscan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fvx::MemoryLineSource source({data, size});
  fvx::ScanCodeTable table;
  fvx::parse_keyscan_section(source, table);
  for (const auto& entry : table) {
    if (entry.scan_code == 0 || entry.shift_kind > 1) __builtin_trap();
  }
  if (table[0].scan_code != 0x0F) __builtin_trap();
  return 0;
}
