// Window placement, frames, the window stack and the current window.
#include "toolkit/window.h"

#include <gtest/gtest.h>

#include "toolkit/toolkit_test_fixture.h"

namespace fvx::tk {
namespace {

using WindowTest = test::ToolkitTest;

// Opens windows through their handles and checks the reported positions and ids, or the characters
// that end up on the screen, read with the fixture's rows, screen_row and screen_text. Handles
// close their windows on leaving scope, so the loops over cases start each round without the
// previous window. The later tests follow the stack and the current window through closing in
// different orders and through moved handles.
TEST_F(WindowTest, PlacementByCornerCentreAndCentrePoint) {
  // The pull-down starts at 8 - 5 / 2 = 6 and 22 - 21 / 2 = 12. The last case would reach past
  // both edges, so it is moved to 25 - 6 = 19 and 80 - 20 = 60.
  struct Case {
    Placement place;
    int rows, cols;
    int top, left;
  } cases[] = {
      {at(7, 0), 17, 80, 7, 0},           // the specification window
      {centred(), 3, 20, 11, 30},         // 0 = centred on both axes
      {at(8, 10), 12, 60, 8, 10},
      {at(0, 10), 5, 10, 10, 10},         // row 0: centred vertically only
      {centred_on(8, 22), 5, 21, 6, 12},  // a pull-down around its centre
      {centred_on(15, 78), 4, 7, 13, 73}, // kept on the screen
      {at(22, 70), 6, 20, 19, 60},        // pushed back inside
  };
  for (const auto& c : cases) {
    Window w = Window::open(WindowSpec{c.place, c.rows, c.cols});
    ASSERT_TRUE(w.is_open());
    EXPECT_EQ(w.top(), c.top) << c.place.row << "," << c.place.col;
    EXPECT_EQ(w.left(), c.left) << c.place.row << "," << c.place.col;
  }
}

TEST_F(WindowTest, TooLargeOrEmptyWindowsDoNotOpen) {
  // The screen has 25 rows and 80 columns, so this and the next case are each one too large.
  EXPECT_FALSE(Window::open(WindowSpec{centred(), 26, 10}).is_open());
  EXPECT_FALSE(Window::open(WindowSpec{centred(), 5, 81}).is_open());
  EXPECT_FALSE(Window::open(WindowSpec{centred(), 2, 10}).is_open());  // no room inside a border
  // Without a border the least size drops from 3 to 1.
  EXPECT_TRUE(Window::open(WindowSpec{centred(), 1, 10, "", BORDER_NONE}).is_open());
}

TEST_F(WindowTest, FrameTitleAndInteriorText) {
  Window w = Window::open(WindowSpec{at(2, 5), 4, 12, "Title", BORDER_SINGLE});
  // The interior is 10 columns wide, so the 16 letters stop after j and the right border survives.
  w.write(0, 0, "abcdefghijklmnop");  // clipped at the interior's edge
  w.write(1, 3, "x");
  EXPECT_EQ(rows(2, 5), "     +- Title --+\n"
                        "     |abcdefghij|\n"
                        "     |   x      |\n"
                        "     +----------+\n");
  Window d = Window::open(WindowSpec{at(10, 1), 3, 6, "", BORDER_DOUBLE});
  EXPECT_EQ(rows(10, 12), " +====+\n |    |\n +====+\n");
}

TEST_F(WindowTest, TitlesTooWideForTheirBlanksLoseTheBlanksFirst) {
  // The title has 11 letters and wants 13 cells with its blanks. 14 columns leave 12 inside, so
  // the blanks go; 12 columns leave 10, so the last letter goes too.
  const struct {
    int cols;
    const char* title;
    const char* top;
  } cases[] = {
      {14, "File Fields", "+File Fields-+"},
      {13, "File Fields", "+File Fields+"},
      {12, "File Fields", "+File Field+"},
      {15, "File Fields", "+ File Fields +"},
  };
  for (const auto& c : cases) {
    Window w = Window::open(WindowSpec{at(15, 1), 3, c.cols, c.title, BORDER_SINGLE});
    EXPECT_EQ(rows(15, 15), std::string(" ") + c.top + "\n") << c.cols;
  }
}

TEST_F(WindowTest, ClosingInAnyOrderShowsWhatWasCovered) {
  const std::string before = screen_text();
  Window a = Window::open(WindowSpec{at(5, 5), 5, 20, "A"});
  a.write(0, 0, "first");
  Window b = Window::open(WindowSpec{at(6, 10), 5, 20, "B"});
  b.write(0, 0, "second");
  a.close();  // the lower one first
  EXPECT_EQ(screen_row(7).substr(11, 6), "second");
  // A line of screen_text is 80 cells and a newline, so row 6 starts at 6 * 81. Columns 5 to 9
  // were covered by A alone, B starting at column 10.
  EXPECT_EQ(screen_row(6).substr(5, 5), before.substr(6 * 81 + 5, 5));
  b.close();
  EXPECT_EQ(screen_text(), before);
}

TEST_F(WindowTest, CurrentWindowFollowsOpenCloseAndChoice) {
  Window a = Window::open(WindowSpec{at(5, 5), 5, 20});
  Window b = Window::open(WindowSpec{at(12, 5), 5, 20});
  EXPECT_EQ(current_window_id(), b.id());
  // The lower window is chosen without being raised; the text must land in it all the same.
  set_current_window(a.id());
  write_text(0, 0, "into a");
  EXPECT_EQ(screen_row(6).substr(6, 6), "into a");
  b.make_current();
  b.close();
  EXPECT_EQ(current_window_id(), a.id());
  a.close();
  EXPECT_EQ(current_window_id(), 0);
}

TEST_F(WindowTest, MovedHandleOwnsTheWindow) {
  Window a = Window::open(WindowSpec{at(5, 5), 5, 20});
  const int id = a.id();
  Window b = std::move(a);
  // Reading `a` after the move is well defined here, because the move constructor sets its id to
  // 0.
  EXPECT_FALSE(a.is_open());
  EXPECT_TRUE(b.is_open());
  EXPECT_EQ(b.id(), id);
  {
    // The inner scope ends the last owner, whose destructor closes the window; `a` and `b` hold 0
    // by then and close nothing.
    Window gone = std::move(b);
  }
  EXPECT_EQ(current_window_id(), 0);
}

}  // namespace
}  // namespace fvx::tk
