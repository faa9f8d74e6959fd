// Upload reading of worksheet chunks from outside bytes: the chunk cut,
// then the row reader record after record with the expected row counting
// up, as an upload does. Byte 0 chooses the field layout, byte 1 the skip
// rule and the read kind.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "emu5250/code_page_037.h"
#include "formats/worksheet.h"
#include "formats/worksheet_record.h"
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

  auto cut = fvx::cut_worksheet_chunk(chunk, short_read);
  if (!cut.ok) return 0;
  if (cut.usable > chunk.size()) std::abort();
  std::uint8_t host[4 * 256];
  std::size_t pos = 0;
  std::uint32_t rows = 0;
  while (pos < cut.usable) {
    fvx::WorksheetRecordRead read;
    auto rest = chunk.subspan(pos, cut.usable - pos);
    auto expected = static_cast<std::uint16_t>(rows);
    if (fvx::read_worksheet_record(ctx, rest, expected, host, skip_bad, read) != fvx::RC_OK) break;
    if (read.consumed > rest.size()) std::abort();
    if (read.end_of_data) break;
    if (read.produced > 0) {
      // Gaps give rows of defaults without reading, as many as the rows
      // skipped (up to 65535, which the unit tests walk); a few thousand
      // show the reader at work.
      if (++rows > 4096) break;
    } else if (read.consumed == 0) {
      break;  // nothing left that makes a row
    }
    pos += read.consumed;
  }
  return 0;
}
