// Upload reading of worksheet chunks from outside bytes: the chunk cut,
// then the row reader record after record with the expected row counting
// up, as an upload does. Byte 0 chooses the field layout, byte 1 the skip
// rule and the read kind.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "codepage/code_page_037.h"
#include "formats/format.h"
#include "formats/worksheet.h"
#include "session/charset.h"

namespace {

// One to four fields of the kinds a host view has.
std::span<const fvx::FieldDescriptor> layout(std::uint8_t choice, fvx::FieldDescriptor (&fields)[4]) {
  static constexpr fvx::FieldDescriptor kinds[] = {
      fvx::FieldDescriptor::make(3, fvx::FIELD_CHARACTER), fvx::FieldDescriptor::make(5, fvx::FIELD_ZONED, 2),
      fvx::FieldDescriptor::make(4, fvx::FIELD_PACKED, 1), fvx::FieldDescriptor::make(2, fvx::FIELD_BINARY),
      fvx::FieldDescriptor::make(1, fvx::FIELD_CHARACTER), fvx::FieldDescriptor::make(256, fvx::FIELD_CHARACTER)};
  const std::size_t count = 1 + choice % 4;
  for (std::size_t i = 0; i < count; ++i) fields[i] = kinds[(choice / 4 + i * 3) % 6];
  return std::span<const fvx::FieldDescriptor>(fields, count);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool tables = (fvx::set_session_tables(emu::CODE_PAGE_037_TO_ASCII), true);
  (void)tables;
  if (size < 2) return 0;
  fvx::FieldDescriptor storage[4];
  fvx::FormatContext ctx;
  ctx.fields = layout(data[0], storage);
  ctx.record_length = fvx::fields_length(ctx.fields);
  ctx.skip_bad_records = data[1] & 1;
  const bool short_read = data[1] & 2;
  const fvx::FormatOps& ops = *fvx::find_format(fvx::FORMAT_WORKSHEET);
  std::span<const std::uint8_t> chunk(data + 2, size - 2);

  auto cut = fvx::cut_worksheet_chunk(chunk, short_read);
  if (!cut.ok) return 0;
  if (cut.usable > chunk.size()) std::abort();
  std::uint8_t host[4 * 256];
  std::size_t pos = 0;
  std::uint32_t records = 0;
  while (pos < cut.usable) {
    fvx::RecordRead read;
    auto rest = chunk.subspan(pos, cut.usable - pos);
    if (fvx::read_pc_record(ops, ctx, rest, records, host, read) != fvx::RC_OK) break;
    if (read.end_of_data) break;
    if (read.produced > 0 && ++records > 4096) break;  // rows of a gap come without bytes; enough of them
    pos += read.consumed;
  }
  return 0;
}
