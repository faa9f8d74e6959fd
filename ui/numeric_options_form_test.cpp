// The numeric options form, headless: the example that follows every
// edit, what is stored on "save" and nothing otherwise.
#include "ui/numeric_options_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "messages/messages.h"
#include "specs/spec_file.h"
#include "testing/temp_dir.h"
#include "ui/session_actions.h"
#include "ui/view_screens_test_fixture.h"

namespace fvx {
namespace {

using test::CAPTURE;
using test::keys;
using tk::K_BACKSPACE;
using tk::K_DOWN;
using tk::K_ENTER;
using tk::K_ESC;
using tk::K_TAB;
using tk::K_UP;

// Form exit list: its first item saves, its second leaves without changes.
const std::vector<int> SAVE = keys(K_ESC, K_ENTER);
const std::vector<int> DISCARD = keys(K_ESC, K_DOWN, K_ENTER);
// On a Yes/No field: the list, and the other answer.
const std::vector<int> TO_YES = keys(K_ENTER, K_UP, K_ENTER);
const std::vector<int> TO_NO = keys(K_ENTER, K_DOWN, K_ENTER);

// The example as the form shows it: row 11 of the form's interior.
std::string example_on(const std::string& screen) {
  const std::string label = message_text(Msg::EXAMPLE_LABEL);
  const std::size_t at = screen.find(label);
  if (at == std::string::npos) return "";
  const std::size_t start = at + label.size() + 2;
  const std::size_t end = screen.find_first_of(" |\n", start);
  return screen.substr(start, end - start);
}

class NumericOptionsTest : public test::ViewScreensTest {
 protected:
  void set_options(char decimal, char separator, int leading, int trailing) {
    current_spec.decimal_point = decimal;
    current_spec.thousands_separator = separator;
    current_spec.leading_zeros.set(static_cast<std::uint16_t>(leading));
    current_spec.trailing_zeros.set(static_cast<std::uint16_t>(trailing));
  }
  int edit(const std::vector<int>& keys) { return run_with(keys, edit_numeric_options); }
};

TEST_F(NumericOptionsTest, WhatIsStored) {
  const struct {
    const char* what;
    std::vector<int> keys;
    int result;
    char decimal;
    char separator;
    int leading;
    int trailing;
  } cases[] = {
      {"comma and point, both flags Yes", keys(",", K_TAB, ".", K_TAB, TO_YES, SAVE), 0, ',', '.', 1, 1},
      {"flags back to No", keys(K_TAB, K_TAB, K_TAB, TO_NO, SAVE), 0, '.', ',', 0, 0},
      {"no decimal point", keys(K_BACKSPACE, SAVE), 0, '\0', ',', 0, 1},
      {"changes left without saving", keys(",", K_TAB, ".", DISCARD), -1, '.', ',', 0, 1},
      {"ESC in the exit list stays in the form", keys(";", K_ESC, K_ESC, SAVE), 0, ';', ',', 0, 1},
      {"nothing changed", keys(K_ESC), -1, '.', ',', 0, 1},
  };
  for (const auto& c : cases) {
    set_options('.', ',', 0, 1);
    EXPECT_EQ(edit(c.keys), c.result) << c.what;
    EXPECT_EQ(current_spec.decimal_point, c.decimal) << c.what;
    EXPECT_EQ(current_spec.thousands_separator, c.separator) << c.what;
    EXPECT_EQ(current_spec.leading_zeros.get(), c.leading) << c.what;
    EXPECT_EQ(current_spec.trailing_zeros.get(), c.trailing) << c.what;
    EXPECT_TRUE(tk::keys_exhausted()) << c.what << ": keys left over";
  }
}

TEST_F(NumericOptionsTest, TheExampleFollowsEveryEdit) {
  set_options('.', ',', 0, 0);
  edit(keys(CAPTURE, ",", CAPTURE, K_TAB, ".", CAPTURE, K_TAB, TO_YES, CAPTURE, K_TAB, TO_YES, CAPTURE, DISCARD));
  std::vector<std::string> examples;
  for (const auto& capture : captures_) examples.push_back(example_on(capture.screen));
  EXPECT_EQ(examples, (std::vector<std::string>{"123,456.78", "123,456,78", "123.456,78", "00123.456,78",
                                                "00123.456,7800"}));
  test::expect_screen(captures_.front().screen, "numeric_options");
  EXPECT_EQ(captures_.front().status.rfind(message_text(Msg::STATUS_FORM), 0), 0u);
  EXPECT_EQ(captures_.front().help, HELP_DECIMAL_POINT_FIELD);
}

TEST_F(NumericOptionsTest, TheYesNoListsOpenAtTheirPlaces) {
  set_options('.', ',', 0, 1);
  edit(keys(K_TAB, K_TAB, K_ENTER, CAPTURE, K_ESC, K_TAB, K_ENTER, CAPTURE, K_ESC, K_ESC));
  ASSERT_EQ(captures_.size(), 2u);
  test::expect_screen(captures_[0].screen, "numeric_options_leading_zeros");
  EXPECT_EQ(captures_[0].help, HELP_LEADING_ZEROS_FIELD);
  test::expect_screen(captures_[1].screen, "numeric_options_trailing_zeros");
  EXPECT_EQ(captures_[1].help, HELP_TRAILING_ZEROS_FIELD);
}

TEST_F(NumericOptionsTest, FromTheMenuASaveWritesTheFile) {
  test::ScopedWorkingDirectory dir;
  set_options('.', ',', 0, 1);
  ASSERT_TRUE(write_spec_file("SPEC1.xfr", current_spec, current_criteria).ok());
  push(keys(",", K_TAB, ".", SAVE));
  EXPECT_EQ(run_session_action(SessionAction::NUMERIC_OPTIONS), 0);
  TransferSpec stored{};
  std::vector<SelectionCriterion> criteria;
  ASSERT_TRUE(read_spec_file("SPEC1.xfr", stored, criteria).ok());
  EXPECT_EQ(stored.decimal_point, ',');
  EXPECT_EQ(stored.thousands_separator, '.');
}

TEST(NumericExample, BuiltFromTheFormsTexts) {
  const struct {
    const char* decimal;
    const char* separator;
    const char* leading;
    const char* trailing;
    const char* example;
  } cases[] = {
      {".", ",", "No", "No", "123,456.78"},
      {",", ".", "Yes", "Yes", "00123.456,7800"},
      {",", ".", "Y", "", "00123.456,78"},
      {"", "", "No", "Yes", "12345678" "00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(numeric_example(c.decimal, c.separator, c.leading, c.trailing), c.example) << c.example;
  }
}

}  // namespace
}  // namespace fvx
