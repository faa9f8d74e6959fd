// What the specification forms built from a table of their fields share:
// the size of the form data image (every field in a slot of its max + 1
// bytes, in table order), its help topics, and the image stored back into
// the record's fields. A table's rows have `max`, `help` and `spec_field`
// (the record's field as a span).
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "records/fixed_text.h"
#include "records/transfer_spec.h"

namespace fvx {

template <typename Field, std::size_t N>
constexpr std::size_t form_image_size(const Field (&fields)[N]) {
  std::size_t size = 0;
  for (const auto& f : fields) size += static_cast<std::size_t>(f.max) + 1;
  return size;
}

template <typename Field, std::size_t N>
constexpr std::array<int, N> form_help_topics(const Field (&fields)[N]) {
  std::array<int, N> topics{};
  for (std::size_t i = 0; i < N; ++i) topics[i] = fields[i].help;
  return topics;
}

// Each slot's text into its field of `spec`; the image must be
// form_image_size(fields) bytes.
template <typename Field, std::size_t N>
void store_form_image(const Field (&fields)[N], const std::vector<char>& image, TransferSpec& spec) {
  std::size_t at = 0;
  for (const auto& f : fields) {
    const std::size_t slot = static_cast<std::size_t>(f.max) + 1;
    set_fixed_text(f.spec_field(spec), fixed_text(std::span<const char>(image).subspan(at, slot)));
    at += slot;
  }
}

}  // namespace fvx
