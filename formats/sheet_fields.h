// Character fields as the DIF and worksheet formats hold them: a host field
// becomes the text of a string item or label (ASCII, up to its first zero
// byte, without trailing blanks) and such a text becomes a host field again
// (blank-padded, EBCDIC).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "session/result_codes.h"

namespace fvx {

// Room for the longest character field.
using FieldTextBuffer = std::array<char, 256>;

// The text of a character field, in `buffer`; 2002 when fewer bytes were
// converted than the field holds.
ResultCode character_field_text(std::span<const std::uint8_t> field, FieldTextBuffer& buffer,
                                std::string_view& text);

// The text blank-padded to the field and converted to EBCDIC; 3002 when
// fewer bytes were converted. The caller has checked that the text fits.
ResultCode text_to_character_field(std::string_view text, std::span<std::uint8_t> field);

}  // namespace fvx
