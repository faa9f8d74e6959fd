// Number texts from PC files: any bytes, any field, any numeric options.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "numbers/host_number.h"

// Turns one fuzz input into a descriptor, numeric options and a number text, then runs them
// through the conversions. The first four bytes choose the descriptor and options; the rest is the
// text, which may be empty. A parsed field is printed and parsed again, and a wrong returned
// length traps. The final conversions to and from a double run with their results unchecked.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  fvx::FieldDescriptor descriptor{data[0], data[1]};
  fvx::NumericOptions options;
  options.decimal_point = static_cast<char>(data[2] & 0x7F);
  options.thousands_separator = (data[2] & 0x80) ? '.' : ',';
  options.leading_zeros = data[3] & 1;
  options.trailing_zeros = data[3] & 2;
  options.sign_column = data[3] & 4;
  std::string_view text(reinterpret_cast<const char*>(data + 4), size - 4);

  std::uint8_t field[256];
  std::size_t n = fvx::text_to_host_number(text, field, descriptor, options);
  if (n != 0 && n != descriptor.length()) __builtin_trap();
  if (n == 0) return 0;
  // What was parsed must print and parse back to the same field.
  char printed[fvx::HOST_NUMBER_TEXT_MAX];
  std::size_t length = fvx::host_number_to_text(std::span(field, n), printed, descriptor, options);
  if (length == 0 || options.decimal_point == options.thousands_separator) return 0;
  // A '-' or a digit as decimal point would make the printed text ambiguous, so such inputs skip
  // the second parse.
  if (options.decimal_point != 0 && (options.decimal_point == '-' || (options.decimal_point >= '0' && options.decimal_point <= '9'))) return 0;
  std::uint8_t again[256];
  std::string_view reprinted(printed, length);
  // With sign_column a blank stands in the place of '-', so it is dropped before parsing.
  if (options.sign_column && !reprinted.empty() && reprinted.front() == ' ') reprinted.remove_prefix(1);
  if (fvx::text_to_host_number(reprinted, again, descriptor, options) != n) __builtin_trap();
  std::uint8_t double_bytes[8];
  fvx::host_number_to_double(std::span(field, n), descriptor, fvx::DoubleForm::Ieee, double_bytes);
  fvx::double_to_host_number(double_bytes, fvx::DoubleForm::Ieee, descriptor, again);
  return 0;
}
