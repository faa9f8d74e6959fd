// The view editor, the criteria editor and the numeric options form over
// the real host link: `emu5250 serve` with the demo host beside the test,
// signed on as the interactive log-on leaves it, keys into the headless
// screens, and what the host database and the PC files then hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/host_records.h"
#include "e2e/served_host_test.h"
#include "e2e/spec_writer.h"
#include "e2e/text_files.h"
#include "host/host_app.h"
#include "records/transfer_spec.h"
#include "specs/batch_runner.h"
#include "specs/logon_state.h"
#include "specs/spec_file.h"
#include "toolkit/toolkit.h"
#include "ui/session_actions.h"
#include "ui/view_editor.h"
#include "ui/view_screens_test_fixture.h"

namespace fvx {
namespace {

using test::keys;
using tk::K_DOWN;
using tk::K_END;
using tk::K_ENTER;
using tk::K_ESC;
using tk::K_INS;
using tk::K_TAB;
constexpr auto option = test::view_option;

const std::vector<int> GO_ON = keys(K_ESC, K_ENTER);
const std::vector<int> SAVE_VIEW = keys(option(5), 'y');

// The 51 characters the form takes; the host keeps 40 of them.
const std::string LONG_DESCRIPTION = "Customer names and balances for the view screen test";

class ViewScreensOnTheDemoHost : public test::ServedHostTest {
 protected:
  void SetUp() override {
    ServedHostTest::SetUp();
    if (HasFatalFailure()) return;
    set_fixed_text(current_spec.system_type, "AS/400");
    current_criteria.clear();
    sign_on_as_the_menus_do();
  }
  void TearDown() override {
    host_end_app();
    ServedHostTest::TearDown();
    current_criteria.clear();
  }

  static void push(const std::vector<int>& keys) {
    for (int key : keys) tk::push_keys({key});
  }
  int screen(const std::vector<int>& keys, const std::function<int()>& run) {
    push(keys);
    testing::internal::CaptureStderr();
    const int result = run();
    stderr_ = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(tk::keys_exhausted()) << "keys left over; boxes: " << stderr_;
    return result;
  }
  std::string query(const std::string& sql) {
    const auto rows = test::host_query("host.db", sql);
    EXPECT_TRUE(rows.has_value()) << sql;
    return rows.value_or("");
  }
  // The batch run of NAMBAL over the sign-on in force, and its PC file.
  std::string transfer() {
    EXPECT_TRUE(test::write_text("jobs.lst", "NAMBAL\r\n"));
    testing::internal::CaptureStderr();
    run_batch("jobs.lst");
    stderr_ = testing::internal::GetCapturedStderr();
    log_ = test::without_cr(test::read_text("ferrovex.log"));
    return test::without_cr(test::read_text("NAMBAL.CSV"));
  }
  void load(const std::string& name) {
    std::vector<SelectionCriterion> criteria;
    ASSERT_TRUE(read_spec_file(name + ".xfr", current_spec, criteria).ok());
    current_criteria = criteria;
  }

  std::string stderr_;
  std::string log_;
};

TEST_F(ViewScreensOnTheDemoHost, AViewIsCreatedGivenCriteriaAndNumericOptionsUsedEditedAndDeleted) {
  // Create: a Read view of NAME and BALANCE of CUSTMAST.
  auto& kept = kept_create_view_values();
  kept.fill('\0');
  const struct {
    std::size_t at;
    std::string text;
  } values[] = {{7, "Read"}, {67, "SALESLIB"}, {78, "CUSTMAST"}, {89, "CUSTMAST"}};
  for (const auto& v : values) std::copy(v.text.begin(), v.text.end(), kept.begin() + static_cast<std::ptrdiff_t>(v.at));
  ASSERT_EQ(screen(keys("NAMBAL", K_TAB, K_TAB, LONG_DESCRIPTION.c_str(), GO_ON, option(3), 'n', K_DOWN, K_ENTER, K_INS,
                        K_DOWN, K_DOWN, K_DOWN, K_ENTER, K_INS, K_ESC, SAVE_VIEW),
                   create_view),
            0)
      << stderr_;
  EXPECT_EQ(query("SELECT type, library, file, member, description FROM views WHERE name = 'NAMBAL'"),
            "R|SALESLIB|CUSTMAST|CUSTMAST|" + LONG_DESCRIPTION.substr(0, 40) + "\n");
  EXPECT_EQ(query("SELECT field FROM view_fields WHERE view_name = 'NAMBAL' ORDER BY position"), "NAME\nBALANCE\n");

  // Criteria: NAME = ACME TOOLS OR BALANCE > 1000, saved with the
  // specification, and the host selects by them.
  ASSERT_TRUE(test::save_spec("NAMBAL", test::download("NAMBAL", "0- Variable Length Fields", "NAMBAL.CSV")));
  load("NAMBAL");
  push(keys(K_INS, K_ENTER, K_ENTER, "ACME TOOLS", K_ENTER, K_END, K_INS, K_DOWN, K_ENTER, K_DOWN, K_ENTER, K_DOWN,
            K_DOWN, K_DOWN, K_ENTER, "1000", K_ENTER, K_ESC, K_ENTER));
  ASSERT_EQ(run_session_action(SessionAction::SELECTION_CRITERIA), 0);
  const std::string selected = query(
      "SELECT json_extract(vals, '$[1]') || ',' || printf('%.2f', json_extract(vals, '$[4]')) FROM records "
      "WHERE member_id = 1 AND (json_extract(vals, '$[1]') = 'ACME TOOLS' OR json_extract(vals, '$[4]') > 1000) "
      "ORDER BY record_no");
  ASSERT_EQ(std::count(selected.begin(), selected.end(), '\n'), 3) << selected;
  EXPECT_EQ(transfer(), selected) << log_;

  // Numeric options "," and ".": the same records with a decimal comma.
  load("NAMBAL");
  push(keys(",", K_TAB, ".", K_ESC, K_ENTER));
  ASSERT_EQ(run_session_action(SessionAction::NUMERIC_OPTIONS), 0);
  std::string with_comma;
  for (std::size_t at = 0, end; (end = selected.find('\n', at)) != std::string::npos; at = end + 1) {
    std::string line = selected.substr(at, end - at);
    line[line.rfind('.')] = ',';
    with_comma += line + "\n";
  }
  EXPECT_EQ(transfer(), with_comma) << log_;

  // A compare value that is no number is kept; the open refuses it.
  load("NAMBAL");
  push(keys(K_DOWN, K_ENTER, K_ENTER, K_ENTER, K_ENTER, "12X", K_ENTER, K_ESC, K_ENTER));
  ASSERT_EQ(run_session_action(SessionAction::SELECTION_CRITERIA), 0);
  EXPECT_EQ(fixed_text(current_criteria.at(1).compare_value), "12X");
  transfer();
  EXPECT_NE(log_.find("Error 3005"), std::string::npos) << log_;

  // Edit: the description changes, the fields stay as they were.
  load("NAMBAL");
  ASSERT_EQ(screen(keys(K_ENTER, option(2), "Names and balances", K_ENTER, SAVE_VIEW), edit_view), 0) << stderr_;
  EXPECT_EQ(query("SELECT description FROM views WHERE name = 'NAMBAL'"), "Names and balances\n");
  EXPECT_EQ(query("SELECT field FROM view_fields WHERE view_name = 'NAMBAL' ORDER BY position"), "NAME\nBALANCE\n");

  // Delete: the view and its fields go.
  ASSERT_EQ(screen(keys(K_ENTER, 'y'), delete_view), 0) << stderr_;
  EXPECT_EQ(query("SELECT count(*) FROM views WHERE name = 'NAMBAL'"), "0\n");
  EXPECT_EQ(query("SELECT count(*) FROM view_fields WHERE view_name = 'NAMBAL'"), "0\n");
}

TEST_F(ViewScreensOnTheDemoHost, ALibraryViewIsStoredAtOnce) {
  auto& kept = kept_create_view_values();
  kept.fill('\0');
  const struct {
    std::size_t at;
    std::string text;
  } values[] = {{7, "Library"}, {15, "Not kept by the host"}, {67, "DEVLIB"}, {78, "QPROGRAM"}};
  for (const auto& v : values) std::copy(v.text.begin(), v.text.end(), kept.begin() + static_cast<std::ptrdiff_t>(v.at));
  ASSERT_EQ(screen(keys("PGMNEW", GO_ON), create_view), 0) << stderr_;
  EXPECT_EQ(query("SELECT type, library, file, member, description FROM views WHERE name = 'PGMNEW'"),
            "L|DEVLIB|QPROGRAM||\n");
}

}  // namespace
}  // namespace fvx
