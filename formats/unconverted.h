// Format 5, "5- Unconverted": the host record's bytes as they are (EBCDIC
// text, packed and binary numbers), one record after another.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/format.h"

namespace fvx {

// Bytes below this are screen control codes to the host; a block that
// travels unpacked cannot carry them.
inline constexpr std::uint8_t UNCONVERTED_LOWEST_BYTE = 0x40;

ResultCode write_unconverted_record(FormatContext& ctx, std::span<const std::uint8_t> record,
                                    std::uint32_t record_index, PcOutput& out);
// A record cut short: 3006. With unpacked blocks a byte below 0x40 becomes
// an EBCDIC blank when bad records are skipped, else 3006.
ResultCode read_unconverted_record(FormatContext& ctx, std::span<const std::uint8_t> pc,
                                   std::uint32_t record_index, std::span<std::uint8_t> host_record,
                                   RecordRead& read);
std::size_t unconverted_record_length(const FormatContext& ctx);

}  // namespace fvx
