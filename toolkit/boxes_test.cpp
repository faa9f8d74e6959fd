// Headless tests of the boxes: message, yes/no and exit question, entry,
// notice, info and the working notice.
#include "toolkit/boxes.h"

#include <gtest/gtest.h>

#include <vector>

#include "toolkit/toolkit_test_fixture.h"

namespace fvx::tk {
namespace {

using BoxesTest = test::ToolkitTest;

TEST_F(BoxesTest, MessageBoxWaitsForEscapeAndWritesItsTextToStderr) {
  std::string seen;
  bind_hot_key(K_F9, [&] { seen = screen_text(); });
  push_keys({K_ENTER, 'y', K_F9, K_ESC, 'n'});
  testing::internal::CaptureStderr();
  message_box("Emulation Not Running - Press F1 For Help");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "Emulation Not Running - Press F1 For Help\n");
  EXPECT_NE(seen.find("| Emulation Not Running - Press F1 For Help |"), std::string::npos);
  EXPECT_NE(seen.find(TEXT_CONTINUE), std::string::npos);
  EXPECT_EQ(get_key(), 'n');  // ENTER and 'y' did not end it; ESC did
  EXPECT_EQ(screen_text().find("Emulation Not Running"), std::string::npos);
}

TEST_F(BoxesTest, MessageBoxWithNoKeysLeftEndsAtOnce) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(message_box("No Active Display Sessions Running"), K_ESC);
  testing::internal::GetCapturedStderr();
}

TEST_F(BoxesTest, LongMessagesAreWrapped) {
  std::string seen;
  bind_hot_key(K_F9, [&] { seen = screen_text(); });
  push_keys({K_F9, K_ESC});
  testing::internal::CaptureStderr();
  message_box(std::string(50, 'a') + " " + std::string(50, 'b'));
  testing::internal::GetCapturedStderr();
  EXPECT_NE(seen.find("| " + std::string(50, 'a') + " "), std::string::npos);
  EXPECT_NE(seen.find("| " + std::string(50, 'b') + " "), std::string::npos);
}

TEST_F(BoxesTest, YesNoAnswers) {
  struct Case {
    bool yes_first;
    std::vector<int> keys;
    int answer;
  } cases[] = {
      {true, {K_ENTER}, ANSWER_YES},   {false, {K_ENTER}, ANSWER_NO},
      {true, {K_RIGHT, K_ENTER}, ANSWER_NO}, {false, {K_TAB, K_ENTER}, ANSWER_YES},
      {false, {'y'}, ANSWER_YES},      {true, {'N'}, ANSWER_NO},
      {true, {K_ESC}, ANSWER_ESC},     {true, {}, ANSWER_ESC},  // no key left
      {false, {'x', K_DOWN, K_ENTER}, ANSWER_NO},
  };
  for (const auto& c : cases) {
    for (int k : c.keys) push_keys({k});
    EXPECT_EQ(ask_yes_no("Delete Transfer Specification X ?", c.yes_first), c.answer);
  }
}

TEST_F(BoxesTest, YesNoShowsTheQuestionAndThePreselectedAnswer) {
  std::string row;
  Attr yes_attr = 0;
  bind_hot_key(K_F9, [&] {
    const ScreenImage& s = screen_image();
    for (int r = 0; r < SCREEN_ROWS; ++r) {
      std::string t = s.row_text(r);
      auto at = t.find(" Yes ");
      if (at != std::string::npos) {
        row = t;
        yes_attr = s.at(r, static_cast<int>(at) + 1).attr;
      }
    }
  });
  push_keys({K_F9, K_ESC});
  ask_yes_no("Log Off Host (Return to Sign On Screen)", true);
  EXPECT_NE(row.find(" Yes      No "), std::string::npos);
  EXPECT_EQ(yes_attr, ATTR_HIGHLIGHT);
}

TEST_F(BoxesTest, ExitQuestion) {
  push_keys({K_ENTER});
  EXPECT_TRUE(ask_exit());  // yes preselected
  push_keys({'n'});
  EXPECT_FALSE(ask_exit());
  push_keys({K_ESC});
  EXPECT_FALSE(ask_exit());
  // No key can come to answer it: leave, rather than ask for ever.
  EXPECT_TRUE(ask_exit());
}

TEST_F(BoxesTest, ExitQuestionNamesTheProgram) {
  std::string seen;
  bind_hot_key(K_F9, [&] { seen = screen_text(); });
  push_keys({K_F9, 'n'});
  ask_exit();
  EXPECT_NE(seen.find("Do you really want to leave Ferrovex?"), std::string::npos);
}

TEST_F(BoxesTest, EntryBox) {
  struct Case {
    const char* initial;
    std::vector<int> keys;
    int key;
    const char* text;
  } cases[] = {
      {"OLDNAME", {'n', 'e', 'w', K_ENTER}, K_ENTER, "NEW"},     // first key replaces
      {"OLDNAME", {K_END, 'x', K_ENTER}, K_ENTER, "OLDNAMEX"},
      {"OLD", {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', K_ENTER}, K_ENTER, "ABCDEFGH"},
      {"OLD", {'x', K_ESC}, K_ESC, "X"},
      {"OLD", {}, K_ESC, "OLD"},
  };
  for (const auto& c : cases) {
    for (int k : c.keys) push_keys({k});
    EntryBoxSpec spec;
    spec.title = "Create Transfer Specification";
    spec.prompt = "Name (up to 8 characters):";
    spec.max_length = 8;
    spec.initial = c.initial;
    spec.upper_case = true;
    EntryResult r = entry_box(spec);
    EXPECT_EQ(r.key, c.key) << c.initial;
    EXPECT_EQ(r.text, c.text) << c.initial;
  }
}

TEST_F(BoxesTest, EntryBoxLayout) {
  std::string seen;
  bind_hot_key(K_F9, [&] { seen = screen_text(); });
  push_keys({'a', 'b', K_F9, K_ESC});
  EntryBoxSpec spec;
  spec.title = "Compare To (Text):";
  spec.max_length = 31;
  spec.width = 32;
  entry_box(spec);
  // A 32-column entry area under an 18-character title.
  EXPECT_NE(seen.find("+------- Compare To (Text): -------+"), std::string::npos);
  EXPECT_NE(seen.find("| ab" + std::string(31, ' ') + "|"), std::string::npos);
}

TEST_F(BoxesTest, NoticeStaysUntilClosedAndInfoBoxGoesByItself) {
  testing::internal::CaptureStderr();
  {
    Window notice = notice_box("Logging Onto Host ... Please Wait  ");
    EXPECT_NE(screen_text().find("Logging Onto Host"), std::string::npos);
    get_key();
    EXPECT_NE(screen_text().find("Logging Onto Host"), std::string::npos);
  }
  EXPECT_EQ(screen_text().find("Logging Onto Host"), std::string::npos);
  show_info_box("Transfer Specification A.xfr Successfully Completed", 5);  // no real wait headless
  EXPECT_EQ(screen_text().find("Successfully"), std::string::npos);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Logging Onto Host"), std::string::npos);
  EXPECT_NE(err.find("Successfully Completed"), std::string::npos);
}

TEST_F(BoxesTest, WorkingNotice) {
  {
    WorkingNotice working;
    EXPECT_TRUE(working_shown());
    EXPECT_NE(screen_text().find(TEXT_WORKING), std::string::npos);
    show_working();  // only one at a time
    hide_working();  // removed early, as the batch runner does
    EXPECT_FALSE(working_shown());
  }
  EXPECT_EQ(screen_text().find(TEXT_WORKING), std::string::npos);
}

}  // namespace
}  // namespace fvx::tk
