// One downloaded data block into its PC form: the block is split into host
// records (or System/36 sectors) and each goes through the format writer or
// the library line conversion, into an output buffer that is written to
// the PC file once per block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/format.h"
#include "formats/pc_output.h"
#include "session/result_codes.h"
#include "transfer/transfer_context.h"

namespace fvx {

// Where the output goes when the buffer fills before the block ends.
class OutputSink {
 public:
  virtual ~OutputSink() = default;
  virtual ResultCode write(std::span<const std::uint8_t> bytes) = 0;
};

// The output buffer that holds the PC form of the largest block (a data
// area's worth of bytes) of this transfer, so that a block goes out with
// one write.
std::size_t download_output_size(const TransferContext& ctx, const FormatOps& ops, const FormatContext& format);

// Converts the records of `block` into `out`:
//   - a view: block length / record length records through the format's
//     writer; record_count counts each, also a failed one;
//   - a System/36 member: block length / 256 sectors (s36_sectors.h);
//   - a System/38 or AS/400 member: block length / record length member
//     records, each a line (library_lines.h).
// Bytes left over (packing's padding) are ignored. When the output fills
// before the block ends, what it holds goes to `sink` first. A failure
// ends the block; what the failing block put in `out` is dropped. Shows
// the record count on the progress box.
ResultCode convert_block(TransferContext& ctx, const FormatOps& ops, FormatContext& format,
                         std::span<const std::uint8_t> block, PcOutput& out, OutputSink& sink);

}  // namespace fvx
