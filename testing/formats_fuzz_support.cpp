// The input header of the format fuzz targets read into a context.
#include "testing/formats_fuzz_support.h"

#include <algorithm>
#include <cstdlib>

#include "codepage/code_page_037.h"
#include "session/charset.h"

namespace fvx::format_fuzzing {
namespace {

// One to four fields of the kinds a host view has.
std::span<const FieldDescriptor> layout(std::uint8_t choice, FieldDescriptor (&fields)[4]) {
  static constexpr FieldDescriptor kinds[] = {
      FieldDescriptor::make(3, FIELD_CHARACTER), FieldDescriptor::make(5, FIELD_ZONED, 2),
      FieldDescriptor::make(4, FIELD_PACKED, 1), FieldDescriptor::make(2, FIELD_BINARY),
      FieldDescriptor::make(1, FIELD_CHARACTER), FieldDescriptor::make(256, FIELD_CHARACTER)};
  // The low two bits give the count and the rest the first kind; each further field steps three
  // places through the six. Choice 6 gives 1 + 2 = 3 fields, of kinds 1, 4 and 1 again.
  const std::size_t count = 1 + choice % 4;
  for (std::size_t i = 0; i < count; ++i) fields[i] = kinds[(choice / 4 + i * 3) % 6];
  // The span refers to the caller's array, which has to outlive it.
  return std::span<const FieldDescriptor>(fields, count);
}

}  // namespace

bool parse_input(const std::uint8_t* data, std::size_t size, Input& input) {
  if (size < 1) return false;
  std::size_t count = data[0] % 8 + 1;
  // The header is one count byte, two per field and one flag byte. Three fields need 8 bytes, and
  // an input of exactly 8 passes with empty data.
  if (size < 2 + 2 * count) return false;
  input.fields.clear();
  for (std::size_t i = 0; i < count; ++i) input.fields.push_back({data[1 + 2 * i], data[2 + 2 * i]});
  std::uint8_t flags = data[1 + 2 * count];
  // Starts from defaults, so no option of an earlier parse into the same Input survives.
  input.ctx = FormatContext{};
  // The context refers to the vector's elements rather than owning them, so the vector must be
  // complete by now and must not change while the context is in use.
  input.ctx.fields = input.fields;
  input.ctx.record_length = fields_length(input.fields);
  input.ctx.skip_bad_records = flags & 1;
  input.ctx.unpacked_blocks = flags & 2;
  input.ctx.system_36 = flags & 4;
  switch ((flags >> 3) & 3) {
    case 0: break;
    case 1: input.ctx.numbers.decimal_point = ','; input.ctx.numbers.thousands_separator = '.'; break;
    case 2: input.ctx.numbers.decimal_point = 0; break;
    case 3: input.ctx.numbers.thousands_separator = ' '; break;
  }
  input.ctx.numbers.leading_zeros = flags & 0x20;
  input.ctx.numbers.trailing_zeros = flags & 0x40;
  // Not copied either: the caller's bytes must stay valid for as long as the input is read.
  input.data = std::span(data + 2 + 2 * count, size - 2 - 2 * count);
  return true;
}

void use_code_page_037() {
  // The initialiser of a local static runs on the first call only, so later calls do not build the
  // table again.
  static const bool done = [] {
    CharTable table{};
    std::copy(emu::CODE_PAGE_037_TO_ASCII.begin(), emu::CODE_PAGE_037_TO_ASCII.end(), table.begin());
    set_session_tables(table);
    return true;
  }();
  (void)done;
}

void read_all(int format, Input& input) {
  // The lookup is dereferenced without a check, so callers must pass a format that find_format()
  // knows.
  const FormatOps& ops = *find_format(format);
  // The host record lies in a larger block; a guard behind it shows a write
  // past the record.
  std::vector<std::uint8_t> block(input.ctx.record_length + 16, 0xA5);
  // The reader is given the record's length only; the 16 guard bytes lie just past the end of its
  // span.
  std::span<std::uint8_t> host(block.data(), input.ctx.record_length);
  std::size_t pos = 0;
  std::uint32_t count = 0;
  while (pos < input.data.size()) {
    RecordRead read;
    ResultCode rc = read_pc_record(ops, input.ctx, input.data.subspan(pos), count, host, read);
    if (rc != RC_OK) break;
    // Only a record produced may take no bytes (a worksheet row missing from
    // the file); it moves the record index on, which bounds such rounds.
    if ((read.consumed == 0 && read.produced == 0) || read.consumed > input.data.size() - pos) __builtin_trap();
    if (count > 70000) __builtin_trap();
    // A reader delivers a whole record or none, never a part of one.
    if (read.produced != 0 && read.produced != input.ctx.record_length) __builtin_trap();
    pos += read.consumed;
    // Input that yields no record moves the position on but not the record index.
    if (read.produced != 0) ++count;
  }
  // Checked after the loop, so the guard also covers a read that failed and ended it.
  if (!std::all_of(block.begin() + static_cast<std::ptrdiff_t>(input.ctx.record_length), block.end(),
                   [](std::uint8_t b) { return b == 0xA5; })) {
    __builtin_trap();
  }
}

void read_cut_chunk(int format, ChunkCut cut, const std::uint8_t* data, std::size_t size) {
  use_code_page_037();
  if (size < 2) return;
  FieldDescriptor storage[4];
  FormatContext ctx;
  ctx.fields = layout(data[0], storage);
  ctx.record_length = fields_length(ctx.fields);
  ctx.skip_bad_records = data[1] & 1;
  const bool short_read = data[1] & 2;
  const FormatOps& ops = *find_format(format);
  std::span<const std::uint8_t> chunk(data + 2, size - 2);

  auto usable = cut(chunk, short_read);
  // Refusing a chunk is a normal outcome. A length beyond the chunk is not, and aborts before
  // subspan() below could run past the end.
  if (!usable) return;
  if (*usable > chunk.size()) std::abort();
  // Four fields of at most 256 bytes each, so 1024 bytes hold whatever layout() picks.
  std::uint8_t host[4 * 256];
  std::size_t pos = 0;
  std::uint32_t records = 0;
  while (pos < *usable) {
    RecordRead read;
    // The view ends where the cut ended, so the reader never sees the tail the cut left out.
    auto rest = chunk.subspan(pos, *usable - pos);
    if (read_pc_record(ops, ctx, rest, records, host, read) != RC_OK) break;
    if (read.end_of_data) break;
    if (read.produced > 0 && ++records > 4096) break;  // rows of a gap come without bytes; enough of them
    pos += read.consumed;
  }
}

}  // namespace fvx::format_fuzzing
