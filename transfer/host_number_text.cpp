// Host numeric fields to and from the PC's number texts. Zoned and packed
// fields are turned into text digit by digit; texts are read into a 128-bit
// magnitude, so no field of up to 31 digits loses a digit either way.
#include <algorithm>
#include <array>
#include <cstring>

#include "transfer/host_number.h"
#include "transfer/host_number_codec.h"

namespace fvx {

namespace {

using host_number_detail::Magnitude;

constexpr std::uint8_t ZONE_DIGIT = 0xF;
constexpr std::uint8_t ZONE_NEGATIVE = 0xD;
constexpr std::uint8_t ZONE_POSITIVE = 0xC;
constexpr std::uint8_t SIGN_NEGATIVE = 0xD;
// 0xB is the host's other negative sign; double_to_host_number writes it.
constexpr std::uint8_t SIGN_NEGATIVE_ALTERNATE = 0xB;
// Room for the digits of any field plus the zeros that pad them to d + 1.
constexpr std::size_t DIGIT_ROOM = MAX_NUMBER_DIGITS + 1;
// A text value at or above this cannot fit any field; stopping there keeps
// value * 10 + 9 well inside 128 bits.
const Magnitude TEXT_VALUE_LIMIT = host_number_detail::power_of_ten(MAX_NUMBER_DIGITS + 1);

struct Digits {
  std::array<std::uint8_t, DIGIT_ROOM> digit{};
  std::size_t count = 0;
  bool negative = false;
};

bool decode_zoned(std::span<const std::uint8_t> field, Digits& out) {
  std::size_t n = field.size();
  for (std::size_t i = 0; i < n; ++i) {
    std::uint8_t zone = field[i] >> 4;
    std::uint8_t digit = field[i] & 0x0F;
    if (i == n - 1) {
      out.negative = zone == ZONE_NEGATIVE;
      if (zone == ZONE_POSITIVE || zone == ZONE_NEGATIVE) zone = ZONE_DIGIT;
    }
    // A zone below 0xF (a blank among them) or a digit nibble above 9 is
    // not a number.
    if (zone != ZONE_DIGIT || digit > 9) return false;
    out.digit[i] = digit;
  }
  out.count = n;
  return true;
}

bool decode_packed(std::span<const std::uint8_t> field, Digits& out) {
  std::size_t n = field.size();
  std::uint8_t sign = field[n - 1] & 0x0F;
  // A digit in the sign's place is no sign: a packed field ending in an
  // EBCDIC blank is not a number.
  if (sign <= 9) return false;
  out.negative = sign == SIGN_NEGATIVE || sign == SIGN_NEGATIVE_ALTERNATE;
  std::size_t k = 0;
  for (std::size_t i = 0; i < n; ++i) {
    std::uint8_t high = field[i] >> 4;
    std::uint8_t low = field[i] & 0x0F;
    if (high > 9) return false;
    out.digit[k++] = high;
    if (i == n - 1) break;
    if (low > 9) return false;
    out.digit[k++] = low;
  }
  out.count = k;
  return true;
}

void decode_binary(std::span<const std::uint8_t> field, Digits& out) {
  std::int64_t value = host_number_detail::decode_binary(field, field.size());
  out.negative = value < 0;
  std::uint64_t magnitude = out.negative ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
  std::array<std::uint8_t, 20> reversed{};
  std::size_t k = 0;
  do {
    reversed[k++] = static_cast<std::uint8_t>(magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  for (std::size_t i = 0; i < k; ++i) out.digit[i] = reversed[k - 1 - i];
  out.count = k;
}

// A text read into a value at the field's scale.
struct ParsedText {
  Magnitude value = 0;
  bool negative = false;
};

// Checks the text from right to left, as the separators are placed by the
// digits to their right, then reads it from left to right at `decimals`
// decimal positions, rounding half up on the first digit dropped.
bool parse_number_text(std::string_view text, unsigned decimals, const NumericOptions& options,
                       ParsedText& out) {
  if (!text.empty() && text.front() == '-') {
    out.negative = true;
    text.remove_prefix(1);
  } else if (!text.empty() && text.back() == '-') {
    out.negative = true;
    text.remove_suffix(1);
  }
  const char point = options.decimal_point;
  const char separator = options.thousands_separator;
  std::size_t point_at = text.size();  // none
  std::size_t digits_right = 0;
  bool separator_seen = false;
  for (std::size_t i = text.size(); i-- > 0;) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      ++digits_right;
    } else if (point != 0 && c == point) {
      if (point_at != text.size() || separator_seen) return false;
      point_at = i;
      digits_right = 0;
    } else if (separator != 0 && c == separator) {
      if (digits_right == 0 || digits_right % 3 != 0) return false;
      separator_seen = true;
    } else {
      return false;
    }
  }

  // Without a decimal point character the digits carry the decimals, as
  // host_number_to_text writes them: "015" is 1.5 in a field of 1 decimal.
  if (point == 0) {
    for (char c : text) {
      if (c < '0' || c > '9') continue;
      out.value = out.value * 10 + static_cast<unsigned>(c - '0');
      if (out.value >= TEXT_VALUE_LIMIT) return false;
    }
    return true;
  }

  Magnitude value = 0;
  unsigned fraction_taken = 0;
  bool round_up = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c < '0' || c > '9') continue;
    unsigned digit = static_cast<unsigned>(c - '0');
    bool in_fraction = point_at != text.size() && i > point_at;
    if (in_fraction) {
      if (fraction_taken == decimals) {
        round_up = digit >= 5;
        break;
      }
      ++fraction_taken;
    }
    value = value * 10 + digit;
    if (value >= TEXT_VALUE_LIMIT) return false;
  }
  for (; fraction_taken < decimals; ++fraction_taken) {
    value *= 10;
    if (value >= TEXT_VALUE_LIMIT) return false;
  }
  if (round_up) ++value;
  out.value = value;
  return true;
}

}  // namespace

std::size_t host_number_to_text(std::span<const std::uint8_t> field, std::span<char> text,
                                FieldDescriptor descriptor, const NumericOptions& options) {
  if (!host_number_detail::convertible(descriptor, field.size())) return 0;
  std::span<const std::uint8_t> bytes = field.first(descriptor.length());
  Digits digits;
  switch (descriptor.kind()) {
    case FieldKind::Zoned:
      if (!decode_zoned(bytes, digits)) return 0;
      break;
    case FieldKind::Packed:
      if (!decode_packed(bytes, digits)) return 0;
      break;
    case FieldKind::Binary: decode_binary(bytes, digits); break;
    default: return 0;
  }

  unsigned decimals = descriptor.decimals();
  std::uint8_t* first = digits.digit.data();
  std::size_t count = digits.count;
  if (count < decimals + 1) {  // pad with leading zeros to d + 1 digits
    std::size_t pad = decimals + 1 - count;
    std::memmove(first + pad, first, count);
    std::memset(first, 0, pad);
    count += pad;
  }
  if (!options.trailing_zeros) {
    while (decimals > 0 && first[count - 1] == 0) {
      --count;
      --decimals;
    }
  }
  if (!options.leading_zeros) {
    while (count > decimals + 1 && *first == 0) {
      ++first;
      --count;
    }
  }
  // Only zeros were dropped, so what is left is zero exactly when the value is.
  bool zero = std::all_of(first, first + count, [](std::uint8_t d) { return d == 0; });
  bool negative = digits.negative && !zero;

  bool with_point = decimals > 0 && options.decimal_point != 0;
  bool with_sign = negative || options.sign_column;
  std::size_t length = count + (with_point ? 1 : 0) + (with_sign ? 1 : 0);
  if (length > text.size()) return 0;
  char* out = text.data();
  if (with_sign) *out++ = negative ? '-' : ' ';
  for (std::size_t i = 0; i < count; ++i) {
    if (with_point && i == count - decimals) *out++ = options.decimal_point;
    *out++ = static_cast<char>('0' + first[i]);
  }
  return length;
}

std::size_t text_to_host_number(std::string_view text, std::span<std::uint8_t> field,
                                FieldDescriptor descriptor, const NumericOptions& options) {
  if (!host_number_detail::convertible(descriptor, field.size())) return 0;
  ParsedText parsed;
  if (!parse_number_text(text, descriptor.decimals(), options, parsed)) return 0;
  constexpr std::uint8_t PACKED_NEGATIVE = SIGN_NEGATIVE;
  if (!host_number_detail::encode_host_number(parsed.value, parsed.negative, descriptor, field, PACKED_NEGATIVE)) {
    return 0;
  }
  return descriptor.length();
}

}  // namespace fvx
