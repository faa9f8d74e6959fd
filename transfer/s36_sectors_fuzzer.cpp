// System/36 member blocks come from the host: any record length and any
// continuation state with any sector must stay within the sector and the
// output bound.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "codepage/code_page_037.h"
#include "session/charset.h"
#include "transfer/s36_sectors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool tables = [] {
    fvx::set_session_tables(emu::CODE_PAGE_037_TO_ASCII);
    return true;
  }();
  (void)tables;
  if (size < 4) return 0;
  fvx::TransferContext ctx;
  ctx.system_type = fvx::SYSTEM_36;
  ctx.view_kind = 'L';
  ctx.library_record_length = data[0];
  ctx.s36_record_remaining = data[1];
  ctx.s36_pending_control = data[2];
  ctx.s36_pending_blanks = data[3];
  static std::vector<std::uint8_t> out(fvx::S36_SECTOR_MAX_OUTPUT);
  std::vector<std::uint8_t> sector(fvx::S36_SECTOR_SIZE, 0);
  for (std::size_t at = 4; at < size; at += fvx::S36_SECTOR_SIZE) {
    const std::size_t n = std::min(fvx::S36_SECTOR_SIZE, size - at);
    std::fill(sector.begin(), sector.end(), 0);
    std::copy(data + at, data + at + n, sector.begin());
    std::size_t consumed = 0, produced = 0;
    if (fvx::decompress_s36_sector(ctx, sector, out, consumed, produced) != fvx::RC_OK) break;
    if (consumed > fvx::S36_SECTOR_SIZE || produced > fvx::S36_SECTOR_MAX_OUTPUT) std::abort();
  }
  return 0;
}
