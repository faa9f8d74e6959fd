// The specification list, the load, create and delete operations and the
// run-transfer sequence, headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dos/files.h"
#include "messages/messages.h"
#include "records/transfer_spec.h"
#include "session/session.h"
#include "specs/logon_state.h"
#include "specs/save_spec.h"
#include "specs/spec_file.h"
#include "specs/spec_window.h"
#include "testing/fake_emulator.h"
#include "testing/golden_screen.h"
#include "testing/temp_dir.h"
#include "toolkit/toolkit.h"
#include "toolkit/toolkit_test_fixture.h"
#include "ui/run_transfer_menu.h"
#include "ui/spec_file_list.h"
#include "ui/spec_operations.h"

namespace fvx {
namespace {

// Tests the specification screens by queueing keystrokes and then calling the operation, which
// takes them as its user input. Keys have to be pushed first, because a call returns only when its
// list or box has ended. Results are checked in the return value, in the shared current_spec and
// current_criteria, in files of the test's own working directory and in message text captured from
// stderr. A window that merely counts its calls shows whether an operation asked for a redraw or a
// renewal.
class CountingWindow final : public SpecWindow {
 public:
  int shown = 0;
  int renewed = 0;
  void show_current_spec() override { ++shown; }
  void renew_spec_window() override { ++renewed; }
};

std::string read_text(const std::string& name) {
  auto bytes = dos::read_whole_file(name);
  return bytes.ok() ? std::string(bytes.value().begin(), bytes.value().end()) : "";
}

// Stores a specification under this name without touching current_spec. ASSERT_TRUE needs a
// function returning void and leaves only this one, so a failed write does not stop the calling
// test.
void save_named(const char* name, const char* view_type = "Read", int criteria = 0) {
  TransferSpec spec{};
  reset_spec(spec);
  set_fixed_text(spec.name, name);
  set_fixed_text(spec.system_type, "AS/400");
  set_fixed_text(spec.view_type, view_type);
  set_fixed_text(spec.pc_file_name, std::string(name) + ".TXT");
  set_fixed_text(spec.password, "PW");
  std::vector<SelectionCriterion> records(static_cast<std::size_t>(criteria));
  // Field numbers count from 1: with criteria 2 the records hold 1 and 2, which lets a test
  // recognise the second record by its 2.
  for (int i = 0; i < criteria; ++i) records[static_cast<std::size_t>(i)].field_number.set(static_cast<std::uint16_t>(i + 1));
  spec.criteria_count.set(static_cast<std::uint16_t>(criteria));
  ASSERT_TRUE(write_spec_file(spec_file_name(name), spec, records).ok());
}

class SpecScreensTest : public tk::test::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    // current_spec, current_criteria and logged_on are shared by the tests of one process, so each
    // test starts by putting them into a known state.
    reset_spec(current_spec);
    set_fixed_text(current_spec.system_type, "AS/400");
    current_criteria.clear();
    logged_on = 0;
    set_spec_window(&window_);
  }
  void TearDown() override {
    // The registration is a plain pointer to window_, so it is withdrawn before the fixture is
    // destroyed.
    set_spec_window(nullptr);
    reset_session_state();
    ToolkitTest::TearDown();
  }

  // Constructed before SetUp and destroyed after TearDown, so the relative file names used in a
  // test land in this directory.
  test::ScopedWorkingDirectory dir_;
  CountingWindow window_;
};

TEST_F(SpecScreensTest, TheListShowsNamesWithoutExtensionAndStartsOnTheCurrentOne) {
  save_named("ALPHA");
  save_named("BETA");
  save_named("GAMMA");
  set_fixed_text(current_spec.name, "BETA");
  SpecFilePick pick;
  std::string screen;
  // The F9 handler takes the picture while the list is still open, because the ENTER queued behind
  // it has not been read yet.
  tk::bind_hot_key(tk::K_F9, [&] { screen = test::screen_for_golden(); });
  tk::push_keys({tk::K_F9, tk::K_ENTER});
  EXPECT_EQ(pick_spec_file(Msg::LOAD_TRANSFER_SPECIFICATION, pick, false), PICK_CHOSEN);
  test::expect_screen(screen, "spec_list_load");
  EXPECT_EQ(pick.name, "BETA");
  EXPECT_EQ(pick.file, "BETA.xfr");
  // rfind with position 0 can match only at the start, so this checks that the status line begins
  // with the message.
  EXPECT_EQ(tk::status_line().rfind(message_text(Msg::STATUS_LIST), 0), 0u);

  tk::push_keys({tk::K_DOWN, tk::K_ESC});
  EXPECT_EQ(pick_spec_file(Msg::LOAD_TRANSFER_SPECIFICATION, pick, false), tk::K_ESC);
}

TEST_F(SpecScreensTest, MarkingCollectsTheMarkedNamesInListOrderOrTheHighlightedOne) {
  save_named("ALPHA");
  save_named("BETA");
  save_named("GAMMA");
  SpecFilePick pick;
  std::string screen;
  tk::bind_hot_key(tk::K_F9, [&] { screen = test::screen_for_golden(); });
  // GAMMA is marked before ALPHA, yet the result below is ALPHA, GAMMA, because the marks are
  // collected by walking the items and not in the order of the key presses.
  tk::push_keys({tk::K_END, tk::K_F5, tk::K_HOME, tk::K_F5, tk::K_DOWN, tk::K_F9, tk::K_ENTER});
  ASSERT_EQ(pick_spec_file(Msg::EXECUTE_FILE_TRANSFERS, pick, true), PICK_CHOSEN);
  test::expect_screen(screen, "spec_list_marked");
  EXPECT_EQ(pick.marked, (std::vector<std::string>{"ALPHA", "GAMMA"}));
  EXPECT_EQ(tk::status_line().rfind(message_text(Msg::STATUS_MARK_AND_RUN), 0), 0u);

  // The second call builds new items, so the earlier marks are gone. DOWN goes from ALPHA to BETA,
  // and ENTER without a mark yields that highlighted name. Reusing pick also checks that ALPHA and
  // GAMMA are cleared out of it.
  tk::push_keys({tk::K_DOWN, tk::K_ENTER});
  ASSERT_EQ(pick_spec_file(Msg::EXECUTE_FILE_TRANSFERS, pick, true), PICK_CHOSEN);
  EXPECT_EQ(pick.marked, std::vector<std::string>{"BETA"});
}

TEST_F(SpecScreensTest, NoSpecificationFilesGiveMessage65) {
  std::filesystem::create_directory("DIR.xfr");  // not a normal file
  SpecFilePick pick;
  testing::internal::CaptureStderr();
  // The directory has the right extension but must not be listed. With no file left the call ends
  // before a list opens, so no keys are queued.
  EXPECT_EQ(pick_spec_file(Msg::LOAD_TRANSFER_SPECIFICATION, pick, false), -1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("No Transfer Spec. Files"), std::string::npos);
  EXPECT_EQ(load_spec(), -1);
  // load_spec returned before its renewal, which is reached only after a file was chosen.
  EXPECT_EQ(window_.renewed, 0);
}

TEST_F(SpecScreensTest, LoadReadsTheChosenSpecificationAndItsCriteria) {
  save_named("ALPHA", "Read", 2);
  save_named("BETA");
  tk::push_keys({tk::K_HOME, tk::K_ENTER});
  ASSERT_EQ(load_spec(), 0);
  EXPECT_EQ(fixed_text(current_spec.name), "ALPHA");
  EXPECT_EQ(fixed_text(current_spec.password), "PW");
  ASSERT_EQ(current_criteria.size(), 2u);
  EXPECT_EQ(current_criteria[1].field_number.get(), 2);
  EXPECT_EQ(window_.renewed, 1);
}

TEST_F(SpecScreensTest, AFailedLoadShowsItsMessageAndKeepsTheSpecification) {
  save_named("ALPHA", "Read", 2);
  // Shortens the stored file to 390 bytes, so that it is still listed and can be chosen but its
  // read fails.
  std::filesystem::resize_file("ALPHA.xfr", 290 + 100);
  set_fixed_text(current_spec.name, "KEEP");
  tk::push_keys({tk::K_ENTER});
  testing::internal::CaptureStderr();
  EXPECT_EQ(load_spec(), -1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Error 0 Reading File ALPHA.xfr"), std::string::npos);
  EXPECT_EQ(fixed_text(current_spec.name), "KEEP");
  EXPECT_EQ(window_.renewed, 1) << "the window is renewed either way";
}

TEST_F(SpecScreensTest, CreateNamesTheCurrentSpecificationAndAsksBeforeTakingAnExistingName) {
  save_named("TAKEN");
  set_fixed_text(current_spec.name, "OLD");
  set_fixed_text(current_spec.view_name, "CUSTRD");

  // The box opens holding OLD, so three backspaces empty it before the new name is typed.
  tk::push_keys({tk::K_BACKSPACE, tk::K_BACKSPACE, tk::K_BACKSPACE});
  tk::push_text("TAKEN");
  tk::push_keys({tk::K_ENTER, tk::K_ENTER});  // the question preselects "no"
  EXPECT_EQ(create_spec(), -1);
  EXPECT_EQ(fixed_text(current_spec.name), "OLD");

  tk::push_keys({tk::K_BACKSPACE, tk::K_BACKSPACE, tk::K_BACKSPACE});
  tk::push_text("TAKEN");
  tk::push_keys({tk::K_ENTER, 'y'});
  EXPECT_EQ(create_spec(), 0);
  EXPECT_EQ(fixed_text(current_spec.name), "TAKEN");
  EXPECT_EQ(fixed_text(current_spec.view_name), "CUSTRD") << "creating only renames";

  // The name is emptied after the keys are queued but before create_spec reads it, so the box
  // opens empty and needs no backspaces. Of the nine characters typed, the final 2 is dropped.
  tk::push_text("NEWNAME12");
  tk::push_keys({tk::K_ENTER});
  set_fixed_text(current_spec.name, "");
  EXPECT_EQ(create_spec(), 0);
  EXPECT_EQ(fixed_text(current_spec.name), "NEWNAME1") << "at most 8 characters";
  // TAKEN and NEWNAME1 renewed the window once each; the refused attempt did not.
  EXPECT_EQ(window_.renewed, 2);

  tk::push_keys({tk::K_ESC});
  EXPECT_EQ(create_spec(), -1);
}

TEST_F(SpecScreensTest, DeletingTheCurrentSpecificationResetsItAndAnotherLeavesItAlone) {
  save_named("ALPHA");
  save_named("BETA");
  set_fixed_text(current_spec.name, "BETA");
  set_fixed_text(current_spec.view_name, "CUSTRD");

  tk::push_keys({tk::K_HOME, tk::K_ENTER, tk::K_ENTER});  // "no" preselected
  // A refusal returns 0 just as a deletion does, so the presence of the file is what tells the two
  // apart.
  EXPECT_EQ(delete_spec(), 0);
  EXPECT_TRUE(std::filesystem::exists("ALPHA.xfr"));

  tk::push_keys({tk::K_HOME, tk::K_ENTER, 'y'});
  EXPECT_EQ(delete_spec(), 0);
  EXPECT_FALSE(std::filesystem::exists("ALPHA.xfr"));
  EXPECT_EQ(fixed_text(current_spec.name), "BETA");

  tk::push_keys({tk::K_ENTER, 'y'});
  EXPECT_EQ(delete_spec(), 0);
  EXPECT_FALSE(std::filesystem::exists("BETA.xfr"));
  EXPECT_EQ(fixed_text(current_spec.name), "");
  EXPECT_EQ(fixed_text(current_spec.view_name), "");
  EXPECT_EQ(fixed_text(current_spec.system_type), "AS/400");
  EXPECT_EQ(fixed_text(current_spec.session), "1st Avail. Session");
  // Of the three calls, only the one that deleted BETA, the current specification, renewed the
  // window.
  EXPECT_EQ(window_.renewed, 1);
  EXPECT_EQ(save_spec(), 0) << "an empty name writes nothing";
  EXPECT_TRUE(std::filesystem::is_empty("."));
}

TEST_F(SpecScreensTest, SaveSpecRedrawsTheWindowAndReportsABadName) {
  set_fixed_text(current_spec.name, "../UP");
  testing::internal::CaptureStderr();
  EXPECT_EQ(save_spec(), -1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Error 22 Opening File ../UP.xfr"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir_.path().parent_path() / "UP.xfr"));
  EXPECT_EQ(window_.shown, 1);
}

TEST_F(SpecScreensTest, RunTransferWritesTheMarkedNamesAndRunsThem) {
  save_named("ALPHA");
  save_named("BETA");
  save_named("GAMMA");
  logged_on = 1;  // the sign-on screen test is skipped
  // Marks the first and the last entry and leaves BETA out, so that its absence from the run list
  // and the log can be checked.
  tk::push_keys({tk::K_HOME, tk::K_F5, tk::K_END, tk::K_F5, tk::K_ENTER});
  testing::internal::CaptureStderr();
  run_transfer_from_main_bar();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(read_text(RUN_LIST_FILE), "ALPHA\r\nGAMMA\r\n");
  const std::string log = read_text("ferrovex.log");
  EXPECT_NE(log.find("Running Transfer Specification ALPHA.xfr"), std::string::npos) << log;
  EXPECT_NE(log.find("Running Transfer Specification GAMMA.xfr"), std::string::npos);
  EXPECT_EQ(log.find("BETA"), std::string::npos);
}

TEST_F(SpecScreensTest, EscapeInTheRunListRunsNothing) {
  save_named("ALPHA");
  logged_on = 1;
  // A mark alone must not start anything: on ESC pick_spec_file returns the key before it collects
  // the marks.
  tk::push_keys({tk::K_F5, tk::K_ESC});
  run_transfer_sequence();
  EXPECT_FALSE(std::filesystem::exists(RUN_LIST_FILE));
  EXPECT_FALSE(std::filesystem::exists("ferrovex.log"));
}

TEST_F(SpecScreensTest, FromTheMainBarASessionMustShowTheSignOnScreen) {
  auto signon = dos::File::open("signon.dat", dos::OpenMode::Create);
  ASSERT_TRUE(signon.ok());
  ASSERT_TRUE(signon.value().write_all(std::string("AS/400\r\n\"Sign On\"\r\n\"SIGNOFF\"\r\n01\r\n37\r\n"
                                                   "06\r\n53\r\n07\r\n53\r\n09\r\n53\r\n10\r\n53\r\n08\r\n53\r\n")));
  signon.value().close();
  save_named("ALPHA");
  test::FakeEmulator emulator({true, false, true});
  emulator.install();
  ASSERT_EQ(find_emulator(), 0);

  testing::internal::CaptureStderr();
  // logged_on is still 0 from SetUp, so the sign-on screen is looked for. It is not there yet and
  // the sequence ends before the list opens, which is why no keys are queued.
  run_transfer_from_main_bar();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Not on Host Sign On Screen (Press F1 for Help)"),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(RUN_LIST_FILE));

  emulator.put_text(2, 36, "Sign On");  // the third block is session 2
  // Starts as true so that the false expected below has to come from the call.
  bool config_failed = true;
  EXPECT_TRUE(find_signon_screen_session(config_failed));
  EXPECT_FALSE(config_failed);
  EXPECT_EQ(current_session(), emulator.handle(2));

  tk::push_keys({tk::K_ENTER});
  testing::internal::CaptureStderr();
  run_transfer_from_main_bar();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(read_text(RUN_LIST_FILE), "ALPHA\r\n") << "the list opened and its choice ran";
  EXPECT_NE(read_text("ferrovex.log").find("Logging Onto Host"), std::string::npos);
}

TEST_F(SpecScreensTest, F1GivesTheHelpOfTheRunListAndOfAMissingSignOnScreen) {
  // The shipped help file, as the program has it.
  tk::end();
  // The toolkit was ended just above and is started again because the help file is named in its
  // start options.
  tk::StartOptions options;
  options.backend = tk::BackendChoice::Headless;
  options.help_file = std::string(FERROVEX_TEST_SOURCE_DIR) + "/data/frvexhlp.hlp";
  ASSERT_EQ(tk::start(options), 0);
  save_named("ALPHA");

  logged_on = 1;
  // F1 opens the help over the list; the first ESC closes the help and the second the list, so
  // nothing runs.
  tk::push_keys({tk::K_F1, tk::K_ESC, tk::K_ESC});
  testing::internal::CaptureStderr();
  run_transfer_sequence();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Help: Run Transfer"), std::string::npos) << err;
  EXPECT_FALSE(std::filesystem::exists(RUN_LIST_FILE));

  // Back to 0 so that the search for the sign-on screen, skipped in the first half, takes place.
  logged_on = 0;
  auto signon = dos::File::open("signon.dat", dos::OpenMode::Create);
  ASSERT_TRUE(signon.ok());
  ASSERT_TRUE(signon.value().write_all(std::string("AS/400\r\n\"Sign On\"\r\n\"SIGNOFF\"\r\n01\r\n37\r\n"
                                                   "06\r\n53\r\n07\r\n53\r\n09\r\n53\r\n10\r\n53\r\n08\r\n53\r\n")));
  signon.value().close();
  test::FakeEmulator emulator({true});
  emulator.install();
  ASSERT_EQ(find_emulator(), 0);
  tk::push_keys({tk::K_F1});
  testing::internal::CaptureStderr();
  run_transfer_from_main_bar();
  err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Not on Host Sign On Screen (Press F1 for Help)"), std::string::npos) << err;
  EXPECT_NE(err.find("Help: Not on Host Sign On Screen"), std::string::npos) << err;
}

}  // namespace
}  // namespace fvx
