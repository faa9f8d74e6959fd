// Host numeric fields to and from the PC's number texts. Zoned and packed
// fields are turned into text digit by digit; texts are read into a 128-bit
// magnitude, so no field of up to 31 digits loses a digit either way.
#include <algorithm>
#include <array>
#include <cstring>

#include "numbers/host_number.h"
#include "numbers/host_number_codec.h"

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

// The digits of a field as characters. They are put down behind room for
// the zeros that pad a short value to d + 1 digits (at least one digit is
// there, so a place for the sign stays free before them), and the room
// behind them takes the decimal point.
constexpr std::size_t PAD_ROOM = FIELD_DECIMALS_MASK + 1;

struct Digits {
  std::array<char, PAD_ROOM + DIGIT_ROOM + 1> room;
  char* first = room.data() + PAD_ROOM;
  std::size_t count = 0;
  bool negative = false;
};

// Eight zoned digits at a time: every zone 0xF, every digit nibble 0-9
// (a nibble above 9 carries into its zone when 6 is added).
bool zoned_word_to_text(const std::uint8_t* in, char* out) {
  constexpr std::uint64_t ZONES = 0xF0F0F0F0F0F0F0F0u, DIGITS = 0x0F0F0F0F0F0F0F0Fu;
  constexpr std::uint64_t SIXES = 0x0606060606060606u, ASCII_ZEROS = 0x3030303030303030u;
  std::uint64_t word;
  std::memcpy(&word, in, 8);
  const std::uint64_t digits = word & DIGITS;
  if ((word & ZONES) != ZONES || ((digits + SIXES) & ZONES) != 0) return false;
  const std::uint64_t text = digits | ASCII_ZEROS;
  std::memcpy(out, &text, 8);
  return true;
}

bool decode_zoned(std::span<const std::uint8_t> field, Digits& out) {
  const std::size_t n = field.size();
  const std::size_t last = n - 1;
  std::size_t i = 0;
  for (; i + 8 <= last; i += 8) {
    if (!zoned_word_to_text(field.data() + i, out.first + i)) return false;
  }
  for (; i < last; ++i) {
    // A zone below 0xF (a blank among them) or a digit nibble above 9 is
    // not a number.
    const std::uint8_t zone = field[i] >> 4, digit = field[i] & 0x0F;
    if (zone != ZONE_DIGIT || digit > 9) return false;
    out.first[i] = static_cast<char>('0' + digit);
  }
  const std::uint8_t zone = field[last] >> 4, digit = field[last] & 0x0F;
  if ((zone != ZONE_DIGIT && zone != ZONE_POSITIVE && zone != ZONE_NEGATIVE) || digit > 9) return false;
  out.negative = zone == ZONE_NEGATIVE;
  out.first[last] = static_cast<char>('0' + digit);
  out.count = n;
  return true;
}

bool decode_packed(std::span<const std::uint8_t> field, Digits& out) {
  const std::size_t n = field.size();
  const std::uint8_t sign = field[n - 1] & 0x0F;
  // A digit in the sign's place is no sign: a packed field ending in an
  // EBCDIC blank is not a number.
  if (sign <= 9) return false;
  out.negative = sign == SIGN_NEGATIVE || sign == SIGN_NEGATIVE_ALTERNATE;
  char* digit = out.first;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const std::uint8_t high = field[i] >> 4, low = field[i] & 0x0F;
    if (high > 9 || low > 9) return false;
    *digit++ = static_cast<char>('0' + high);
    *digit++ = static_cast<char>('0' + low);
  }
  const std::uint8_t high = field[n - 1] >> 4;
  if (high > 9) return false;
  *digit++ = static_cast<char>('0' + high);
  out.count = static_cast<std::size_t>(digit - out.first);
  return true;
}

// Two digits per step from a table of the pairs 00-99.
constexpr std::array<char, 200> make_digit_pairs() {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}
constexpr auto DIGIT_PAIRS = make_digit_pairs();

void decode_binary(std::span<const std::uint8_t> field, Digits& out) {
  std::int64_t value = host_number_detail::decode_binary(field, field.size());
  out.negative = value < 0;
  std::uint64_t magnitude = out.negative ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
  std::array<char, 20> reversed;  // filled from the end
  char* at = reversed.data() + reversed.size();
  while (magnitude >= 100) {
    const std::size_t pair = static_cast<std::size_t>(magnitude % 100) * 2;
    magnitude /= 100;
    at -= 2;
    at[0] = DIGIT_PAIRS[pair];
    at[1] = DIGIT_PAIRS[pair + 1];
  }
  if (magnitude >= 10) {
    at -= 2;
    at[0] = DIGIT_PAIRS[magnitude * 2];
    at[1] = DIGIT_PAIRS[magnitude * 2 + 1];
  } else {
    *--at = static_cast<char>('0' + magnitude);
  }
  out.count = static_cast<std::size_t>(reversed.data() + reversed.size() - at);
  std::memcpy(out.first, at, out.count);
}

// Digits gathered into a value: in 64 bits while they surely fit (any 19
// digits do), in 128 bits from there, so that the usual short number costs
// no wide arithmetic. False once the value reaches TEXT_VALUE_LIMIT.
class DigitValue {
 public:
  bool add(unsigned digit) {
    if (!wide_) {
      if (digits_ < NARROW_DIGITS) {
        narrow_ = narrow_ * 10 + digit;
        ++digits_;
        return true;
      }
      value_ = narrow_;
      wide_ = true;
    }
    value_ = value_ * 10 + digit;
    return value_ < TEXT_VALUE_LIMIT;
  }
  Magnitude value() const { return wide_ ? value_ : Magnitude{narrow_}; }

 private:
  static constexpr unsigned NARROW_DIGITS = 19;
  std::uint64_t narrow_ = 0;
  unsigned digits_ = 0;
  bool wide_ = false;
  Magnitude value_ = 0;
};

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
  DigitValue value;
  if (point == 0) {
    for (char c : text) {
      if (c < '0' || c > '9') continue;
      if (!value.add(static_cast<unsigned>(c - '0'))) return false;
    }
    out.value = value.value();
    return true;
  }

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
    if (!value.add(digit)) return false;
  }
  for (; fraction_taken < decimals; ++fraction_taken) {
    if (!value.add(0)) return false;
  }
  out.value = value.value() + (round_up ? 1 : 0);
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
  char* first = digits.first;
  std::size_t count = digits.count;
  if (count < decimals + 1) {  // pad with leading zeros to d + 1 digits
    const std::size_t pad = decimals + 1 - count;
    first -= pad;
    std::memset(first, '0', pad);
    count += pad;
  }
  if (!options.trailing_zeros) {
    while (decimals > 0 && first[count - 1] == '0') {
      --count;
      --decimals;
    }
  }
  if (!options.leading_zeros) {
    while (count > decimals + 1 && *first == '0') {
      ++first;
      --count;
    }
  }
  // Only zeros were dropped, so what is left is zero exactly when the value is.
  const bool zero = std::all_of(first, first + count, [](char d) { return d == '0'; });
  const bool negative = digits.negative && !zero;

  const bool with_point = decimals > 0 && options.decimal_point != 0;
  const bool with_sign = negative || options.sign_column;
  const std::size_t length = count + (with_point ? 1 : 0) + (with_sign ? 1 : 0);
  if (length > text.size()) return 0;
  // The text is finished where the digits stand (the sign in the padding
  // room before them, the fraction moved on by one for the point) and goes
  // out with one copy.
  if (with_point) {
    char* point = first + count - decimals;
    for (char* d = first + count; d > point; --d) *d = d[-1];
    *point = options.decimal_point;
  }
  if (with_sign) *--first = negative ? '-' : ' ';
  std::memcpy(text.data(), first, length);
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
