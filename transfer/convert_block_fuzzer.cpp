// Downloaded blocks come from the host: any record layout the open would
// accept, any block of a data area's size, in every format and as library
// members, must convert within the output buffer the download allocates.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "codepage/code_page_037.h"
#include "formats/format.h"
#include "host/protocol.h"
#include "records/transfer_spec.h"
#include "session/charset.h"
#include "transfer/convert_block.h"
#include "transfer/open_view.h"

namespace {

class Discard final : public fvx::OutputSink {
 public:
  fvx::ResultCode write(std::span<const std::uint8_t>) override { return fvx::RC_OK; }
};

constexpr fvx::FormatOps PLAIN_TEXT{};

}  // namespace

// Input: format digit, system type, then an open reply (kind, -, count,
// flags, length, -, -, descriptors), then the block.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool tables = [] {
    fvx::set_session_tables(emu::CODE_PAGE_037_TO_ASCII);
    fvx::reset_spec(fvx::current_spec);
    return true;
  }();
  (void)tables;
  if (size < 9) return 0;
  const int format = data[0] % 8;
  fvx::TransferContext ctx;
  ctx.system_type = static_cast<std::uint16_t>(1 + data[1] % 3);
  fvx::set_fixed_text(fvx::current_spec.system_type, ctx.system_type == fvx::SYSTEM_36 ? "System 36" : "AS/400");
  const std::size_t reply_length = std::min<std::size_t>(size - 2, 7 + 2 * std::size_t{data[4]});
  std::vector<std::uint8_t> reply(data + 2, data + 2 + reply_length);
  if (reply[0] == 'L') reply[0] = 0xD3;  // EBCDIC 'L'
  if (fvx::read_open_reply(ctx, reply) != fvx::RC_OK) return 0;
  ctx.member_kind = data[5] & 1 ? 'S' : 'P';
  const std::size_t at = 2 + reply_length;
  const std::size_t block_length = std::min<std::size_t>(size - at, fvx::PROTO_DATA_SIZE);
  std::vector<std::uint8_t> block(data + at, data + at + block_length);

  const fvx::FormatOps* found = ctx.is_library() ? nullptr : fvx::find_format(format);
  const fvx::FormatOps& ops = found ? *found : PLAIN_TEXT;
  fvx::FormatContext format_ctx = fvx::make_format_context(
      fvx::current_spec, std::span(ctx.fields.data(), ctx.field_count), ctx.record_stride(), ctx.unpacked_blocks);
  std::vector<std::uint8_t> buffer(fvx::download_output_size(ctx, ops, format_ctx));
  fvx::PcOutput out(buffer);
  Discard sink;
  fvx::convert_block(ctx, ops, format_ctx, block, out, sink);
  if (out.size() > buffer.size()) std::abort();
  return 0;
}
