// Upload reading of DIF chunks from outside bytes: the chunk cut, then the
// tuple reader record after record, as an upload does. Byte 0 chooses the
// field layout, byte 1 the skip rule and the read kind.
#include <cstdint>
#include <optional>
#include <span>

#include "formats/format.h"
#include "formats/dif.h"
#include "testing/formats_fuzz_support.h"

namespace {

std::optional<std::size_t> cut(std::span<const std::uint8_t> chunk, bool short_read) {
  auto cut = fvx::cut_dif_chunk(chunk, short_read);
  if (!cut.ok) return std::nullopt;
  return cut.usable;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fvx::format_fuzzing::read_cut_chunk(fvx::FORMAT_DIF, cut, data, size);
  return 0;
}
