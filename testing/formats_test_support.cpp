// Host records from readable texts, and writer and reader loops driven the
// way the engine drives them.
#include "testing/formats_test_support.h"

#include <algorithm>

#include "codepage/code_page_037.h"
#include "session/charset.h"

namespace fvx::format_testing {

// Builds host records from readable text and runs record writers and readers over a whole test
// case. Both loops look the format up by number, pass a running record index and stop at the first
// failure, returning what was gathered until then.
void use_code_page_037() {
  CharTable table{};
  std::copy(emu::CODE_PAGE_037_TO_ASCII.begin(), emu::CODE_PAGE_037_TO_ASCII.end(), table.begin());
  set_session_tables(table);
}

Bytes ebcdic(std::string_view ascii) {
  Bytes b(ascii.begin(), ascii.end());
  // data() of an empty vector may be null, so the conversion is skipped for empty text.
  if (!b.empty()) to_ebcdic(b.data(), b.size());
  return b;
}

Bytes bytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

Bytes join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

std::string text(std::span<const std::uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

FormatContext context(std::span<const FieldDescriptor> fields) {
  FormatContext ctx;
  // The context refers to the caller's fields, which must outlive it.
  ctx.fields = fields;
  ctx.record_length = fields_length(fields);
  return ctx;
}

Written write_records(int format, FormatContext& ctx, const std::vector<Bytes>& records) {
  Written written;
  const FormatOps* ops = find_format(format);
  if (!ops) {
    written.rc = 3008;
    return written;
  }
  // All records of a call share these 65536 bytes; the buffer is not emptied between them.
  std::vector<std::uint8_t> buffer(1 << 16);
  PcOutput out(buffer);
  for (std::size_t i = 0; i < records.size(); ++i) {
    written.rc = write_pc_record(*ops, ctx, records[i], static_cast<std::uint32_t>(i), out);
    if (written.rc != RC_OK) break;
  }
  // Taken after a failure as well, so a test can see what was written before it.
  written.output = text(out.bytes());
  return written;
}

Read read_records(int format, FormatContext& ctx, std::string_view pc) {
  Read result;
  const FormatOps* ops = find_format(format);
  if (!ops) {
    result.rc = 3008;
    return result;
  }
  Bytes data = bytes(pc);
  // One byte longer than the record: for 10 bytes the vector has 11, and the last must still be
  // 0xEE after each successful read.
  Bytes host(ctx.record_length + 1, 0xEE);
  std::size_t pos = 0;
  while (pos < data.size()) {
    RecordRead read;
    result.rc = read_pc_record(*ops, ctx, std::span(data).subspan(pos), static_cast<std::uint32_t>(result.records.size()),
                               host, read);
    if (result.rc != RC_OK) break;
    pos += read.consumed;
    if (read.produced != 0) result.records.emplace_back(host.begin(), host.begin() + static_cast<std::ptrdiff_t>(read.produced));
    if (host.back() != 0xEE) {  // a reader wrote past the record it was given
      result.rc = 9999;
      break;
    }
  }
  // After a failed read this is the start of the input that failed, because the position moves
  // only once the result is known to be good.
  result.consumed = pos;
  return result;
}

}  // namespace fvx::format_testing
