// The append scan of DIF files over outside bytes: fed whole and fed in
// pieces, it must find the same count and position, inside the file.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "formats/dif.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t piece = 1 + data[0] % 17;
  std::span<const std::uint8_t> file(data + 1, size - 1);

  fvx::DifTupleCounter whole;
  whole.feed(file);
  auto a = whole.finish();

  fvx::DifTupleCounter pieces;
  for (std::size_t at = 0; at < file.size(); at += piece) {
    if (!pieces.feed(file.subspan(at, std::min(piece, file.size() - at)))) break;
  }
  auto b = pieces.finish();

  if (a.tuples != b.tuples || (a.tuples >= 0 && a.position != b.position)) std::abort();
  if (a.tuples >= 0 && (a.position < 0 || a.position > static_cast<std::int64_t>(file.size()))) std::abort();
  if (whole.first_special_line() != pieces.first_special_line()) std::abort();
  return 0;
}
