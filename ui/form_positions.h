// Where the forms' labels and fields go. The screens' tables give each
// position counted from the form window's outer corner (row 0 and column 0
// are its border), while the toolkit places text in the window's interior;
// every form of the program converts through here, so that a table keeps
// its numbers as written.
#pragma once

#include <string>
#include <utility>

#include "toolkit/form.h"

namespace fvx {

// The program's forms: 13 rows by 78 columns across the screen, centred on
// row 16 unless a screen needs its lists to open elsewhere.
inline constexpr int FORM_CENTRE_ROW = 16;
inline tk::FormSpec program_form(std::string title, int centre_row = FORM_CENTRE_ROW) {
  return tk::FormSpec{std::move(title), tk::centred_on(centre_row, 0), 13, 78};
}

// Sets the label and the entry of `field` from corner-counted positions.
inline void place_field(tk::FieldSpec& field, int label_row, int label_col, int row, int col) {
  constexpr int BORDER = 1;
  field.label_row = label_row - BORDER;
  field.label_col = label_col - BORDER;
  field.row = row - BORDER;
  field.col = col - BORDER;
}

}  // namespace fvx
