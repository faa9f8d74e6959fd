// Line ends of the line formats (delimited, dBase SDF) as their readers
// meet them: every record line ends with CR LF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "session/result_codes.h"

namespace fvx {

inline constexpr std::uint8_t CR = '\r';
inline constexpr std::uint8_t LF = '\n';
inline constexpr std::string_view LINE_END = "\r\n";

// After the last field: the next byte must be CR (3006 otherwise); CR and
// the LF after it are consumed.
ResultCode take_line_end(std::span<const std::uint8_t> pc, std::size_t& pos);

// A bad record that is skipped: on to its CR, which with its LF is
// consumed. A line that ends at an LF without CR, or not at all, is 3006.
ResultCode skip_to_line_end(std::span<const std::uint8_t> pc, std::size_t& pos);

}  // namespace fvx
