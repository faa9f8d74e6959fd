// "Update Host File List" headless over the fake host link: both ways of
// naming the library, what is asked of the host on each answer, and the
// messages of its failures.
#include "ui/file_list_update.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "specs/program_host_link.h"
#include "testing/fake_host_link.h"
#include "testing/golden_screen.h"
#include "toolkit/toolkit.h"
#include "toolkit/toolkit_test_fixture.h"

namespace fvx {
namespace {

// Runs update_host_file_list with scripted keys over a fake host and checks three things: the
// return value, the exact sequence of host calls and the text of the message boxes. The helper
// builds the host's library list as one run of fixed-width names, and the fixture installs the
// fake link for the length of a test. A second test captures the screens of both paths and
// compares them with stored ones.
HostList libraries(std::initializer_list<std::string> names) {
  HostList out;
  for (const auto& n : names) {
    std::string entry = n;
    // Entries have no separator, so each must be padded to full width or the following names would
    // be split in the wrong place.
    entry.resize(HOST_NAME_WIDTH, ' ');
    out.insert(out.end(), entry.begin(), entry.end());
  }
  return out;
}

class FileListUpdateTest : public tk::test::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    set_host_link(&host_);
  }
  void TearDown() override {
    // The fake link is a member of the fixture and is destroyed with it, so the global pointer to
    // it must be cleared first.
    set_host_link(nullptr);
    ToolkitTest::TearDown();
  }
  test::FakeHostLink host_;
};

void push(const std::vector<int>& keys) {
  for (int k : keys) tk::push_keys({k});
}

// Each row is one complete run, from the first question to the return.
TEST_F(FileListUpdateTest, EachAnswerAndWhatTheHostIsAsked) {
  const HostList listed = libraries({"SALESLIB", "DEVLIB", "ARCHLIB"});
  using Calls = std::vector<std::string>;
  struct Case {
    const char* name;
    std::vector<int> keys;
    // Results by the name of the host call, so a row can make one step fail and let the others
    // succeed.
    std::map<std::string, ResultCode> results;
    HostList libraries;
    int result;
    // Compared whole and in order, so an extra request fails the row as much as a missing one.
    Calls calls;
    std::string boxes;
  } cases[] = {
      {"ESC to the first question asks nothing", {tk::K_ESC}, {}, listed, 0, {}, ""},
      {"picked from the list", {tk::K_ENTER, tk::K_DOWN, tk::K_ENTER}, {}, listed, 0,
       Calls{"library_list", "update_file_list DEVLIB"}, "File List Update Submitted for Library DEVLIB\n"},
      {"the update fails", {tk::K_ENTER, tk::K_ENTER}, {{"update_file_list", 4008}}, listed, 0,
       Calls{"library_list", "update_file_list SALESLIB"}, "Error Updating File List for Library SALESLIB\n"},
      {"ESC in the list", {tk::K_ENTER, tk::K_ESC}, {}, listed, 0, Calls{"library_list"}, ""},
      {"the list cannot be had", {tk::K_ENTER}, {{"library_list", 4001}}, listed, -1, Calls{"library_list"},
       "Error Getting Host Library List\n"},
      {"the list is empty", {tk::K_ENTER}, {}, {}, -1, Calls{"library_list"}, "No Host Libraries\n"},
      {"a typed library in the list", {'n', 'd', 'e', 'v', 'l', 'i', 'b', tk::K_ENTER}, {}, listed, 0,
       Calls{"library_exists DEVLIB", "library_list", "update_file_list DEVLIB"},
       "File List Update Submitted for Library DEVLIB\n"},
      {"ESC in the name box", {'n', 'D', tk::K_ESC}, {}, listed, 0, {}, ""},
      {"a typed library the host does not have", {'n', 'N', 'O', 'L', 'I', 'B', tk::K_ENTER},
       {{"library_exists", 4007}}, listed, 0, Calls{"library_exists NOLIB"}, "Host Library NOLIB Not Found\n"},
      // "No" is preselected in the question whether to add it.
      {"not in the list: ENTER keeps it out", {'n', 'N', 'E', 'W', 'L', 'I', 'B', tk::K_ENTER, tk::K_ENTER}, {},
       listed, 0, Calls{"library_exists NEWLIB", "library_list"}, ""},
      {"not in the list: yes adds it", {'n', 'N', 'E', 'W', 'L', 'I', 'B', tk::K_ENTER, 'y'}, {}, listed, 0,
       Calls{"library_exists NEWLIB", "library_list", "update_file_list NEWLIB"},
       "File List Update Submitted for Library NEWLIB\n"},
      // The listed names are cut at their first blank and compared whole.
      {"a prefix of a listed name is not listed", {'n', 'S', 'A', 'L', 'E', 'S', tk::K_ENTER, tk::K_ESC}, {}, listed,
       0, Calls{"library_exists SALES", "library_list"}, ""},
      {"typed, the list cannot be had", {'n', 'D', tk::K_ENTER}, {{"library_list", 4001}}, listed, 0,
       Calls{"library_exists D", "library_list"}, "Error Getting Host Library List\n"},
      {"typed, the list is empty", {'n', 'D', tk::K_ENTER}, {}, {}, -1, Calls{"library_exists D", "library_list"},
       "No Host Libraries\n"},
  };
  for (const auto& c : cases) {
    // One fake host serves all rows, so the calls of the previous row must go before the next is
    // compared.
    host_.calls.clear();
    host_.catalogue_results = c.results;
    host_.libraries = c.libraries;
    // The keys have to be queued before the run. The row that types devlib in lower case expects
    // DEVLIB in the host calls, which shows the name box turning it to upper case.
    push(c.keys);
    testing::internal::CaptureStderr();
    EXPECT_EQ(update_host_file_list(), c.result) << c.name;
    // The whole output is compared, so a row with empty text also proves that no message was
    // shown.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.boxes) << c.name;
    EXPECT_EQ(host_.calls, c.calls) << c.name;
  }
}

TEST_F(FileListUpdateTest, TheQuestionsAndTheLists) {
  host_.libraries = libraries({"SALESLIB", "DEVLIB"});
  std::vector<std::string> screens;
  // F9 works as a hot key: it records the screen at that moment and does not answer the question
  // on display.
  tk::bind_hot_key(tk::K_F9, [&] { screens.push_back(test::screen_for_golden()); });
  // The pick path: F9 on the first question, ENTER for yes, F9 on the library list, ESC to leave
  // without a request.
  push({tk::K_F9, tk::K_ENTER, tk::K_F9, tk::K_ESC});
  update_host_file_list();
  // The typing path: 'n' to the first question, F9 on the still empty name box, then an unlisted
  // name, F9 on the question whether to add it, and ESC to decline.
  push({'n', tk::K_F9, 'N', 'E', 'W', 'L', 'I', 'B', tk::K_ENTER, tk::K_F9, tk::K_ESC});
  update_host_file_list();
  // Stops the test here if a screen is missing, since the indexes below would run past the end.
  ASSERT_EQ(screens.size(), 4u);
  test::expect_screen(screens[0], "update_display_libraries_question");
  test::expect_screen(screens[1], "update_library_list");
  test::expect_screen(screens[2], "update_library_name");
  test::expect_screen(screens[3], "update_add_library_question");
}

}  // namespace
}  // namespace fvx
