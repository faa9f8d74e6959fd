// The guide's pictures: refilled from their film screens, blocks added
// behind bare markers, repeated screen names told apart, and every marker
// that cannot be refilled reported with its line, the guide left as it was.
#include "e2e/guide_pictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/text_files.h"
#include "testing/temp_dir.h"

namespace fvx::test {
namespace {

// "menu" stands first and third with "form" between, so menu:2 is found only by counting names,
// not positions.
const Films FILMS = {
    {"road",
     {
         {"menu", " Title\n Log On\n"},
         {"form", " Title\n\n Field: X\n"},
         {"menu", " Title\n Again\n"},
     }},
};

// Ends with a line end. The case of a guide without one cuts off that last character, since
// refilling adds no line end that the guide did not have.
constexpr const char* MENU_BLOCK = "```text\n Title\n Log On\n```\n";
constexpr const char* FORM_BLOCK = "```text\n Title\n\n Field: X\n```\n";

// Each case gives a guide, the text expected back and both reports. Where a problem is expected,
// refilled equals guide. Line numbers are those of the guide as given, counted from 1.
const struct {
  const char* name;
  std::string guide;
  std::string refilled;
  // Stays empty when the block already matches its film. A bare marker or a fence other than
  // ```text counts as outdated, even if the rows are right.
  std::vector<std::string> outdated;
  std::vector<std::string> problems;
} CASES[] = {
    {"a picture as its film has it", std::string("Intro\n<!-- screen road form -->\n") + FORM_BLOCK + "After\n",
     std::string("Intro\n<!-- screen road form -->\n") + FORM_BLOCK + "After\n", {}, {}},
    {"a changed screen refilled", "Intro\n<!-- screen road form -->\n```text\n Title\n Field: Y\n```\nAfter\n",
     std::string("Intro\n<!-- screen road form -->\n") + FORM_BLOCK + "After\n", {"line 2: road form"}, {}},
    {"a block for a bare marker", "<!-- screen road menu -->\nNext\n",
     std::string("<!-- screen road menu -->\n") + MENU_BLOCK + "Next\n", {"line 1: road menu"}, {}},
    {"a bare marker at the end of a guide without a line end", "<!-- screen road menu -->",
     std::string("<!-- screen road menu -->\n") + std::string(MENU_BLOCK).substr(0, std::string(MENU_BLOCK).size() - 1),
     {"line 1: road menu"}, {}},
    {"a plain fence made a picture's", "<!-- screen road menu -->\n```\n Title\n Log On\n```\n",
     std::string("<!-- screen road menu -->\n") + MENU_BLOCK, {"line 1: road menu"}, {}},
    {"the second screen of a repeated name", "<!-- screen road menu:2 -->\n```text\n```\n",
     "<!-- screen road menu:2 -->\n```text\n Title\n Again\n```\n", {"line 1: road menu:2"}, {}},
    {"other blocks and text untouched",
     std::string("```\nls -l\n```\n<!-- screen road menu -->\n") + MENU_BLOCK + "```text\n Title\n```\nEnd",
     std::string("```\nls -l\n```\n<!-- screen road menu -->\n") + MENU_BLOCK + "```text\n Title\n```\nEnd", {}, {}},
    {"an unknown film", "A\n<!-- screen other menu -->\n```text\nold\n```\n",
     "A\n<!-- screen other menu -->\n```text\nold\n```\n", {}, {"line 2: no film other"}},
    {"an unknown screen", "<!-- screen road gone -->\n", "<!-- screen road gone -->\n", {},
     {"line 1: film road has no screen gone"}},
    {"a repetition past the last", "<!-- screen road menu:3 -->\n", "<!-- screen road menu:3 -->\n", {},
     {"line 1: film road has no screen menu:3"}},
    {"an unclosed block", "<!-- screen road menu -->\n```text\n Title\n", "<!-- screen road menu -->\n```text\n Title\n",
     {}, {"line 1: the block behind the marker is not closed by a line ```"}},
};

// All start with the picture marker, as other lines are not taken for markers at all. They fail on
// the number of words, on the occurrence, or on the ending: "menu:-->" lacks the space before the
// arrow. The last is just long enough to pass the length check and then holds no words.
const char* const MALFORMED[] = {
    "<!-- screen road -->",         "<!-- screen road menu extra -->", "<!-- screen road menu:0 -->",
    "<!-- screen road menu:x -->",  "<!-- screen road menu:1x -->",    "<!-- screen road menu:-->",
    "<!-- screen road menu",        "<!-- screen  -->",
};

// Comparing the whole text also shows that lines outside the pictures come through unchanged.
TEST(GuidePictures, RefilledFromTheirFilmScreens) {
  for (const auto& c : CASES) {
    const GuideRefill refill = refill_guide(c.guide, FILMS);
    EXPECT_EQ(refill.text, c.refilled) << c.name;
    EXPECT_EQ(refill.outdated, c.outdated) << c.name;
    EXPECT_EQ(refill.problems, c.problems) << c.name;
  }
}

TEST(GuidePictures, MalformedMarkersReportedAndLeftAsTheyAre) {
  for (const char* marker : MALFORMED) {
    const std::string guide = std::string("Text\n") + marker + "\n```text\nold\n```\n";
    const GuideRefill refill = refill_guide(guide, FILMS);
    EXPECT_EQ(refill.text, guide) << marker;
    // ASSERT, not EXPECT, because the next check reads problems[0].
    ASSERT_EQ(refill.problems.size(), 1u) << marker;
    EXPECT_TRUE(refill.problems[0].starts_with("line 2: a picture's marker is")) << refill.problems[0];
    EXPECT_TRUE(refill.outdated.empty()) << marker;
  }
}

TEST(GuidePictures, FilmsAreTheTextFilesOfTheirDirectory) {
  // Enters a fresh directory, so the relative names below and read_films(".") meet only this
  // test's files.
  ScopedWorkingDirectory dir;
  ASSERT_TRUE(write_film("day_400.txt", {{"main_bar", " Log On\n"}}));
  // The content is written like a film's, so only the .md ending keeps it out.
  ASSERT_TRUE(write_text("notes.md", "== main_bar ==\n not a film\n"));
  const Films films = read_films(".");
  ASSERT_EQ(films.size(), 1u);
  ASSERT_TRUE(films.contains("day_400"));
  EXPECT_EQ(films.at("day_400").at(0).text, " Log On\n");
  // A missing directory gives no films and no exception.
  EXPECT_TRUE(read_films("missing").empty());
}

}  // namespace
}  // namespace fvx::test
