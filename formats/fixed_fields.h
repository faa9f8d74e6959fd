// Format 1, "1- Fixed Length Fields": binary records of a fixed length, no
// separators. A character field is its n bytes in ASCII, blanks kept; a
// numeric field is the 8 bytes of an MBF double.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/format.h"

namespace fvx {

inline constexpr std::size_t FIXED_NUMBER_BYTES = 8;

ResultCode write_fixed_fields_record(FormatContext& ctx, std::span<const std::uint8_t> record,
                                     std::uint32_t record_index, PcOutput& out);
// A record cut short by the end of the data, a number that does not fit
// its field: 3006 (bad records are not skipped in this format).
ResultCode read_fixed_fields_record(FormatContext& ctx, std::span<const std::uint8_t> pc,
                                    std::uint32_t record_index, std::span<std::uint8_t> host_record,
                                    RecordRead& read);
// n per character field, 8 per numeric field.
std::size_t fixed_fields_record_length(const FormatContext& ctx);

}  // namespace fvx
