// What the specification forms built from a table of their fields share:
// the size of the form data image (every field in a slot of its max + 1
// bytes, in table order), its help topics, the form fields made from the
// rows, and the image stored back into the record's fields. A table's rows
// have `max`, `help` and `spec_field` (the record's field as a span); the
// rows made into form fields also `label`, `label_row`, `label_col`, `row`,
// `col` and `width`.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "messages/messages.h"
#include "records/fixed_text.h"
#include "records/transfer_spec.h"
#include "toolkit/boxes.h"
#include "toolkit/form.h"
#include "ui/form_exit.h"
#include "ui/form_positions.h"
#include "ui/screen_frame.h"

namespace fvx {

// True when each row's `field` is its index, so that a row can be found by
// its field.
template <typename Field, std::size_t N>
constexpr bool fields_in_order(const Field (&fields)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    if (static_cast<std::size_t>(fields[i].field) != i) return false;
  }
  return true;
}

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

// The form field of a row: label and entry placed, its text the record
// field's as `spec` holds it.
template <typename Field>
tk::FieldSpec form_field_of(const Field& f, unsigned flags, TransferSpec& spec) {
  tk::FieldSpec field{message_text(f.label), 0, 0, 0, 0, f.width, f.max,
                      std::string(fixed_text(std::span<const char>(f.spec_field(spec)))), flags, f.help};
  place_field(field, f.label_row, f.label_col, f.row, f.col);
  return field;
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

// Runs the form under the form status line and, when the user saves, stores
// its image into `spec`. False when the form was left without a save, or
// when its image is not the table's (said in a box, nothing stored).
template <typename Field, std::size_t N>
bool run_table_form(tk::Form& form, const Field (&fields)[N], const tk::FormExitHandler& on_exit,
                    TransferSpec& spec) {
  show_status(Msg::STATUS_FORM);
  if (form.run(on_exit) != FORM_EXIT_SAVE) return false;
  const std::vector<char> data = form.field_data();
  if (data.size() != form_image_size(fields)) {
    tk::message_box(message_text(Msg::FORM_DATA_SIZE_MISMATCH));
    return false;
  }
  store_form_image(fields, data, spec);
  return true;
}

}  // namespace fvx
