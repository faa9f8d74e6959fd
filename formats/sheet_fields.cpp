// Character fields to the texts of DIF strings and worksheet labels, and back.
#include "formats/sheet_fields.h"

#include <algorithm>
#include <cstring>

#include "session/charset.h"

namespace fvx {

ResultCode character_field_text(std::span<const std::uint8_t> field, FieldTextBuffer& buffer,
                                std::string_view& text) {
  std::size_t n = std::min(field.size(), buffer.size());
  if (n == 0) {
    text = {};
    return RC_OK;
  }
  std::memcpy(buffer.data(), field.data(), n);
  if (to_ascii(buffer.data(), n) < n) return RC_TO_ASCII;
  std::size_t length = strnlen(buffer.data(), n);
  // Fields are mostly padding: drop trailing blanks eight at a time first.
  constexpr std::uint64_t BLANKS = 0x2020202020202020u;
  for (std::uint64_t tail; length >= 8; length -= 8) {
    std::memcpy(&tail, buffer.data() + length - 8, 8);
    if (tail != BLANKS) break;
  }
  while (length > 0 && buffer[length - 1] == ' ') --length;
  text = std::string_view(buffer.data(), length);
  return RC_OK;
}

ResultCode text_to_character_field(std::string_view text, std::span<std::uint8_t> field) {
  if (field.empty()) return RC_OK;
  std::size_t length = std::min(text.size(), field.size());
  if (length > 0) std::memcpy(field.data(), text.data(), length);
  std::memset(field.data() + length, ' ', field.size() - length);
  return to_ebcdic(field.data(), field.size()) < field.size() ? RC_TO_EBCDIC : RC_OK;
}

}  // namespace fvx
