// PC files for upload are outside input: any bytes cut by any rule must
// give a cut within the chunk, and the member lines that follow must
// convert within their records.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "codepage/code_page_037.h"
#include "session/charset.h"
#include "transfer/library_lines.h"
#include "transfer/pc_chunk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool tables = [] {
    fvx::set_session_tables(emu::CODE_PAGE_037_TO_ASCII);
    return true;
  }();
  (void)tables;
  if (size < 3) return 0;
  const auto rule = static_cast<fvx::ChunkRule>(data[0] % 6);
  const bool short_read = (data[1] & 1) != 0;
  const std::uint8_t end_of_line = data[1] & 2 ? '\r' : '\n';
  std::span<const std::uint8_t> chunk(data + 3, size - 3);
  std::size_t usable = 0;
  if (fvx::cut_pc_chunk(chunk, short_read, rule, end_of_line, data[2], usable) == fvx::RC_OK &&
      usable > chunk.size()) {
    std::abort();
  }

  // The lines of the usable part as records of both kinds of member.
  fvx::TransferContext ctx;
  ctx.view_kind = 'L';
  ctx.library_record_length = data[2];
  ctx.member_kind = data[1] & 4 ? 'S' : 'P';
  std::vector<std::uint8_t> record(std::max<std::size_t>(256, fvx::S36_RECORD_MAX));
  for (int kind = 0; kind < 2; ++kind) {
    ctx.record_count = 0;
    for (std::size_t at = 0; at < usable;) {
      std::size_t consumed = 0, produced = 0;
      fvx::ResultCode rc =
          kind == 0 ? fvx::line_to_s36_record(ctx, std::span(chunk).subspan(at, usable - at), record, consumed, produced)
                    : fvx::line_to_library_record(ctx, std::span(chunk).subspan(at, usable - at), record, consumed);
      if (rc != fvx::RC_OK) break;
      if (consumed == 0 || consumed > usable - at || produced > fvx::S36_RECORD_MAX) std::abort();
      at += consumed;
    }
  }
  return 0;
}
