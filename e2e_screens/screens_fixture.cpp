// The suite's working directories, films and shared steps.
#include "e2e_screens/screens_fixture.h"

#include <cctype>
#include <filesystem>
#include <vector>

#include "e2e/host_records.h"
#include "records/transfer_spec.h"
#include "specs/spec_file.h"
#include "testing/golden_screen.h"
#include "ui/logon_defaults.h"

namespace fvx::screens {

using test::ProgramTerminal;

// GTEST_SKIP returns from this function only. A derived SetUp that goes on after calling it must
// test IsSkipped() first, because dir_ is not set then.
void ScreensAtTerminal::SetUp() {
  if (!test::tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  dir_ = work_.path().string();
}

// The host's tag is part of the name, so one road has a separate film for each host system.
// __FILE__ is the path of this source, not of the calling test.
std::string ScreensAtTerminal::film(const std::string& road) const {
  return test::golden_path(road + "_" + host().tag, __FILE__);
}

// A failed query is recorded as a test failure but does not stop the test: the caller goes on with
// an empty string.
std::string ScreensAtTerminal::query(const std::string& sql) const {
  const auto rows = test::host_query(dir_ + "/host.db", sql);
  EXPECT_TRUE(rows.has_value()) << sql;
  return rows.value_or("");
}

// Only the system type changes; the rest of the spec and its criteria are written back as read.
// Files are opened by bare name, so dir_ must already be the current directory. An ASSERT here
// only leaves this function, hence the callers' ASSERT_NO_FATAL_FAILURE.
void ScreensAtTerminal::make_shipped_specs_this_hosts() const {
  for (const auto& f : std::filesystem::directory_iterator(dir_)) {
    if (f.path().extension() != ".xfr") continue;
    TransferSpec spec{};
    std::vector<SelectionCriterion> criteria;
    const std::string file = f.path().filename().string();
    ASSERT_TRUE(read_spec_file(file, spec, criteria).ok()) << file;
    set_fixed_text(spec.system_type, host().type);
    ASSERT_TRUE(write_spec_file(file, spec, criteria).ok()) << file;
  }
}

void ScreensAtTerminal::ready_with_logon_defaults() const {
  ASSERT_EQ(test::prepare_working_directory(dir_), "");
  // Without overwrite_existing, copy_file would throw if the prepared directory already held a
  // signon.dat.
  std::filesystem::copy_file(host().signon, "signon.dat", std::filesystem::copy_options::overwrite_existing);
  TransferSpec defaults{};
  reset_spec(defaults);
  set_fixed_text(defaults.system_type, host().type);
  set_fixed_text(defaults.user_id, "FVXUSER");
  set_fixed_text(defaults.password, "FVXPASS");
  set_fixed_text(defaults.app_user_id, "FVX1");
  set_fixed_text(defaults.app_password, "PW01");
  ASSERT_TRUE(fvx::write_logon_defaults(defaults).ok());
}

// Starts on the main bar with its first item current, as Enter must open the log-on form. Like the
// other steps, it returns false at the first screen that fails to appear, so callers wrap it in
// ASSERT_TRUE.
bool ScreensAtTerminal::log_on_with_defaults(ProgramTerminal& road) const {
  road.keys("Enter");
  if (!road.filmed("log_on_form_with_defaults", "User ID:   FVXUSER")) return false;
  road.keys("Escape");
  if (!road.filmed("log_on_exit_list", "Log On or Continue")) return false;
  road.list_item(static_cast<int>(test::LogOnChoice::LogOn));
  return road.shown(test::SESSION_BAR) && road.filmed("session_bar", "Current Transfer Specification:");
}

bool ScreensAtTerminal::create_spec(ProgramTerminal& road, const std::string& name) const {
  road.bar_item(CREATE_LOAD_ITEM);
  if (!road.filmed("create_load_pull_down", CREATE_LOAD_PULL_DOWN)) return false;
  road.list_item(1);
  if (!road.shown("Name (up to 8 characters):")) return false;
  // The box starts with the current name: emptied first.
  road.keys("End");
  // Eight backspaces from the end clear the longest name the box takes; for a shorter one the
  // surplus finds nothing to delete.
  for (int i = 0; i < 8; ++i) road.keys("BSpace");
  road.type(name);
  if (!road.filmed("create_spec_name", "Name (up to 8 characters): " + name)) return false;
  road.keys("Enter");
  if (!road.gone("Name (up to 8 characters):")) return false;
  // The name box is gone, but the pull-down under it is still open and needs its own Escape.
  road.keys("Escape");
  return road.filmed("spec_created", "Current Transfer Specification: " + name);
}

// `after` is a text the caller expects on the screen once the view is chosen.
bool ScreensAtTerminal::select_view(ProgramTerminal& road, const std::string& view, const std::string& after) const {
  road.bar_item(EDIT_ITEM);
  if (!road.filmed("edit_pull_down", EDIT_PULL_DOWN)) return false;
  road.list_item(0);
  if (!road.filmed("host_data_pull_down", HOST_DATA_PULL_DOWN)) return false;
  road.list_item(0);
  if (!road.filmed("view_list", "(Library)")) return false;
  // The view list is in the host's order: the view's row in it.
  const int row = road.row_in_list("Select View ─", "│ " + view + " ");
  if (row < 0) return false;
  road.list_item(row);
  return road.shown(after);
}

// Waits for the pull-downs without filming them, so a road can come this way again with no extra
// film screens. Both stay open until to_bar closes them.
bool ScreensAtTerminal::open_host_data(ProgramTerminal& road) const {
  road.bar_item(EDIT_ITEM);
  if (!road.shown(EDIT_PULL_DOWN)) return false;
  road.list_item(0);
  return road.shown(HOST_DATA_PULL_DOWN);
}

// Closes the inner pull-down first and waits until it is gone before the second Escape.
bool ScreensAtTerminal::to_bar(ProgramTerminal& road) const {
  road.keys("Escape");
  if (!road.gone(HOST_DATA_PULL_DOWN)) return false;
  road.keys("Escape");
  return road.gone(EDIT_PULL_DOWN);
}

// `format` is the row in the File Formats list, counted from 0. The form is saved and the Edit
// pull-down closed at the end, so the road is back on the bar.
bool ScreensAtTerminal::pc_data(ProgramTerminal& road, const std::string& file, int format) const {
  road.bar_item(EDIT_ITEM);
  if (!road.shown(EDIT_PULL_DOWN)) return false;
  road.list_item(1);
  if (!road.filmed("pc_data_form", "PC Filename:")) return false;
  road.type(file);
  road.keys("Tab Enter");
  if (!road.filmed("pc_file_operations", "Append to File")) return false;
  road.list_item(0);
  if (!road.gone("Append to File")) return false;
  road.keys("Tab Enter");
  if (!road.filmed("file_formats", "File Formats")) return false;
  road.list_item(format);
  if (!road.gone("File Formats")) return false;
  std::string shown_name = file;
  // The form shows the name in capitals: customer.csv typed is awaited as CUSTOMER.CSV. The cast
  // to unsigned char matters because toupper is undefined for negative values.
  for (char& c : shown_name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (!road.filmed("pc_data_form_filled", "PC Filename: " + shown_name)) return false;
  if (!save_form(road)) return false;
  road.keys("Escape");
  return road.gone(EDIT_PULL_DOWN);
}

// Row 0 leaves with the changes kept; row 1 of the same query is "Exit With No Changes".
bool ScreensAtTerminal::save_form(ProgramTerminal& road) const {
  road.keys("Escape");
  if (!road.filmed("form_exit_query", "Exit or Continue?")) return false;
  road.list_item(0);
  return road.gone("Exit or Continue?");
}

}  // namespace fvx::screens
