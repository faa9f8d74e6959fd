// Where the forms' labels and fields go. The screens' tables give each
// position counted from the form window's outer corner (row 0 and column 0
// are its border), while the toolkit places text in the window's interior;
// every form of the program converts through here, so that a table keeps
// its numbers as written.
#pragma once

#include "toolkit/form.h"

namespace fvx {

// Sets the label and the entry of `field` from corner-counted positions.
inline void place_field(tk::FieldSpec& field, int label_row, int label_col, int row, int col) {
  constexpr int BORDER = 1;
  field.label_row = label_row - BORDER;
  field.label_col = label_col - BORDER;
  field.row = row - BORDER;
  field.col = col - BORDER;
}

}  // namespace fvx
