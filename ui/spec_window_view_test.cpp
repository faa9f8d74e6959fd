// The specification window headless: whole windows for each kind of view,
// the "N/A" rules, the direction set before drawing, the criteria line and
// the colours of labels and values.
#include "ui/spec_window_view.h"

#include <gtest/gtest.h>

#include <string>

#include "records/transfer_spec.h"
#include "specs/save_spec.h"
#include "testing/golden_screen.h"
#include "toolkit/toolkit.h"
#include "toolkit/toolkit_test_fixture.h"

namespace fvx {
namespace {

// Draws the specification window from a filled current_spec and reads the outcome back from the
// screen: whole golden screens, rows of text, or cells with their colours. The tests fill that
// shared record, create a view, which installs itself as the window in force, and redraw it
// through the view or through the seam's free functions. A view takes its window and its
// installation away when its scope ends, so a loop over cases can make a new one on each pass. The
// wording of the criteria line is checked without a window.
class SpecWindowViewTest : public tk::test::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    reset_spec(current_spec);
  }
};

// Starts the record over before filling it, so what a test wants different, such as the criteria
// count or an empty name, has to be set after this call.
void fill(const char* system, const char* view, const char* view_type, const char* direction) {
  reset_spec(current_spec);
  set_fixed_text(current_spec.name, "CUSTVAR");
  set_fixed_text(current_spec.system_type, system);
  set_fixed_text(current_spec.view_name, view);
  set_fixed_text(current_spec.view_type, view_type);
  set_fixed_text(current_spec.direction, direction);
  set_fixed_text(current_spec.host_library, "SALESLIB");
  set_fixed_text(current_spec.host_file, "CUSTOMER");
  set_fixed_text(current_spec.member, "CUSTOMER");
  set_fixed_text(current_spec.member_type, "Source");
  set_fixed_text(current_spec.record_length, "92");
  set_fixed_text(current_spec.host_file_operation, "Append to File");
  set_fixed_text(current_spec.pc_file_name, "CUSTOMER.CSV");
  set_fixed_text(current_spec.file_format, "0- Variable Length Fields");
  set_fixed_text(current_spec.pc_file_operation, "Append to File");
}

// Enter starts from Receive, the opposite of what must be shown, and Read from nothing, so their
// golden screens depend on the direction being set before the drawing.
TEST_F(SpecWindowViewTest, EachKindOfViewAsTheWindowShowsIt) {
  struct Case {
    const char* golden;
    const char* system;
    const char* view_type;
    const char* direction;  // before the window was drawn
    int criteria;
  } cases[] = {
      {"spec_window_read", "AS/400", "Read", "", 2},
      {"spec_window_enter", "AS/400", "Enter", "Receive", 0},
      {"spec_window_library_send", "System 38", "Library", "Send", 0},
      {"spec_window_library_receive", "AS/400", "Library", "Receive", 0},
      {"spec_window_read_system_36", "System 36", "Read", "", 3},
  };
  for (const auto& c : cases) {
    fill(c.system, "CUSTRD", c.view_type, c.direction);
    current_spec.criteria_count.set(static_cast<std::uint16_t>(c.criteria));
    SpecWindowView view;
    ASSERT_TRUE(view.create());
    show_current_spec();  // through the seam the specification operations call
    test::expect_screen(test::screen_for_golden(), c.golden);
  }
}

TEST_F(SpecWindowViewTest, DirectionFollowsTheViewTypeExceptForLibraryViews) {
  struct Case {
    const char* view_type;
    const char* before;
    const char* after;
  } cases[] = {
      {"Enter", "Receive", "Send"}, {"Read", "Send", "Receive"}, {"Library", "Send", "Send"},
      {"Library", "", ""},          {"", "Send", "Send"},
  };
  for (const auto& c : cases) {
    fill("AS/400", "V", c.view_type, c.before);
    SpecWindowView view;
    view.create();
    view.show_current_spec();
    EXPECT_EQ(fixed_text(current_spec.direction), c.after) << c.view_type << " " << c.before;
    // With an empty direction this finds the label alone; the check of the record above is the one
    // that holds the value.
    EXPECT_NE(tk::screen_row(7).find(std::string("Transfer Type: ") + c.after), std::string::npos) << tk::screen_row(7);
  }
}

// Zero has its own wording, 1 is the one singular, and 9 and 10 stand on either side of the
// padding to two characters.
TEST_F(SpecWindowViewTest, TheCriteriaLine) {
  struct Case {
    int count;
    const char* line;
  } cases[] = {
      {0, "No Selection Criteria Entries"}, {1, " 1 Selection Criteria Entry"}, {9, " 9 Selection Criteria Entries"},
      {10, "10 Selection Criteria Entries"}, {12, "12 Selection Criteria Entries"},
  };
  for (const auto& c : cases) EXPECT_EQ(criteria_line(c.count), c.line) << c.count;
}

TEST_F(SpecWindowViewTest, LabelsInTheWindowColourValuesInColourOne) {
  fill("AS/400", "CUSTRD", "Read", "");
  current_spec.criteria_count.set(1);
  SpecWindowView view;
  view.create();
  view.show_current_spec();
  // Interior (3, 3) "View:" and (3, 19) its value; (12, 3) the criteria
  // line; the window's interior starts at screen row 8, column 1.
  const tk::ScreenImage& screen = tk::screen_image();
  EXPECT_EQ(screen.at(11, 4).ch, 'V');
  EXPECT_EQ(screen.at(11, 4).attr, tk::ATTR_WINDOW);
  EXPECT_EQ(screen.at(11, 20).ch, 'C');
  EXPECT_EQ(screen.at(11, 20).attr, tk::ATTR_VALUE);
  // The count is padded to " 1", so interior (12, 3), which is screen (20, 4), holds a blank and
  // the digit comes one column later.
  EXPECT_EQ(screen.at(20, 5).ch, '1');
  EXPECT_EQ(screen.at(20, 5).attr, tk::ATTR_VALUE);
}

TEST_F(SpecWindowViewTest, ARedrawLeavesTheWindowsOverItInView) {
  struct Case {
    const char* what;
    void (*redraw)();
  } cases[] = {
      {"shown", [] { show_current_spec(); }},
      {"renewed", [] { renew_spec_window(); }},
  };
  for (const auto& c : cases) {
    fill("AS/400", "CUSTRD", "Read", "Receive");
    SpecWindowView view;
    ASSERT_TRUE(view.create());
    // Over the window's title and first rows, as a pull-down opens.
    tk::Window over = tk::Window::open(tk::WindowSpec{tk::at(6, 5), 5, 12});
    // Interior (1, 1) of a window placed at (6, 5) is screen (8, 7), one past the border both
    // ways; row 8 from column 5 therefore reads border, blank, OVER.
    over.write(1, 1, "OVER");
    // Changed after the window was created, so the new name can reach the title only by the redraw
    // under test.
    set_fixed_text(current_spec.name, "NEWNAME");
    c.redraw();
    EXPECT_EQ(tk::screen_row(8).substr(5, 12), "| OVER     |") << c.what;
    // The upper window covers part of row 7, so it must close before the title beneath can be read
    // whole.
    over.close();
    EXPECT_NE(tk::screen_row(7).find("Current Transfer Specification: NEWNAME   Transfer Type: Receive"),
              std::string::npos)
        << c.what << ": " << tk::screen_row(7);
  }
}

TEST_F(SpecWindowViewTest, TheWindowIsRedrawnByTheSaveAndGoneWithTheView) {
  fill("AS/400", "CUSTRD", "Read", "");
  set_fixed_text(current_spec.name, "");  // save_spec writes nothing without a name
  {
    SpecWindowView view;
    ASSERT_TRUE(view.create());
    EXPECT_EQ(tk::screen_row(11).find("View:"), std::string::npos) << "a fresh window holds its title only";
    EXPECT_EQ(save_spec(), 0);
    EXPECT_NE(tk::screen_row(11).find("View:"), std::string::npos);
    EXPECT_NE(tk::screen_row(11).find("CUSTRD"), std::string::npos);
    view.renew_spec_window();
    EXPECT_EQ(tk::screen_row(11).find("View:"), std::string::npos) << "renewed: its title only";
  }
  // The view's destructor ran at the closing brace and emptied the seam, which would otherwise
  // point to a view that no longer exists.
  EXPECT_EQ(spec_window(), nullptr);
  EXPECT_EQ(tk::screen_row(7).find("Current Transfer Specification"), std::string::npos);
  show_current_spec();  // no window in force: nothing is drawn
  EXPECT_EQ(tk::screen_row(7).find("Current Transfer Specification"), std::string::npos);
}

}  // namespace
}  // namespace fvx
