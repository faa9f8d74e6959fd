// Format 5: host records copied byte for byte.
#include "formats/unconverted.h"

#include <algorithm>
#include <cstring>

#include "formats/field_text.h"
#include "session/result_codes.h"

namespace fvx {

ResultCode write_unconverted_record(FormatContext& ctx, std::span<const std::uint8_t> record, std::uint32_t,
                                    PcOutput& out) {
  const std::size_t length = fields_length(ctx.fields);
  if (length > record.size()) return RC_BAD_RECORD;
  out.put(record.first(length));
  return RC_OK;
}

ResultCode read_unconverted_record(FormatContext& ctx, std::span<const std::uint8_t> pc, std::uint32_t,
                                   std::span<std::uint8_t> host_record, RecordRead& read) {
  const std::size_t length = fields_length(ctx.fields);
  if (pc.size() < length) return RC_BAD_RECORD;
  std::memcpy(host_record.data(), pc.data(), length);
  if (ctx.unpacked_blocks) {
    std::span<std::uint8_t> bytes = host_record.first(length);
    bool refused = std::any_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b < UNCONVERTED_LOWEST_BYTE; });
    if (refused && !ctx.skip_bad_records) return RC_BAD_RECORD;
    for (std::uint8_t& b : bytes) {
      if (b < UNCONVERTED_LOWEST_BYTE) b = UNCONVERTED_LOWEST_BYTE;
    }
  }
  pad_host_record(host_record, length);
  read.consumed = length;
  read.produced = host_record.size();
  return RC_OK;
}

std::size_t unconverted_record_length(const FormatContext& ctx) { return fields_length(ctx.fields); }

}  // namespace fvx
