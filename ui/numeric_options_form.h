// The numeric options form of the Host Data pull-down: how numbers are
// written to and read from PC files (decimal point, thousands separator,
// leading and trailing zeros), with an example number that follows the
// values on the form.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace fvx {

inline constexpr int HELP_DECIMAL_POINT_FIELD = 310;
inline constexpr int HELP_THOUSANDS_SEPARATOR_FIELD = 311;
inline constexpr int HELP_LEADING_ZEROS_FIELD = 312;
inline constexpr int HELP_TRAILING_ZEROS_FIELD = 313;

// 0 when the user chose to save and the values are in current_spec (the
// menu then saves the specification); -1 otherwise (message 1 when the
// form's data did not come to its 12 bytes).
int edit_numeric_options();

// The help topics of the form's fields.
std::span<const int> numeric_options_help_topics();

// The example number: "00" when `leading` begins with "Y", "123", the
// separator, "456", the decimal point, "78", and "00" when `trailing`
// begins with "Y".
std::string numeric_example(std::string_view decimal_point, std::string_view separator, std::string_view leading,
                            std::string_view trailing);

}  // namespace fvx
