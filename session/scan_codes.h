// The table that turns each PC character 0-127 into the emulator key that
// types it; also the exact 256-byte content of "scancode.tbl".
#pragma once

#include <array>
#include <cstdint>

namespace fvx {

struct ScanCodeEntry {
  std::uint8_t scan_code;   // key to send; KEY_UNDEFINED (0x0F) when unnamed
  std::uint8_t shift_kind;  // 0 plain, 1 with shift held, other: prefix key
};
static_assert(sizeof(ScanCodeEntry) == 2);

using ScanCodeTable = std::array<ScanCodeEntry, 128>;
static_assert(sizeof(ScanCodeTable) == 256);

extern ScanCodeTable scan_code_table;

}  // namespace fvx
