// Host views, selection criteria and numeric options at the terminal: tmux
// runs `emu5250 run -- ferrovex` in a working directory made ready as a
// user's; the test logs on with the stored defaults, creates a Read view of
// two fields of CUSTMAST, makes a new specification of it with two criteria
// joined by OR, runs it, changes the numeric options and runs it again,
// deletes the view, and compares the PC file and the host database (read
// with sqlite3) at each step. Every step waits for its screen with a
// deadline.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/e2e_programs.h"
#include "e2e/host_records.h"
#include "e2e/terminal.h"
#include "e2e/text_files.h"
#include "records/transfer_spec.h"
#include "testing/temp_dir.h"
#include "ui/logon_defaults.h"

namespace fvx {
namespace {

using test::Terminal;

constexpr int SHOWN_WITHIN = 20;  // seconds for each screen the test waits for

const std::string MAIN_BAR = " Log On   Run Transfer   Exit Ferrovex";
const std::string SESSION_BAR = " Run Transfer  Edit Transfer Spec  Create/Load Transfer Spec  Create/Edit View";
const std::string MENU_STATUS = "F1= Help   ESC= Cancel Menu";
const std::string MARKING_STATUS = "F5= Mark/Unmark Item";
const std::string CRITERIA_STATUS = "INS= Insert  DEL= Delete  ENTER= Edit";
const std::string SELECT_FIELD_STATUS = "ENTER= Select Field";
const std::string INSERT_FIELD_STATUS = "INS= Insert Field";

// The records of the demo customers that NAME = ACME TOOLS OR BALANCE >
// 1000 selects, as a comma-delimited file of NAME and BALANCE has them.
const std::string SELECTED_QUERY =
    "SELECT json_extract(vals, '$[1]') || ',' || printf('%.2f', json_extract(vals, '$[4]')) FROM records "
    "WHERE member_id = 1 AND (json_extract(vals, '$[1]') = 'ACME TOOLS' OR json_extract(vals, '$[4]') > 1000) "
    "ORDER BY record_no";

class ViewScreensTerminal : public testing::Test {
 protected:
  void SetUp() override {
    if (!test::tmux_installed()) GTEST_SKIP() << "tmux is not installed";
    dir_ = work_.path().string();
    ASSERT_EQ(test::prepare_working_directory(dir_), "");
    TransferSpec defaults{};
    reset_spec(defaults);
    set_fixed_text(defaults.system_type, "AS/400");
    set_fixed_text(defaults.user_id, "FVXUSER");
    set_fixed_text(defaults.password, "FVXPASS");
    set_fixed_text(defaults.app_user_id, "FVX1");
    set_fixed_text(defaults.app_password, "PW01");
    ASSERT_TRUE(write_logon_defaults(defaults).ok());
  }

  // Waits for `text`; false (the screen in screen_) when it does not come.
  bool shown(Terminal& term, const std::string& text) { return term.wait_shown(text, SHOWN_WITHIN, &screen_); }
  bool gone(Terminal& term, const std::string& text) { return term.wait_gone(text, SHOWN_WITHIN, &screen_); }

  std::string query(const std::string& sql) {
    const auto rows = test::host_query("host.db", sql);
    EXPECT_TRUE(rows.has_value()) << sql;
    return rows.value_or("");
  }

  // "Run Transfer" on the session bar with the highlighted (current)
  // specification; the PC file afterwards.
  std::string run_current(Terminal& term) {
    std::filesystem::remove("NEWSPEC.CSV");
    term.send("Home Enter");
    if (!shown(term, MARKING_STATUS)) return "no run list";
    term.send("Enter");
    if (!shown(term, MENU_STATUS)) return "no return to the bar";
    const std::string log = test::read_text("ferrovex.log");
    EXPECT_NE(log.find("Transfer Specification NEWSPEC.xfr Successfully Completed\r\n3 Records"), std::string::npos)
        << log;
    return test::without_cr(test::read_text("NEWSPEC.CSV"));
  }

  test::ScopedWorkingDirectory work_{"ferrovex-views"};
  std::string dir_;
  std::string screen_;  // the screen last waited for
};

TEST_F(ViewScreensTerminal, CreateAViewGiveItCriteriaAndNumericOptionsRunItAndDeleteIt) {
  Terminal term(dir_, "views");
  ASSERT_TRUE(term.start(test::emulator_run_command(dir_, "", {.trace = false})));
  ASSERT_TRUE(shown(term, MAIN_BAR)) << screen_;
  term.send("Enter");
  ASSERT_TRUE(shown(term, "User ID:   FVXUSER")) << screen_;
  term.send("Escape");
  ASSERT_TRUE(shown(term, "Log On or Continue")) << screen_;
  term.send("Enter");
  ASSERT_TRUE(shown(term, SESSION_BAR)) << screen_;
  ASSERT_TRUE(shown(term, "Current Transfer Specification:")) << screen_;

  // Create View: the form typed, then its fields on the view screen.
  term.send("End Enter");
  ASSERT_TRUE(shown(term, "Delete View")) << screen_;
  term.send("Enter");
  ASSERT_TRUE(shown(term, "View Name:")) << screen_;
  EXPECT_NE(screen_.find("F1= Help    ESC= Exit/Save    ENTER= Edit Field   TAB= Next Field"), std::string::npos)
      << screen_;
  term.type("nambal");
  term.send("Tab Tab");
  term.type("Names and balances");
  for (const char* name : {"saleslib", "custmast", "custmast"}) {
    term.send("Tab");
    term.type(name);
  }
  ASSERT_TRUE(shown(term, "Member:       CUSTMAST")) << screen_;
  term.send("Escape");
  ASSERT_TRUE(shown(term, "Assign View Fields")) << screen_;
  term.send("Enter");
  ASSERT_TRUE(shown(term, "Edit View Options")) << screen_;
  EXPECT_NE(screen_.find("View Name: NAMBAL        View Type: Read          Library: SALESLIB"), std::string::npos)
      << screen_;
  term.send("Down Down Enter");  // "Add View Field"
  ASSERT_TRUE(shown(term, "Add All File Fields to View ?")) << screen_;
  term.send("n");
  ASSERT_TRUE(shown(term, SELECT_FIELD_STATUS)) << screen_;
  term.send("Down Enter");  // NAME
  ASSERT_TRUE(shown(term, INSERT_FIELD_STATUS)) << screen_;
  term.send("IC");
  ASSERT_TRUE(shown(term, SELECT_FIELD_STATUS)) << screen_;
  term.send("Down Down Down Enter");  // BALANCE
  ASSERT_TRUE(shown(term, INSERT_FIELD_STATUS)) << screen_;
  term.send("IC");
  ASSERT_TRUE(shown(term, "*BALANCE")) << screen_;
  EXPECT_NE(screen_.find("*NAME"), std::string::npos) << screen_;
  term.send("Escape");
  ASSERT_TRUE(shown(term, MENU_STATUS)) << screen_;
  term.send("Down Down Enter");  // "Save View To Host"
  ASSERT_TRUE(shown(term, "Save View NAMBALR to Host")) << screen_;
  term.send("y");
  ASSERT_TRUE(gone(term, "Edit View Options")) << screen_;
  EXPECT_EQ(query("SELECT type, library, file, member, description FROM views WHERE name = 'NAMBAL'"),
            "R|SALESLIB|CUSTMAST|CUSTMAST|Names and balances\n");
  EXPECT_EQ(query("SELECT field FROM view_fields WHERE view_name = 'NAMBAL' ORDER BY position"), "NAME\nBALANCE\n");
  term.send("Escape");

  // A new specification NEWSPEC of the view, downloading into NEWSPEC.CSV.
  term.send("Left Enter");
  ASSERT_TRUE(shown(term, "Delete Transfer Specification")) << screen_;
  term.send("Down Enter");
  ASSERT_TRUE(shown(term, "Name (up to 8 characters):")) << screen_;
  term.type("NEWSPEC");
  term.send("Enter");
  ASSERT_TRUE(gone(term, "Name (up to 8 characters):")) << screen_;
  term.send("Escape");  // the pull-down, which covers the window's title
  ASSERT_TRUE(shown(term, "Current Transfer Specification: NEWSPEC")) << screen_;
  term.send("Home Right Enter");
  ASSERT_TRUE(shown(term, "Host Log On Parameters")) << screen_;
  term.send("Enter");  // "Host Data"
  ASSERT_TRUE(shown(term, "Numeric Options")) << screen_;
  term.send("Enter");  // "Select View"
  ASSERT_TRUE(shown(term, "NAMBAL (Read)")) << screen_;
  term.type("N");
  term.send("Enter");
  ASSERT_TRUE(shown(term, "Library:        SALESLIB")) << screen_;  // the view's, under the pull-down

  // Selection Criteria: NAME = ACME TOOLS, then OR BALANCE > 1000 at the end.
  term.send("Down Down Enter");
  ASSERT_TRUE(shown(term, CRITERIA_STATUS)) << screen_;
  term.send("IC");
  ASSERT_TRUE(shown(term, "Select View Field")) << screen_;
  term.send("Enter");
  ASSERT_TRUE(shown(term, "Select Comparison")) << screen_;
  term.send("Enter");
  ASSERT_TRUE(shown(term, "Compare To (Text):")) << screen_;
  term.type("ACME TOOLS");
  term.send("Enter");
  ASSERT_TRUE(shown(term, "NAME = ACME TOOLS")) << screen_;
  term.send("IC");
  ASSERT_TRUE(shown(term, "Relationship to Previous Criteria")) << screen_;
  term.send("Down Enter");
  ASSERT_TRUE(shown(term, "Select View Field")) << screen_;
  term.send("Down Enter");
  ASSERT_TRUE(shown(term, "Select Comparison")) << screen_;
  term.send("Down Down Down Enter");
  ASSERT_TRUE(shown(term, "Compare To (Numeric):")) << screen_;
  term.type("1000");
  term.send("Enter");
  ASSERT_TRUE(shown(term, "OR  BALANCE > 1000")) << screen_;
  term.send("Escape");
  ASSERT_TRUE(shown(term, "Save Changes to Selection Criteria?")) << screen_;
  term.send("Enter");
  ASSERT_TRUE(shown(term, " 2 Selection Criteria Entries")) << screen_;

  // PC Data: the file name and the comma-delimited format.
  term.send("Escape Down Enter");
  ASSERT_TRUE(shown(term, "PC Filename:")) << screen_;
  term.type("newspec.csv");
  term.send("Tab Tab Enter");
  ASSERT_TRUE(shown(term, "File Formats")) << screen_;
  term.send("Home Enter");
  ASSERT_TRUE(gone(term, "File Formats")) << screen_;
  term.send("Escape");
  ASSERT_TRUE(shown(term, "Save Changes & Exit")) << screen_;
  term.send("Enter");
  ASSERT_TRUE(shown(term, "PC File:        NEWSPEC.CSV")) << screen_;
  term.send("Escape");
  ASSERT_TRUE(gone(term, "Host Log On Parameters")) << screen_;
  EXPECT_NE(screen_.find("View:           NAMBAL"), std::string::npos) << screen_;

  const std::string selected = query(SELECTED_QUERY);
  ASSERT_EQ(test::count_of(selected, "\n"), 3) << selected;
  EXPECT_EQ(run_current(term), selected) << screen_;

  // Numeric Options "," and ".": the same records with a decimal comma.
  term.send("Right Enter");
  ASSERT_TRUE(shown(term, "Host Log On Parameters")) << screen_;
  term.send("Enter");
  ASSERT_TRUE(shown(term, "Numeric Options")) << screen_;
  term.send("Down Down Down Enter");
  ASSERT_TRUE(shown(term, "Example:  123,456.7800")) << screen_;
  term.type(",");
  term.send("Tab");
  term.type(".");
  ASSERT_TRUE(shown(term, "Example:  123.456,7800")) << screen_;
  term.send("Escape");
  ASSERT_TRUE(shown(term, "Save Changes & Exit")) << screen_;
  term.send("Enter");
  ASSERT_TRUE(gone(term, "Example:")) << screen_;
  term.send("Escape Escape");
  ASSERT_TRUE(gone(term, "Host Log On Parameters")) << screen_;
  std::string with_comma;
  for (std::size_t at = 0, end; (end = selected.find('\n', at)) != std::string::npos; at = end + 1) {
    std::string line = selected.substr(at, end - at);
    line[line.rfind('.')] = ',';
    with_comma += line + "\n";
  }
  EXPECT_EQ(run_current(term), with_comma) << screen_;

  // Delete View: the view and its fields leave the host.
  term.send("End Enter");
  ASSERT_TRUE(shown(term, "Delete View")) << screen_;
  term.send("Down Down Enter");
  ASSERT_TRUE(shown(term, "NAMBAL (Read)")) << screen_;
  term.send("Enter");
  ASSERT_TRUE(shown(term, "Delete View NAMBAL From Host?")) << screen_;
  term.send("y");
  ASSERT_TRUE(gone(term, "Delete View NAMBAL From Host?")) << screen_;
  EXPECT_EQ(query("SELECT count(*) FROM views WHERE name = 'NAMBAL'"), "0\n");
  EXPECT_EQ(query("SELECT count(*) FROM view_fields WHERE view_name = 'NAMBAL'"), "0\n");

  // Leave: the host application ended, signed off, the program ended.
  term.send("Escape Escape");
  ASSERT_TRUE(shown(term, "Terminate Host Ferrovex Application")) << screen_;
  term.send("Enter");
  ASSERT_TRUE(shown(term, "Log Off Host (Return to Sign On Screen)")) << screen_;
  term.send("Enter");
  ASSERT_TRUE(shown(term, MAIN_BAR)) << screen_;
  term.send("Escape");
  ASSERT_TRUE(shown(term, "Do you really want to leave Ferrovex?")) << screen_;
  term.send("y");
  EXPECT_EQ(term.exit_code(30), "0\n");
}

}  // namespace
}  // namespace fvx
