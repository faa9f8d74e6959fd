// The fixed-width, NUL-terminated text fields of the records (specification,
// sign-on, request, criterion, view record): what a field holds, and how a
// text is stored into one. Forms copy to and from the records through these.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <span>
#include <string_view>

namespace fvx {

// A field's contents, up to its terminator or its end.
template <std::size_t N>
std::string_view fixed_text(const char (&field)[N]) {
  return std::string_view(field, strnlen(field, N));
}

// Stores text, cut to N - 1 characters, and zeros the rest of the field.
template <std::size_t N>
void set_fixed_text(char (&field)[N], std::string_view text) {
  const std::size_t n = std::min(text.size(), N - 1);
  std::memcpy(field, text.data(), n);
  std::memset(field + n, 0, N - n);
}

// The same for a field given as a span (a table of a record's fields).
inline std::string_view fixed_text(std::span<const char> field) {
  return std::string_view(field.data(), strnlen(field.data(), field.size()));
}
inline void set_fixed_text(std::span<char> field, std::string_view text) {
  if (field.empty()) return;
  const std::size_t n = std::min(text.size(), field.size() - 1);
  std::memcpy(field.data(), text.data(), n);
  std::memset(field.data() + n, 0, field.size() - n);
}

}  // namespace fvx
