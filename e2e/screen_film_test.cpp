// Films of golden screens: the clock mask on title lines as the toolkit
// draws them (and only on those), and a film read back as it was written.
#include "e2e/screen_film.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/temp_dir.h"

namespace fvx::test {
namespace {

constexpr const char* MASKED_TITLE =
    " Ferrovex File Transfer  V2.00                               Dec 30, 26  2:05pm";

// In the rows with a one digit day or hour the clock's length varies, yet its end column does not,
// so the masked line comes out the same for all. A title that is masked already must not change
// again. The last three lack a full date and time at the end, which the pattern demands, and come
// back untouched.
const struct {
  const char* name;
  std::string title;
  std::string masked;
} TITLES[] = {
    {"afternoon", " Ferrovex File Transfer  V2.00                               Jan 30, 27  1:23pm", MASKED_TITLE},
    {"one digit day, two digit hour",
     " Ferrovex File Transfer  V2.00                               Mar 5, 26  10:05am", MASKED_TITLE},
    {"one digit day and hour", " Ferrovex File Transfer  V2.00                                Mar 5, 26  9:05am",
     MASKED_TITLE},
    {"already masked", MASKED_TITLE, MASKED_TITLE},
    {"no clock", " Ferrovex File Transfer  V2.00", " Ferrovex File Transfer  V2.00"},
    {"a clock that is no time",
     " Ferrovex File Transfer  V2.00                               Dec 30, 26  ??:??",
     " Ferrovex File Transfer  V2.00                               Dec 30, 26  ??:??"},
    {"a date not at the end", " Dec 30, 26  1:23pm is the date", " Dec 30, 26  1:23pm is the date"},
};

TEST(ClockMask, OnlyADateAndTimeAtTheEndOfTheTitleLineIsReplaced) {
  for (const auto& t : TITLES) {
    // The second row proves that the title's newline and what follows it are kept.
    EXPECT_EQ(clock_masked(t.title + "\n Log On\n"), t.masked + "\n Log On\n") << t.name;
    // Rows below the title keep their dates.
    EXPECT_EQ(clock_masked("x\n" + t.title + "\n"), "x\n" + t.title + "\n") << t.name;
  }
}

// The first text holds an empty row and one with "==" inside it; neither may be taken for a
// header, or the screen would be split or cut.
TEST(Film, ReadsBackAsWrittenWithRepeatedNamesInOrder) {
  ScopedWorkingDirectory dir;
  const std::vector<FilmScreen> screens = {
      {"menu", " title\n\n row with == inside ==x\n"},
      {"form", " title\n form\n"},
      {"menu", " title\n again\n"},
  };
  ASSERT_TRUE(write_film("road.txt", screens));
  const auto read = read_film("road.txt");
  // These two stop the test, as the loop below dereferences the result and indexes it by the size
  // of `screens`.
  ASSERT_TRUE(read.has_value());
  ASSERT_EQ(read->size(), screens.size());
  for (std::size_t i = 0; i < screens.size(); ++i) {
    EXPECT_EQ((*read)[i].name, screens[i].name) << i;
    EXPECT_EQ((*read)[i].text, screens[i].text) << i;
  }
  // The name "menu" stands twice and the lookup gives the first, so the later one can be reached
  // only by its position.
  EXPECT_EQ(film_screen(*read, "menu")->text, screens[0].text);
  EXPECT_EQ(film_screen(*read, "none"), nullptr);
  // A film that cannot be read is nullopt, which differs from an empty film, a vector without
  // screens.
  EXPECT_FALSE(read_film("missing.txt").has_value());
}

}  // namespace
}  // namespace fvx::test
