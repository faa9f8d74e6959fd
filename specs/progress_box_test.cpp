// The progress box headless: slot padding, count rewrites, info boxes.
#include "specs/progress_box.h"

#include <gtest/gtest.h>

#include <string>

#include "records/transfer_spec.h"
#include "toolkit/toolkit.h"
#include "toolkit/toolkit_test_fixture.h"

namespace fvx {
namespace {

// The tests show boxes on the headless toolkit's screen and check what a user would see by
// searching the screen rows, and what is reported by capturing standard error. Box titles come
// from the global current_spec, so its name has to be set before a box is shown, and changing it
// alters the width of the next box.
class ProgressBoxTest : public tk::test::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    reset_spec(current_spec);
    set_fixed_text(current_spec.name, "CUST");
  }
  // The screen row that holds text, or "" when none does.
  static std::string row_with(const std::string& text) {
    for (int r = 0; r < 25; ++r) {
      // The whole row is returned, not just the match, so that tests can also compare the column
      // where a box begins.
      std::string row = tk::screen_row(r);
      if (row.find(text) != std::string::npos) return row;
    }
    return "";
  }
};

TEST_F(ProgressBoxTest, TitleAndTextSlotsArePaddedToTheLongerOne) {
  ProgressBox box;
  testing::internal::CaptureStderr();
  box.show_progress(Msg::OPENING_VIEW, "CUSTRD R");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Opening View CUSTRD R\n");
  const std::string title = "Executing Transfer Specification CUST";
  // The title has 37 characters and the text 21, so 16 blanks are added. The captured line above
  // has none of them.
  EXPECT_EQ(box.text_slot(), "Opening View CUSTRD R" + std::string(title.size() - 21, ' '));
  EXPECT_NE(row_with(title), "");
  EXPECT_NE(row_with("Opening View CUSTRD R"), "");

  // A text longer than the title pads the title instead.
  set_fixed_text(current_spec.name, "X");
  box.show_progress(Msg::EXECUTING_DOWNLOAD, "A-VERY-LONG-NAME-OF-A-PC-FILE.TXT");
  EXPECT_EQ(box.text_slot(), "Executing Download to file A-VERY-LONG-NAME-OF-A-PC-FILE.TXT");
  EXPECT_EQ(row_with("Opening View"), "") << "the box before is closed";
}

TEST_F(ProgressBoxTest, CountsRewriteTheTextLineOfTheOpenBox) {
  ProgressBox box;
  box.show_progress(Msg::EXECUTING_DOWNLOAD, "CUST.TXT");
  const std::string box_row = row_with("Executing Download to file CUST.TXT");
  ASSERT_NE(box_row, "");
  // Opening a second window makes it the current one, so the test can tell whether writing a count
  // gives that place back.
  tk::Window other = tk::Window::open(tk::WindowSpec{tk::at(20, 60), 3, 10});
  const int current = tk::current_window_id();

  testing::internal::CaptureStderr();
  box.show_progress_count(Msg::RECORDS_RECEIVED, 125);
  box.show_progress_count(Msg::RECORDS_RECEIVED, 250);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "counts are not reported one by one";
  const std::string row = row_with("250 Records Received From Host ...");
  ASSERT_NE(row, "");
  EXPECT_EQ(row.find("CUST.TXT"), std::string::npos) << "the old text is blanked";
  // The row still begins with the same five characters as before, so the box was not moved or
  // reopened. The count text of 34 characters fits the box that the 37-character title made.
  EXPECT_EQ(row.find(box_row.substr(0, 5)), 0u) << "same box, same place";
  EXPECT_EQ(tk::current_window_id(), current);
}

TEST_F(ProgressBoxTest, ATextTooWideForTheBoxOpensItAnew) {
  // With a one-letter name the title is 34 characters, too narrow for the 41 of the count text
  // below.
  set_fixed_text(current_spec.name, "A");
  ProgressBox box;
  box.show_progress(Msg::DOWNLOAD_COMPLETED, " ");
  // The count is above 2147483647, so it would come out negative if it were formatted as signed.
  box.show_progress_count(Msg::RECORDS_RECEIVED, 4000000000u);
  EXPECT_NE(row_with("4000000000 Records Received From Host ..."), "");
}

TEST_F(ProgressBoxTest, InfoBoxesTakeTheSameSlot) {
  ProgressBox box;
  box.show_progress(Msg::LOGGING_ONTO_HOST, " ");
  box.show_info("Executing Transfer Specification CUST");
  EXPECT_EQ(row_with("Logging Onto Host"), "");
  EXPECT_TRUE(box.is_open());
  box.close();
  EXPECT_EQ(row_with("Executing Transfer Specification CUST"), "");
}

}  // namespace
}  // namespace fvx
