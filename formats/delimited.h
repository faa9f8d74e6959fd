// Format 0, "0- Variable Length Fields": one line per record, fields
// separated by commas, the line ended by CR LF.
//   numbers     the text of host_number_to_text, as it is
//   characters  trimmed ASCII; quoted ("...") when the text holds a comma,
//               with its double quotes doubled; a text that begins and ends
//               with a double quote has the double quotes between doubled
// Reading back, the last field ends only at CR (so with a decimal comma the
// last number keeps its commas, the others end at their first one).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/format.h"

namespace fvx {

inline constexpr std::uint8_t DELIMITED_SEPARATOR = ',';
inline constexpr std::uint8_t DELIMITED_QUOTE = '"';

ResultCode write_delimited_record(FormatContext& ctx, std::span<const std::uint8_t> record,
                                  std::uint32_t record_index, PcOutput& out);
std::size_t delimited_max_output(const FormatContext& ctx);

// A line with fewer fields than the record gives blanks and zeros for the
// fields it leaves out. A bad record (a number that does not convert, a
// character field longer than its field) is skipped with skip_bad_records,
// else 3006. A line with more fields, a missing CR and a line cut off by
// the end of the data are 3006 either way.
ResultCode read_delimited_record(FormatContext& ctx, std::span<const std::uint8_t> pc,
                                 std::uint32_t record_index, std::span<std::uint8_t> host_record,
                                 RecordRead& read);

}  // namespace fvx
