// The fixed-width text fields: stored cut and zero-filled, read up to the
// terminator or the field's end.
#include "records/fixed_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace fvx {
namespace {

TEST(FixedText, StoresCutAndZeroFilledAndReadsUpToTheTerminator) {
  struct Case {
    const char* text;
    const char* stored;
  } cases[] = {{"", ""}, {"AB", "AB"}, {"ABCDE", "ABCDE"}, {"ABCDEFG", "ABCDE"}};
  for (const Case& c : cases) {
    char field[6];
    std::memset(field, 'x', sizeof field);
    set_fixed_text(field, c.text);
    EXPECT_EQ(fixed_text(field), c.stored) << c.text;
    for (std::size_t i = std::strlen(c.stored); i < sizeof field; ++i) EXPECT_EQ(field[i], '\0') << c.text;
    // The same through a span, as a table of a record's fields holds it.
    std::memset(field, 'x', sizeof field);
    set_fixed_text(std::span<char>(field), c.text);
    EXPECT_EQ(fixed_text(std::span<const char>(field)), c.stored) << c.text;
    for (std::size_t i = std::strlen(c.stored); i < sizeof field; ++i) EXPECT_EQ(field[i], '\0') << c.text;
  }
  // A field that outside input filled to its end is read whole.
  char full[4] = {'W', 'X', 'Y', 'Z'};
  EXPECT_EQ(fixed_text(full), "WXYZ");
  EXPECT_EQ(fixed_text(std::span<const char>(full)), "WXYZ");
}

}  // namespace
}  // namespace fvx
