// Exact decimal numbers as the host database keeps numeric field values:
// an integer count of units and a scale (units * 10^-scale), never a
// binary fraction.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hostsim {

// Host fields hold at most 31 digits; the arithmetic here has room for 38.
inline constexpr int MAX_DECIMAL_DIGITS = 31;

struct Decimal {
  __int128 units = 0;
  int scale = 0;  // 0-31

  // "-12.34", "0", "1500"; plain digits with an optional sign, point and
  // exponent ("1.5e3"). Empty when the text is no number or has too many digits.
  static std::optional<Decimal> parse(std::string_view text);
  // The shortest exact text with `scale` decimals: -12.34, 0.00, 7.
  std::string to_string() const;
  // The value with d decimals, rounded half up (away from zero) when digits
  // are dropped. Empty when it would need more than 31 digits.
  std::optional<Decimal> rescaled(int d) const;
  bool negative() const { return units < 0; }
};

// -1, 0 or 1; exact for any two scales.
int compare(const Decimal& a, const Decimal& b);

}  // namespace hostsim
