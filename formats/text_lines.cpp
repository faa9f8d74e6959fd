// The line end after a record's last field, and the skip to it over a bad
// record.
#include "formats/text_lines.h"

#include "session/result_codes.h"

namespace fvx {

ResultCode take_line_end(std::span<const std::uint8_t> pc, std::size_t& pos) {
  if (pos >= pc.size() || pc[pos] != CR) return RC_BAD_RECORD;
  ++pos;
  if (pos < pc.size() && pc[pos] == LF) ++pos;
  return RC_OK;
}

ResultCode skip_to_line_end(std::span<const std::uint8_t> pc, std::size_t& pos) {
  while (pos < pc.size() && pc[pos] != CR && pc[pos] != LF) ++pos;
  return take_line_end(pc, pos);
}

}  // namespace fvx
