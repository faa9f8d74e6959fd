// "Update Host File List" at the terminal, on an AS/400: a file added to
// the host database is missing from the file list until the update has
// rebuilt the list of its library, and then the file list of the view
// editor shows it. Every screen on the road is compared with its film.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/host_records.h"
#include "e2e_screens/screens_fixture.h"

namespace fvx::screens {
namespace {

using test::ProgramTerminal;

class FileListUpdate : public ScreensAtTerminal {
 protected:
  void SetUp() override {
    ScreensAtTerminal::SetUp();
    if (IsSkipped()) return;
    ASSERT_NO_FATAL_FAILURE(ready_with_logon_defaults());
  }

  // The view editor's file list of SALESLIB from "Create View", left again
  // without changes; the screen of the list goes to `listed`.
  bool file_list(ProgramTerminal& road, const std::string& film_name, std::string& listed) const {
    road.bar_item(VIEW_ITEM);
    if (!road.shown(VIEW_PULL_DOWN)) return false;
    road.list_item(0);
    if (!road.shown("View Name:")) return false;
    road.keys("Tab Tab Tab");
    road.type("saleslib");
    road.keys("Tab Enter");
    if (!road.filmed("file_list_start", "Enter Filename to Start List From:")) return false;
    road.keys("Enter");
    if (!road.shown("Host Files") || !road.filmed(film_name, "CUSTMAST")) return false;
    listed = road.screen();
    road.keys("Escape");
    if (!road.gone("Host Files")) return false;
    road.keys("Escape");
    if (!road.shown("Exit or Continue?")) return false;
    road.list_item(1);  // "Exit With No Changes"
    if (!road.gone("View Name:")) return false;
    road.keys("Escape");
    return road.gone(VIEW_PULL_DOWN);
  }
};

TEST_P(FileListUpdate, ANewHostFileIsListedAfterTheUpdate) {
  ASSERT_TRUE(test::host_change(dir_ + "/host.db",
                                "INSERT INTO files (library, name, description) "
                                "VALUES ('SALESLIB', 'NEWFILE', 'Added on the host')"));
  std::string code;
  {
    ProgramTerminal road(dir_, "filelist", film("file_list_update"));
    ASSERT_TRUE(road.start(std::string("--system ") + host().tag));
    ASSERT_TRUE(road.shown(test::MAIN_BAR));
    ASSERT_TRUE(log_on_with_defaults(road));
    ASSERT_TRUE(create_spec(road, "LISTS"));

    std::string before;
    ASSERT_TRUE(file_list(road, "host_files_before", before));
    EXPECT_EQ(before.find("NEWFILE"), std::string::npos) << before;

    // Edit, Host Data, "Update Host File List": yes to the library list,
    // SALESLIB (first in it).
    ASSERT_TRUE(open_host_data(road));
    road.list_item(1);
    ASSERT_TRUE(road.filmed("library_list_question", "Display List of Host Libraries?"));
    road.keys("Enter");
    ASSERT_TRUE(road.shown("Host Libraries"));
    ASSERT_TRUE(road.filmed("host_libraries", "SALESLIB"));
    road.list_item(0);
    ASSERT_TRUE(road.filmed("update_submitted", "File List Update Submitted for Library SALESLIB"));
    road.keys("Escape");
    ASSERT_TRUE(road.gone("File List Update Submitted"));
    ASSERT_TRUE(to_bar(road));

    std::string after;
    ASSERT_TRUE(file_list(road, "host_files_after", after));
    EXPECT_NE(after.find("NEWFILE"), std::string::npos) << after;
    ASSERT_TRUE(road.leave(true));
    code = road.exit_program();
    road.expect_film_done();
  }
  EXPECT_EQ(code, "0\n");
}

INSTANTIATE_TEST_SUITE_P(AS400, FileListUpdate, testing::Values(HOSTS[2]), host_test_name);

}  // namespace
}  // namespace fvx::screens
