// System/36 library members travel as 256-byte sectors of compressed
// records; this turns one sector back into text lines, carrying a record
// that runs on into the next sector in the context's continuation state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "session/result_codes.h"
#include "transfer/transfer_context.h"

namespace fvx {

inline constexpr std::size_t S36_SECTOR_SIZE = 256;
// The most text one sector can yield: every byte (and a control carried in
// from the previous sector) a run of 127 blanks that ends a record, and the
// blanks a record carried in from the previous sector.
inline constexpr std::size_t S36_SECTOR_MAX_OUTPUT = (S36_SECTOR_SIZE + 1) * (127 + 2) + 255;

// Decompresses the first S36_SECTOR_SIZE bytes of `sector` into `text`,
// which holds at least S36_SECTOR_MAX_OUTPUT bytes (3006 when either span is
// shorter), for records of
// ctx.library_record_length bytes; every completed record becomes a line
// ended by CR LF and counts in ctx.record_count. `consumed` gets the sector
// bytes read, `produced` the output length. 2002 when a conversion to ASCII
// falls short, 3006 when the record length is 0 or a literal run passes the
// record's end.
ResultCode decompress_s36_sector(TransferContext& ctx, std::span<const std::uint8_t> sector,
                                 std::span<std::uint8_t> text, std::size_t& consumed, std::size_t& produced);

}  // namespace fvx
