// The selection criterion's texts and display line.
#include <algorithm>
#include <cstring>

#include "views/criterion.h"

namespace fvx {

namespace {

// Indexed by the comparison code. The empty entry 0 reads the same as a code past the end, so both
// leave the comparison out of the display line.
constexpr std::string_view COMPARISON_TEXTS[] = {"", "=", "<>", "<", ">", "<=", ">="};
// Each text is four characters wide, so field names start in the same column whatever the
// relation.
constexpr std::string_view RELATION_TEXTS[] = {"    ", "AND ", "OR  "};

// Appends up to the field's terminator, never past the field or the line.
template <std::size_t N>
void append_field(std::span<char, CRITERION_LINE_SIZE> line, std::size_t& at, const char (&field)[N]) {
  // strnlen stops at N for a field without a terminator. One place is held back for the closing
  // zero: at 57, two more characters fit.
  std::size_t n = std::min(strnlen(field, N), CRITERION_LINE_SIZE - 1 - at);
  std::memcpy(line.data() + at, field, n);
  at += n;
}

void append_text(std::span<char, CRITERION_LINE_SIZE> line, std::size_t& at, std::string_view text) {
  std::size_t n = std::min(text.size(), CRITERION_LINE_SIZE - 1 - at);
  std::memcpy(line.data() + at, text.data(), n);
  at += n;
}

}  // namespace

std::string_view comparison_text(std::uint16_t comparison) {
  return comparison < std::size(COMPARISON_TEXTS) ? COMPARISON_TEXTS[comparison] : std::string_view{};
}

std::string_view relation_text(std::uint16_t relation) {
  // An unknown relation such as 7 shows as four blanks, keeping the column.
  return relation < std::size(RELATION_TEXTS) ? RELATION_TEXTS[relation] : RELATION_TEXTS[REL_NONE];
}

void format_criterion_line(const SelectionCriterion& criterion, std::span<char, CRITERION_LINE_SIZE> line) {
  // The append helpers write no terminator; these zeros supply it.
  std::fill(line.begin(), line.end(), '\0');
  std::size_t at = 0;
  append_text(line, at, relation_text(criterion.relation.get()));
  append_field(line, at, criterion.field_name);
  append_text(line, at, " ");
  std::string_view comparison = comparison_text(criterion.comparison.get());
  if (!comparison.empty()) {
    append_text(line, at, comparison);
    append_text(line, at, " ");
  }
  append_field(line, at, criterion.compare_value);
}

}  // namespace fvx
