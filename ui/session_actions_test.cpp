// The table of actions headless: refusals before any screen, the save
// after an accepted screen, and the criteria read back after an abandoned
// criteria edit.
#include "ui/session_actions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "messages/messages.h"
#include "records/transfer_spec.h"
#include "specs/spec_file.h"
#include "specs/spec_window.h"
#include "testing/temp_dir.h"
#include "toolkit/toolkit.h"
#include "toolkit/toolkit_test_fixture.h"

namespace fvx {
namespace {

// Runs single entries of the action table, and the criteria reload on its own, against the global
// specification and criteria list that both work on. The fixture puts those globals into a known
// state before each test and registers a window that only counts redraws, so a save shows up as a
// higher count. Keys have to be queued before an action starts, because its screen reads them
// while it runs. Messages are checked through captured stderr.
class CountingWindow final : public SpecWindow {
 public:
  int shown = 0;
  void show_current_spec() override { ++shown; }
  void renew_spec_window() override {}
};

SelectionCriterion criterion(int field) {
  SelectionCriterion c{};
  c.field_number.set(static_cast<std::uint16_t>(field));
  return c;
}

class SessionActionsTest : public tk::test::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    set_spec("AS/400", "Read");
    current_criteria.clear();
    set_spec_window(&window_);
  }
  // The registered pointer is global while window_ dies with the fixture, so it is cleared here,
  // before the members are destroyed.
  void TearDown() override {
    set_spec_window(nullptr);
    ToolkitTest::TearDown();
  }
  static void set_spec(const char* system, const char* view_type) {
    // reset_spec leaves the system type as it was, so each caller has to name one or the previous
    // row's host would carry over.
    reset_spec(current_spec);
    set_fixed_text(current_spec.system_type, system);
    set_fixed_text(current_spec.view_type, view_type);
  }
  // The action's result and the boxes it showed.
  static std::pair<int, std::string> run(SessionAction action) {
    // Fetching the captured text also ends the capture; a second capture cannot start while one is
    // open.
    testing::internal::CaptureStderr();
    const int result = run_session_action(action);
    return {result, testing::internal::GetCapturedStderr()};
  }

  test::ScopedWorkingDirectory dir_;
  CountingWindow window_;
};

TEST_F(SessionActionsTest, RefusalsComeBeforeAnyScreen) {
  const std::string s36 = "Option Not Currently Supported on System 36\n";
  const std::string read_only = "Selection Criteria Allowed For READ View Only.\n";
  // The box text is compared whole, so a row that showed both refusals would fail. An empty view
  // type is refused just like "Enter".
  struct Case {
    SessionAction action;
    const char* system;
    const char* view_type;
    std::string box;
  } cases[] = {
      {SessionAction::UPDATE_HOST_FILE_LIST, "System 36", "Read", s36},
      {SessionAction::SELECTION_CRITERIA, "System 36", "Read", s36},
      {SessionAction::SELECTION_CRITERIA, "System 36", "Enter", s36},  // the host rule first
      {SessionAction::SELECTION_CRITERIA, "AS/400", "Enter", read_only},
      {SessionAction::SELECTION_CRITERIA, "System 38", "Library", read_only},
      {SessionAction::SELECTION_CRITERIA, "AS/400", "", read_only},
  };
  for (const auto& c : cases) {
    set_spec(c.system, c.view_type);
    tk::push_keys({tk::K_ESC});  // an accidental screen would end at once
    const auto [result, boxes] = run(c.action);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(boxes, c.box) << c.system << " " << c.view_type;
    // The counter is not reset between rows, so one save would fail its own row and the later
    // ones.
    EXPECT_EQ(window_.shown, 0) << "nothing saved";
  }
}

TEST_F(SessionActionsTest, AnAcceptedScreenIsFollowedByTheSave) {
  TransferSpec stored{};
  reset_spec(stored);
  set_fixed_text(stored.name, "STORED");
  set_fixed_text(stored.system_type, "AS/400");
  ASSERT_TRUE(write_spec_file("STORED.xfr", stored, {}).ok());
  tk::push_keys({tk::K_ENTER});
  EXPECT_EQ(run(SessionAction::LOAD_SPEC).first, 0);
  EXPECT_EQ(fixed_text(current_spec.name), "STORED");
  EXPECT_EQ(window_.shown, 1) << "save_spec redraws the window";

  tk::push_keys({tk::K_ESC});
  EXPECT_EQ(run(SessionAction::LOAD_SPEC).first, -1);
  // Still the 1 from the load above: the count is cumulative, so a save after ESC would make it 2.
  EXPECT_EQ(window_.shown, 1) << "no save after a cancelled screen";
}

TEST_F(SessionActionsTest, CriteriaAreReadBackFromTheFileOrKeptWithTheMessage) {
  // RD.xfr holds two criteria (fields 7 and 8) behind its header.
  TransferSpec stored{};
  reset_spec(stored);
  set_fixed_text(stored.name, "RD");
  set_fixed_text(stored.view_type, "Read");
  stored.criteria_count.set(2);
  ASSERT_TRUE(write_spec_file("RD.xfr", stored, std::vector{criterion(7), criterion(8)}).ok());
  std::filesystem::copy_file("RD.xfr", "SHORT.xfr");
  // Criterion 7 is whole and criterion 8 breaks off after 10 bytes, so a reload of two fails
  // halfway through the list.
  std::filesystem::resize_file("SHORT.xfr", SPEC_HEADER_SIZE + CRITERION_SIZE + 10);
  std::filesystem::copy_file("RD.xfr", "HEADONLY.xfr");
  // One byte short of a full header, so the reload fails before it reaches a criterion.
  std::filesystem::resize_file("HEADONLY.xfr", SPEC_HEADER_SIZE - 1);

  struct Case {
    const char* name;
    int count;
    std::string box;
    std::vector<int> fields;  // current_criteria afterwards
  } cases[] = {
      {"RD", 2, "", {7, 8}},
      {"RD", 1, "", {7}},
      {"RD", 0, "", {}},
      {"MISSING", 2, "Error 2 Opening File MISSING.xfr\n", {1, 2, 3}},
      {"SHORT", 2, "Error 0 Reading File SHORT.xfr\n", {1, 2, 3}},
      {"HEADONLY", 1, "Error 0 Reading File HEADONLY.xfr\n", {1, 2, 3}},
  };
  for (const auto& c : cases) {
    set_fixed_text(current_spec.name, c.name);
    // This count decides how many are read, not the 2 in the file's header: with 1, RD yields only
    // field 7.
    current_spec.criteria_count.set(static_cast<std::uint16_t>(c.count));
    // Fields 1 to 3 do not occur in the files, so the result tells a kept list from a partly
    // replaced one: SHORT must give 1, 2, 3 and not 7.
    current_criteria = {criterion(1), criterion(2), criterion(3)};  // as an editor left them
    testing::internal::CaptureStderr();
    reload_criteria();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.box) << c.name << " " << c.count;
    std::vector<int> fields;
    for (const auto& k : current_criteria) fields.push_back(k.field_number.get());
    EXPECT_EQ(fields, c.fields) << c.name << " " << c.count;
  }
}

}  // namespace
}  // namespace fvx
