// Upload reading of DIF chunks from outside bytes: the chunk cut, then the
// tuple reader record after record, as an upload does. Byte 0 chooses the
// field layout, byte 1 the skip rule and the read kind.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "emu5250/code_page_037.h"
#include "formats/dif.h"
#include "formats/dif_record.h"
#include "session/charset.h"

namespace {

fvx::TransferContext layout(std::uint8_t choice) {
  static constexpr fvx::FieldDescriptor kinds[] = {
      fvx::FieldDescriptor::make(3, fvx::FIELD_CHARACTER), fvx::FieldDescriptor::make(5, fvx::FIELD_ZONED, 2),
      fvx::FieldDescriptor::make(4, fvx::FIELD_PACKED, 1), fvx::FieldDescriptor::make(2, fvx::FIELD_BINARY),
      fvx::FieldDescriptor::make(1, fvx::FIELD_CHARACTER), fvx::FieldDescriptor::make(256, fvx::FIELD_CHARACTER)};
  fvx::TransferContext ctx;
  ctx.field_count = static_cast<std::uint8_t>(1 + choice % 4);
  for (int i = 0; i < ctx.field_count; ++i) ctx.fields[i] = kinds[(choice / 4 + i * 3) % 6];
  return ctx;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool tables = (fvx::set_session_tables(emu::CODE_PAGE_037_TO_ASCII), true);
  (void)tables;
  if (size < 2) return 0;
  fvx::TransferContext ctx = layout(data[0]);
  const bool skip_bad = data[1] & 1;
  const bool short_read = data[1] & 2;
  std::span<const std::uint8_t> chunk(data + 2, size - 2);

  auto cut = fvx::cut_dif_chunk(chunk, short_read);
  if (!cut.ok) return 0;
  if (cut.usable > chunk.size()) std::abort();
  std::uint8_t host[4 * 256];
  std::size_t pos = 0;
  while (pos < cut.usable) {
    fvx::DifRecordRead read;
    auto rest = chunk.subspan(pos, cut.usable - pos);
    if (fvx::read_dif_record(ctx, rest, host, fvx::NumericOptions{}, skip_bad, read) != fvx::RC_OK) break;
    if (read.consumed == 0 || read.consumed > rest.size()) std::abort();  // must move on, within the chunk
    if (read.end_of_data) break;
    pos += read.consumed;
  }
  return 0;
}
