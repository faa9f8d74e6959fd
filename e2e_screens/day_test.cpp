// A day's work at the terminal, on each host system type, in a working
// directory with saved log-on defaults: log on, create a host view of two
// fields (a System/36 refuses the View pull-down), make a specification of
// a Read view with selection criteria (refused on a System/36) and run it,
// change its numeric options, make one of an Enter view and one of a
// library member, run the three marked from the session bar, delete the
// view, and leave with sign-off. Every screen on the road is compared with
// the road's film; the PC files and the host database (read with sqlite3)
// are compared with what they must hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "e2e/text_files.h"
#include "e2e_screens/screens_fixture.h"
#include "records/transfer_spec.h"
#include "specs/spec_file.h"

namespace fvx::screens {
namespace {

using test::ProgramTerminal;
using test::read_text;
using test::without_cr;

constexpr int RUN_WITHIN = 60;  // seconds for a batch of transfers

constexpr const char* REFUSED_ON_SYSTEM_36 = "Option Not Currently Supported on System 36";
constexpr const char* CRITERIA_STATUS = "INS= Insert  DEL= Delete  ENTER= Edit";
constexpr const char* SELECT_FIELD_STATUS = "ENTER= Select Field";
constexpr const char* INSERT_FIELD_STATUS = "INS= Insert Field";

// The Host Data pull-down's items, counted from "Select View".
constexpr int CRITERIA_ITEM = 2;
constexpr int NUMERIC_OPTIONS_ITEM = 3;

// The records of the demo customers that NAME = ACME TOOLS OR BALANCE >
// 1000 selects, as a comma-delimited file of NAME and BALANCE has them.
constexpr const char* SELECTED_QUERY =
    "SELECT json_extract(vals, '$[1]') || ',' || printf('%.2f', json_extract(vals, '$[4]')) FROM records "
    "WHERE member_id = 1 AND (json_extract(vals, '$[1]') = 'ACME TOOLS' OR json_extract(vals, '$[4]') > 1000) "
    "ORDER BY record_no";

// The uploaded customers as the Enter view CUSTEN's comma-delimited file
// has them.
constexpr const char* UPLOADED_QUERY =
    "SELECT json_extract(vals, '$[0]') || ',' || "
    "CASE WHEN instr(json_extract(vals, '$[1]'), ',') > 0 THEN '\"' || json_extract(vals, '$[1]') || '\"' "
    "ELSE json_extract(vals, '$[1]') END || ',' || json_extract(vals, '$[2]') || ',' || "
    "json_extract(vals, '$[3]') || ',' || printf('%.2f', json_extract(vals, '$[4]')) || ',' || "
    "printf('%.2f', json_extract(vals, '$[5]')) FROM member_records WHERE member = 'CUSTNEW' ORDER BY record_no";

// The same records written with a decimal comma.
std::string with_decimal_comma(const std::string& records) {
  static const std::regex POINT(R"((\d)\.(\d))");
  return std::regex_replace(records, POINT, "$1,$2");
}

class Day : public ScreensAtTerminal {
 protected:
  void SetUp() override {
    ScreensAtTerminal::SetUp();
    if (IsSkipped()) return;
    ASSERT_NO_FATAL_FAILURE(ready_with_logon_defaults());
  }

  // The Read view's specification downloads NAMBAL, made here, where the
  // host has views; on a System/36 the demo's CUSTRD.
  std::string read_view() const { return host().views ? "NAMBAL" : "CUSTRD"; }
  std::string read_records() const { return query(host().views ? SELECTED_QUERY : CUSTOMERS_QUERY); }

  bool create_view(ProgramTerminal& road) const;
  bool add_criteria(ProgramTerminal& road) const;
  bool load_spec(ProgramTerminal& road, const std::string& name) const;
  bool set_numeric_options(ProgramTerminal& road) const;
  bool fill_library_view_form(ProgramTerminal& road) const;
  bool delete_view(ProgramTerminal& road) const;
  // "Run Transfer" on the session bar with these specifications marked.
  bool run_marked(ProgramTerminal& road, const std::vector<std::string>& names) const;
};

// Create View: the form typed, then its fields NAME and BALANCE picked on
// the view screen and the view saved to the host.
bool Day::create_view(ProgramTerminal& road) const {
  road.bar_item(VIEW_ITEM);
  if (!road.filmed("view_pull_down", VIEW_PULL_DOWN)) return false;
  road.list_item(0);
  if (!road.filmed("create_view_form", "View Name:")) return false;
  road.type("nambal");
  road.keys("Tab Tab");
  road.type("Names and balances");
  for (const char* name : {"saleslib", "custmast", "custmast"}) {
    road.keys("Tab");
    road.type(name);
  }
  if (!road.filmed("create_view_form_filled", "Member:       CUSTMAST")) return false;
  road.keys("Escape");
  if (!road.filmed("create_view_exit_query", "Assign View Fields")) return false;
  road.keys("Enter");
  if (!road.filmed("view_screen", "Edit View Options")) return false;
  road.keys("Down Down Enter");  // "Add View Field"
  if (!road.filmed("add_all_fields_question", "Add All File Fields to View ?")) return false;
  road.keys("n");
  if (!road.filmed("field_lists", SELECT_FIELD_STATUS)) return false;
  road.keys("Down Enter");  // NAME
  if (!road.filmed("field_picked", INSERT_FIELD_STATUS)) return false;
  road.keys("IC");
  if (!road.shown(SELECT_FIELD_STATUS)) return false;
  road.keys("Down Down Down Enter");  // BALANCE
  if (!road.shown(INSERT_FIELD_STATUS)) return false;
  road.keys("IC");
  if (!road.filmed("fields_added", "*BALANCE")) return false;
  road.keys("Escape");
  if (!road.filmed("view_screen_with_fields", test::MENU_STATUS)) return false;
  road.keys("Down Down Enter");  // "Save View To Host"
  if (!road.filmed("save_view_question", "Save View NAMBALR to Host")) return false;
  road.keys("y");
  if (!road.gone("Edit View Options")) return false;
  road.keys("Escape");
  return road.gone(VIEW_PULL_DOWN);
}

// Selection Criteria: NAME = ACME TOOLS, then OR BALANCE > 1000 at the end.
bool Day::add_criteria(ProgramTerminal& road) const {
  road.list_item(CRITERIA_ITEM);
  if (!road.filmed("criteria_list", CRITERIA_STATUS)) return false;
  road.keys("IC");
  if (!road.filmed("criteria_fields", "Select View Field")) return false;
  road.keys("Enter");
  if (!road.filmed("criteria_comparisons", "Select Comparison")) return false;
  road.keys("Enter");
  if (!road.filmed("criteria_text_value", "Compare To (Text):")) return false;
  road.type("ACME TOOLS");
  road.keys("Enter");
  if (!road.filmed("criteria_one", "NAME = ACME TOOLS")) return false;
  road.keys("IC");
  if (!road.filmed("criteria_relation", "Relationship to Previous Criteria")) return false;
  road.keys("Down Enter");
  if (!road.shown("Select View Field")) return false;
  road.keys("Down Enter");
  if (!road.shown("Select Comparison")) return false;
  road.keys("Down Down Down Enter");
  if (!road.filmed("criteria_numeric_value", "Compare To (Numeric):")) return false;
  road.type("1000");
  road.keys("Enter");
  if (!road.filmed("criteria_two", "OR  BALANCE > 1000")) return false;
  road.keys("Escape");
  if (!road.filmed("criteria_save_question", "Save Changes to Selection Criteria?")) return false;
  road.keys("Enter");
  return road.filmed("criteria_saved", " 2 Selection Criteria Entries");
}

// Create/Load, "Load Transfer Specification" and the name from the list.
bool Day::load_spec(ProgramTerminal& road, const std::string& name) const {
  road.bar_item(CREATE_LOAD_ITEM);
  if (!road.shown(CREATE_LOAD_PULL_DOWN)) return false;
  road.list_item(0);
  if (!road.filmed("load_spec_list", "┌ Load Transfer Specification ┐")) return false;
  const int row = road.row_in_list("┌ Load Transfer Specification ┐", "│ " + name + " ");
  if (row < 0) return false;
  road.list_item(row);
  if (!road.gone("┌ Load Transfer Specification ┐")) return false;
  road.keys("Escape");  // the pull-down, which covers the window's title
  return road.filmed("spec_loaded", "Current Transfer Specification: " + name);
}

// Numeric Options "," and ".": a decimal comma.
bool Day::set_numeric_options(ProgramTerminal& road) const {
  if (!open_host_data(road)) return false;
  road.list_item(NUMERIC_OPTIONS_ITEM);
  if (!road.filmed("numeric_options", "Example:  123,456.7800")) return false;
  road.type(",");
  road.keys("Tab");
  road.type(".");
  if (!road.filmed("numeric_options_changed", "Example:  123.456,7800")) return false;
  if (!save_form(road) || !road.gone("Example:")) return false;
  return to_bar(road);
}

// The library view form receiving the member: picked from the host's list
// where it has one, typed on a System/36.
bool Day::fill_library_view_form(ProgramTerminal& road) const {
  const std::string view = host().library_view;
  const std::string member = host().member;
  if (!road.filmed("send_or_receive", "Send Or Receive File Via Library View " + view)) return false;
  road.list_item(1);  // "Receive File From Host"
  if (!road.shown(FORM_STATUS)) return false;
  if (!road.filmed("library_view_form", "Receive File Via Library View " + view)) return false;
  if (host().member_list) {
    road.keys("Enter");
    if (!road.shown("Members") || !road.filmed("member_list", member)) return false;
    const int row = road.row_in_list("Members ─", "│ " + member + " ");
    if (row < 0) return false;
    road.list_item(row);
    if (!road.gone("─ Members ─")) return false;
  } else {
    road.type(member);
  }
  if (!road.shown("Member: " + member)) return false;
  road.keys("Tab Enter");
  if (!road.filmed("member_types", "Member Type ")) return false;
  road.keys(host().member_type_keys);
  if (!road.gone("Member Type ")) return false;
  if (!road.filmed("library_view_form_filled", std::string("Member Type:    ") + host().member_type)) return false;
  return save_form(road);
}

// Delete View: NAMBAL from the list of all views.
bool Day::delete_view(ProgramTerminal& road) const {
  road.bar_item(VIEW_ITEM);
  if (!road.shown(VIEW_PULL_DOWN)) return false;
  road.list_item(2);
  if (!road.filmed("delete_view_list", "NAMBAL (Read)")) return false;
  const int row = road.row_in_list("Select View ─", "│ NAMBAL ");
  if (row < 0) return false;
  road.list_item(row);
  if (!road.filmed("delete_view_question", "Delete View NAMBAL From Host?")) return false;
  road.keys("y");
  if (!road.gone("Delete View NAMBAL From Host?")) return false;
  road.keys("Escape");
  return road.gone(VIEW_PULL_DOWN);
}

bool Day::run_marked(ProgramTerminal& road, const std::vector<std::string>& names) const {
  road.bar_item(0);
  if (!road.shown(test::MARKING_STATUS) || !road.shown(names.back())) return false;
  std::vector<int> rows;
  for (const std::string& name : names) {
    rows.push_back(road.row_in_list("┌ Execute File Transfer(s) ┐", "│ " + name + " "));
    if (rows.back() < 0) return false;
  }
  road.keys("Home");
  for (int row = 0; row <= rows.back(); ++row) {
    if (std::find(rows.begin(), rows.end(), row) != rows.end()) road.keys("F5");
    road.keys("Down");
  }
  if (!road.filmed("run_list_marked", "*" + names.back())) return false;
  road.keys("Enter");
  // The list's status line stays while the batch runs.
  return road.gone(test::MARKING_STATUS, RUN_WITHIN) && road.filmed("after_the_run", test::MENU_STATUS);
}

TEST_P(Day, ViewsSpecificationsOfEachKindRunMarkedAndSignOff) {
  std::string code;
  {
    ProgramTerminal road(dir_, std::string("day") + host().tag, film("day"));
    ASSERT_TRUE(road.start(std::string("--system ") + host().tag));
    ASSERT_TRUE(road.filmed("main_bar", test::MAIN_BAR));
    ASSERT_TRUE(log_on_with_defaults(road));

    if (host().views) {
      ASSERT_TRUE(create_view(road));
      EXPECT_EQ(query("SELECT type, library, file, member, description FROM views WHERE name = 'NAMBAL'"),
                "R|SALESLIB|CUSTMAST|CUSTMAST|Names and balances\n");
      EXPECT_EQ(query("SELECT field FROM view_fields WHERE view_name = 'NAMBAL' ORDER BY position"),
                "NAME\nBALANCE\n");
    } else {
      road.bar_item(VIEW_ITEM);
      ASSERT_TRUE(road.filmed("view_pull_down_refused", REFUSED_ON_SYSTEM_36));
      road.keys("Escape");
      ASSERT_TRUE(road.gone(REFUSED_ON_SYSTEM_36));
    }

    // The download: the Read view, its criteria, the PC file READSPEC.CSV.
    ASSERT_TRUE(create_spec(road, "READSPEC"));
    ASSERT_TRUE(select_view(road, read_view(), "Transfer Type: Receive"));
    ASSERT_TRUE(to_bar(road));
    ASSERT_TRUE(road.filmed("read_view_selected", "View:           " + read_view()));
    ASSERT_TRUE(open_host_data(road));
    if (host().views) {
      ASSERT_TRUE(add_criteria(road));
    } else {
      road.list_item(CRITERIA_ITEM);
      ASSERT_TRUE(road.filmed("criteria_refused", REFUSED_ON_SYSTEM_36));
      road.keys("Escape");
      ASSERT_TRUE(road.gone(REFUSED_ON_SYSTEM_36));
    }
    ASSERT_TRUE(to_bar(road));
    ASSERT_TRUE(pc_data(road, "readspec.csv"));
    ASSERT_TRUE(road.filmed("read_spec_made", "PC File:        READSPEC.CSV"));

    // Run on the session bar: the list starts on the current specification.
    const std::string records = read_records();
    ASSERT_EQ(test::count_of(records, "\n"), host().views ? 3 : 8) << records;
    road.bar_item(0);
    ASSERT_TRUE(road.filmed("run_list_current", test::MARKING_STATUS));
    road.keys("Enter");
    ASSERT_TRUE(road.gone(test::MARKING_STATUS, RUN_WITHIN));
    ASSERT_TRUE(road.filmed("read_spec_ran", test::MENU_STATUS));
    EXPECT_EQ(without_cr(read_text("READSPEC.CSV")), records);
    const std::string first_log = read_text("ferrovex.log");
    EXPECT_NE(first_log.find("Transfer Specification READSPEC.xfr Successfully Completed\r\n" +
                             std::to_string(test::count_of(records, "\n")) + " Records"),
              std::string::npos)
        << first_log;

    // The upload: the shipped NEWCUST.CSV into the Enter view CUSTEN.
    ASSERT_TRUE(create_spec(road, "ENTERSPC"));
    ASSERT_TRUE(select_view(road, "CUSTEN", "Transfer Type: Send"));
    ASSERT_TRUE(road.filmed("enter_view_selected", "Transfer Type: Send"));
    ASSERT_TRUE(to_bar(road));
    ASSERT_TRUE(pc_data(road, "newcust.csv"));
    ASSERT_TRUE(road.filmed("enter_spec_made", "PC File:        NEWCUST.CSV"));

    // The member, received through the library view.
    ASSERT_TRUE(create_spec(road, "LIBSPEC"));
    ASSERT_TRUE(select_view(road, host().library_view,
                            std::string("Send Or Receive File Via Library View ") + host().library_view));
    ASSERT_TRUE(fill_library_view_form(road));
    ASSERT_TRUE(to_bar(road));
    ASSERT_TRUE(road.filmed("library_view_selected", "View Type:      Library"));
    EXPECT_NE(road.screen().find(std::string("Member:         ") + host().member), std::string::npos) << road.screen();
    ASSERT_TRUE(pc_data(road, "member.txt"));
    ASSERT_TRUE(road.filmed("library_spec_made", "PC File:        MEMBER.TXT"));

    // READSPEC loaded again, its numbers written with a decimal comma from
    // now on. (The other two were named from it before, so that they keep
    // the decimal point.)
    ASSERT_TRUE(load_spec(road, "READSPEC"));
    ASSERT_TRUE(set_numeric_options(road));

    // The three marked and run; the shipped ones between them are not.
    std::filesystem::remove("READSPEC.CSV");
    ASSERT_TRUE(run_marked(road, {"ENTERSPC", "LIBSPEC", "READSPEC"}));
    EXPECT_EQ(read_text("ferrovex.trn"), "ENTERSPC\r\nLIBSPEC\r\nREADSPEC\r\n");
    const std::string log = read_text("ferrovex.log");
    const struct {
      const char* name;
      int records;
    } RAN[] = {
        {"ENTERSPC", test::count_of(read_text("NEWCUST.CSV"), "\n")},
        {"LIBSPEC", std::stoi("0" + query(std::string("SELECT count(*) FROM member_lines WHERE member = '") +
                                          host().member + "'"))},
        {"READSPEC", test::count_of(records, "\n")},
    };
    for (const auto& ran : RAN) {
      EXPECT_NE(log.find(std::string("Transfer Specification ") + ran.name + ".xfr Successfully Completed\r\n" +
                         std::to_string(ran.records) + " Records"),
                std::string::npos)
          << ran.name << "\n"
          << log;
    }
    EXPECT_EQ(log.find("Logging Onto Host"), std::string::npos) << "the sign-on in force was used: " << log;
    EXPECT_EQ(without_cr(read_text("READSPEC.CSV")), with_decimal_comma(records));
    EXPECT_EQ(query(UPLOADED_QUERY), without_cr(read_text("NEWCUST.CSV")));
    const std::string member = read_text("MEMBER.TXT");
    EXPECT_NE(member.find(host().member_text), std::string::npos) << member;

    if (host().views) {
      ASSERT_TRUE(delete_view(road));
      EXPECT_EQ(query("SELECT count(*) FROM views WHERE name = 'NAMBAL'"), "0\n");
      EXPECT_EQ(query("SELECT count(*) FROM view_fields WHERE view_name = 'NAMBAL'"), "0\n");
    }

    ASSERT_TRUE(road.leave(true));
    ASSERT_TRUE(road.filmed("main_bar_after_sign_off", test::MAIN_BAR));
    code = road.exit_program();
    road.expect_film_done();
  }
  EXPECT_EQ(code, "0\n");

  // What the batch runner read is what the screens saved: the criteria
  // behind the Read view's header only.
  const struct {
    const char* name;
    std::size_t size;
  } SAVED[] = {
      {"READSPEC", SPEC_HEADER_SIZE + (host().views ? 2 * CRITERION_SIZE : 0)},
      {"ENTERSPC", SPEC_HEADER_SIZE},
      {"LIBSPEC", SPEC_HEADER_SIZE},
  };
  for (const auto& saved : SAVED) {
    const std::string file = std::string(saved.name) + ".xfr";
    TransferSpec spec{};
    std::vector<SelectionCriterion> criteria;
    EXPECT_TRUE(read_spec_file(file, spec, criteria).ok()) << file;
    EXPECT_EQ(std::filesystem::file_size(file), saved.size) << file;
  }
}

INSTANTIATE_TEST_SUITE_P(HostSystems, Day, testing::ValuesIn(HOSTS), host_test_name);

}  // namespace
}  // namespace fvx::screens
