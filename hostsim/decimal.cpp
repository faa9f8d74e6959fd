// Parsing, printing, rescaling and comparing exact decimals.
#include "hostsim/decimal.h"

#include <algorithm>

namespace hostsim {
namespace {

using Int128 = __int128;
using UInt128 = unsigned __int128;

// Handles decimals as a signed whole number of units and a count of fraction digits, the scale, so
// 12.50 is 1250 units at scale 2. Parsing, rescaling and comparing work on unsigned 128-bit
// magnitudes and put the sign back at the end. Results that would need more than
// MAX_DECIMAL_DIGITS digits are refused, not cut.
UInt128 power_of_ten(int n) {
  UInt128 p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

const UInt128 MAX_UNITS = power_of_ten(MAX_DECIMAL_DIGITS) - 1;

// Negating in unsigned arithmetic is defined even for the smallest Int128, where -v would
// overflow.
UInt128 magnitude(Int128 v) { return v < 0 ? UInt128(0) - static_cast<UInt128>(v) : static_cast<UInt128>(v); }

// The digits of a magnitude, most significant first ("0" for zero).
std::string digits_of(UInt128 v) {
  std::string digits;
  do {
    digits += static_cast<char>('0' + static_cast<int>(v % 10));
    v /= 10;
  } while (v != 0);
  std::reverse(digits.begin(), digits.end());
  return digits;
}

}  // namespace

// Accepts an optional sign, digits with at most one point, and an optional exponent; the whole
// text must be used up. "1.5e3" gives 15 units at scale 1, the exponent makes the scale -2, and
// two zeros are appended: 1500 at scale 0.
std::optional<Decimal> Decimal::parse(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  UInt128 units = 0;
  int digits = 0;  // significant digits kept
  int scale = 0;
  bool any_digit = false;
  bool in_fraction = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == '.' && !in_fraction) {
      in_fraction = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    any_digit = true;
    // Leading zeros do not count as significant, so "000123" uses three digits.
    if (units != 0 || c != '0') ++digits;
    if (digits > MAX_DECIMAL_DIGITS) return std::nullopt;
    units = units * 10 + static_cast<unsigned>(c - '0');
    if (in_fraction) ++scale;
  }
  if (!any_digit) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool exponent_negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) exponent_negative = text[i++] == '-';
    int exponent = 0;
    bool exponent_digit = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      exponent_digit = true;
      // The cap keeps a long exponent from overflowing the int.
      exponent = std::min(exponent * 10 + (text[i] - '0'), 1000);
    }
    if (!exponent_digit) return std::nullopt;
    scale += exponent_negative ? exponent : -exponent;
  }
  if (i != text.size()) return std::nullopt;
  // A negative scale becomes trailing zeros; trailing fraction zeros beyond
  // the largest scale are dropped.
  while (scale < 0) {
    if (units != 0 && ++digits > MAX_DECIMAL_DIGITS) return std::nullopt;
    units *= 10;
    ++scale;
  }
  while (scale > MAX_DECIMAL_DIGITS) {
    // A nonzero digit here would be lost, so the text is refused rather than rounded.
    if (units % 10 != 0) return std::nullopt;
    units /= 10;
    --scale;
  }
  if (units > MAX_UNITS) return std::nullopt;
  Decimal value;
  value.units = negative ? -static_cast<Int128>(units) : static_cast<Int128>(units);
  value.scale = scale;
  return value;
}

std::string Decimal::to_string() const {
  std::string digits = digits_of(magnitude(units));
  if (scale > 0) {
    // One digit must stand before the point: 5 units at scale 3 are padded to "0005" and print as
    // "0.005".
    auto needed = static_cast<std::size_t>(scale) + 1;
    if (digits.size() < needed) digits.insert(0, needed - digits.size(), '0');
    digits.insert(digits.size() - static_cast<std::size_t>(scale), 1, '.');
  }
  return units < 0 ? "-" + digits : digits;
}

std::optional<Decimal> Decimal::rescaled(int d) const {
  if (d < 0 || d > MAX_DECIMAL_DIGITS) return std::nullopt;
  UInt128 m = magnitude(units);
  if (d >= scale) {
    UInt128 factor = power_of_ten(d - scale);
    // Dividing the limit tests the product before it is formed, so the multiplication cannot
    // overflow.
    if (m != 0 && m > MAX_UNITS / factor) return std::nullopt;
    m *= factor;
  } else {
    UInt128 divisor = power_of_ten(scale - d);
    UInt128 rest = m % divisor;
    m /= divisor;
    // Works on the magnitude, so halves move away from zero: 1.25 to one decimal has rest 5 of 10
    // and gives 1.3, and -1.25 gives -1.3.
    if (rest * 2 >= divisor) ++m;  // half up on the first digit dropped
    if (m > MAX_UNITS) return std::nullopt;
  }
  Decimal value;
  value.units = units < 0 ? -static_cast<Int128>(m) : static_cast<Int128>(m);
  value.scale = d;
  return value;
}

// Returns -1, 0 or 1 by value, whatever the scales: 1.5 and 1.50 are equal. For 1.5 and 1.45 the
// integer parts match, the fractions become 50 and 45 at scale 2, and the result is 1.
int compare(const Decimal& a, const Decimal& b) {
  if ((a.units < 0) != (b.units < 0)) return a.units < 0 ? -1 : 1;
  // Same sign: compare magnitudes by integer part, then by fraction digits.
  int sign = a.units < 0 ? -1 : 1;
  UInt128 ma = magnitude(a.units);
  UInt128 mb = magnitude(b.units);
  UInt128 pa = power_of_ten(a.scale);
  UInt128 pb = power_of_ten(b.scale);
  UInt128 ia = ma / pa;
  UInt128 ib = mb / pb;
  // For negative numbers the larger magnitude is the smaller value, hence the swapped sign.
  if (ia != ib) return ia < ib ? -sign : sign;
  // Fractions: both brought to the larger scale; each stays below 10^31.
  UInt128 fa = ma % pa;
  UInt128 fb = mb % pb;
  int s = std::max(a.scale, b.scale);
  fa *= power_of_ten(s - a.scale);
  fb *= power_of_ten(s - b.scale);
  if (fa != fb) return fa < fb ? -sign : sign;
  return 0;
}

}  // namespace hostsim
