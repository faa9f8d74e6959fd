// What the suite of the screens shares: the host systems a day's work runs
// on, a private working directory for each test, the films of golden
// screens beside the tests, and the steps through the menus that several
// roads take. Each step waits for the screens it leads to and films them.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "e2e/program_terminal.h"
#include "testing/temp_dir.h"

namespace fvx::screens {

struct HostSystem {
  const char* tag;     // emu5250 --system, and the films' names
  const char* type;    // the system type as the program names it
  const char* signon;  // the sign-on description of that host
  int list_index;      // its place in the system type lists
  bool views;          // whether the View pull-down and the criteria are offered
  // The library view, the member it receives (picked from the host's list,
  // or typed where the host has none) and a line that member holds.
  const char* library_view;
  const char* member;
  bool member_list;
  const char* member_type_keys;  // in the member type list
  const char* member_type;       // the type those keys choose
  const char* member_text;
};

inline constexpr HostSystem HOSTS[] = {
    // HELLO is a source member ("System"), DAILY a procedure ("Procedure").
    {"36", "System 36", "signon.36", 0, false, "S36LIB", "DAILY", false, "Home Enter", "Procedure",
     "* DAILY PROCEDURE: PAYROLL REGISTER"},
    {"38", "System 38", "signon.38", 1, true, "SRCLIB", "HELLO", true, "End Enter", "System", "* Greeting program"},
    {"400", "AS/400", "signon.400", 2, true, "SRCLIB", "HELLO", true, "End Enter", "System", "* Greeting program"},
};

// How a test's name and failures show the host.
inline void PrintTo(const HostSystem& host, std::ostream* out) { *out << host.type; }
inline std::string host_test_name(const testing::TestParamInfo<HostSystem>& param) {
  return std::string("System") + param.param.tag;
}

// The session bar's items, counted from "Run Transfer".
inline constexpr int EDIT_ITEM = 1;
inline constexpr int CREATE_LOAD_ITEM = 2;
inline constexpr int VIEW_ITEM = 3;

inline constexpr const char* EDIT_PULL_DOWN = "Host Log On Parameters";
inline constexpr const char* HOST_DATA_PULL_DOWN = "Numeric Options";
inline constexpr const char* CREATE_LOAD_PULL_DOWN = "Delete Transfer Specification";
inline constexpr const char* VIEW_PULL_DOWN = "Delete View";
inline constexpr const char* FORM_STATUS = "ESC= Exit/Save";

// The demo customers as a comma-delimited download of the Read view CUSTRD
// writes them, from the host database's own records (a name with a comma
// in it is quoted).
inline constexpr const char* CUSTOMERS_QUERY =
    "SELECT json_extract(vals, '$[0]') || ',' || "
    "CASE WHEN instr(json_extract(vals, '$[1]'), ',') > 0 THEN '\"' || json_extract(vals, '$[1]') || '\"' "
    "ELSE json_extract(vals, '$[1]') END || ',' || json_extract(vals, '$[2]') || ',' || "
    "json_extract(vals, '$[3]') || ',' || printf('%.2f', json_extract(vals, '$[4]')) || ',' || "
    "printf('%.2f', json_extract(vals, '$[5]')) || ',' || json_extract(vals, '$[6]') || ',' || "
    "printf('%.3f', json_extract(vals, '$[7]')) FROM member_records WHERE member = 'CUSTMAST' ORDER BY record_no";

class ScreensAtTerminal : public testing::TestWithParam<HostSystem> {
 protected:
  void SetUp() override;

  // Where the road's film lives: golden/ROAD_TAG.txt beside the suite.
  std::string film(const std::string& road) const;
  // The rows of a query of the host database (a test failure when it fails).
  std::string query(const std::string& sql) const;
  // The shipped specifications made specifications of this test's host, as
  // a user of that host changes them with "Host Log On Parameters".
  void make_shipped_specs_this_hosts() const;
  // The directory as a user of this host has it after the first start,
  // with "logon.dat" saved before: the demo user and its application ID.
  void ready_with_logon_defaults() const;

  // Log On with the saved defaults, up to the session bar.
  bool log_on_with_defaults(test::ProgramTerminal& road) const;
  // Create/Load, "Create Transfer Specification", the name typed.
  bool create_spec(test::ProgramTerminal& road, const std::string& name) const;
  // Edit, Host Data, "Select View" and the view of that name from the list,
  // until `after` shows (the host's answer to the choice: keys sent before
  // it would reach the wait for the host, where ESC cancels); the Host Data
  // pull-down is open afterwards, unless it is a library view.
  bool select_view(test::ProgramTerminal& road, const std::string& view, const std::string& after) const;
  // Edit and its Host Data pull-down opened.
  bool open_host_data(test::ProgramTerminal& road) const;
  // Closes the Host Data and Edit pull-downs.
  bool to_bar(test::ProgramTerminal& road) const;
  // Edit, "PC Data": the file name typed, "Replace File" and the format
  // (its place in the list), saved.
  bool pc_data(test::ProgramTerminal& road, const std::string& file, int format = 0) const;
  // ESC on a form and "Save Changes & Exit".
  bool save_form(test::ProgramTerminal& road) const;

  HostSystem host() const { return GetParam(); }

  test::ScopedWorkingDirectory work_{"ferrovex-screens"};
  std::string dir_;
};

}  // namespace fvx::screens
