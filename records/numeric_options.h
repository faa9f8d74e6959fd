// The numeric options of the transfer specification as the host number
// conversions take them: decimal point, separator and the two zero options.
#pragma once

namespace fvx {

struct NumericOptions {
  char decimal_point = '.';        // 0: numbers are written without one
  char thousands_separator = ',';  // accepted when reading, never written
  bool leading_zeros = false;      // keep the field's leading zeros
  bool trailing_zeros = true;      // keep zeros at the end of the fraction
  bool sign_column = false;        // a blank stands where '-' would (ASCII fixed columns)
};

}  // namespace fvx
