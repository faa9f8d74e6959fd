// The specification editor and the host lists over the real host link:
// `emu5250 serve` with the demo host beside the test, signed on as the
// interactive log-on leaves it, keys into the headless screens, and what
// the saved specifications then do in a batch run. The same on a
// System/36 session, and the file list update seen in a later file list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "e2e/e2e_programs.h"
#include "e2e/host_records.h"
#include "e2e/served_emulator.h"
#include "e2e/spec_writer.h"
#include "e2e/text_files.h"
#include "host/host_app.h"
#include "host/signon.h"
#include "host/signon_config.h"
#include "records/transfer_spec.h"
#include "session/session.h"
#include "specs/batch_runner.h"
#include "specs/logon_state.h"
#include "specs/program_host_link.h"
#include "testing/temp_dir.h"
#include "toolkit/form.h"
#include "toolkit/toolkit.h"
#include "ui/host_list_items.h"
#include "ui/host_pick_lists.h"
#include "ui/session_actions.h"
#include "ui/view_screens_test_fixture.h"

namespace fvx {
namespace {

using test::keys;
using tk::K_DOWN;
using tk::K_ENTER;
using tk::K_ESC;
using tk::K_HOME;
using tk::K_TAB;

// The exit query's first item.
const std::vector<int> SAVE = keys(K_ESC, K_ENTER);

struct Host {
  const char* system_type;  // current_spec's
  std::uint16_t code;       // LogonParams'
  const char* emulator_options;
  const char* signon;       // copied over signon.dat
};

constexpr Host AS_400_HOST = {"AS/400", AS_400, "", "signon.400"};
constexpr Host SYSTEM_36_HOST = {"System 36", SYSTEM_36, "--system 36", "signon.36"};

class SpecEditorOnTheDemoHost : public testing::Test {
 protected:
  void start(const Host& host) {
    ASSERT_EQ(test::prepare_working_directory(dir_.path().string()), "");
    std::filesystem::copy_file(host.signon, "signon.dat", std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(test::load_scan_code_table());
    emulator_ = std::make_unique<test::ServedEmulator>(host.emulator_options);
    ASSERT_GT(display_session_count, 0) << "emu5250 serve did not come up\n" << emulator_->output();
    tk::StartOptions options;
    options.backend = tk::BackendChoice::Headless;
    options.help_file = "no-such-help-file.hlp";
    ASSERT_EQ(tk::start(options), 0);
    LogonParams params = test::demo_logon_params();
    params.system_type.set(host.code);
    ASSERT_EQ(host_log_on(params), RC_OK);
    ASSERT_EQ(host_start_app(params), RC_OK);
    logged_on = 1;
    current_logon = params;
    // A new specification as the log-on form leaves it (the sign-on values)
    // and Create Transfer Specification names it: nothing of a transfer yet.
    reset_spec(current_spec);
    const TransferSpec demo = test::make_spec("NEWSPEC");
    std::memcpy(current_spec.user_id, demo.user_id, sizeof demo.user_id);
    std::memcpy(current_spec.password, demo.password, sizeof demo.password);
    std::memcpy(current_spec.app_user_id, demo.app_user_id, sizeof demo.app_user_id);
    std::memcpy(current_spec.app_password, demo.app_password, sizeof demo.app_password);
    set_fixed_text(current_spec.system_type, host.system_type);
    set_fixed_text(current_spec.name, "NEWSPEC");
    current_criteria.clear();
    started_ = true;
  }
  void TearDown() override {
    if (started_) host_end_app();
    tk::end();
    emulator_.reset();
    logged_on = 0;
  }

  // The keys that move the view list from its first item to NAME.
  std::vector<int> to_view(const std::string& name) {
    HostList reply;
    EXPECT_EQ(host_link().view_list(reply), RC_OK);
    std::vector<int> moves{K_HOME};
    for (const auto& entry : view_entries(reply)) {
      if (cut_at_blank(entry.name) == name) return moves;
      moves.push_back(K_DOWN);
    }
    ADD_FAILURE() << name << " is not in the host's view list";
    return moves;
  }
  int action(SessionAction which, const std::vector<int>& keys) {
    for (int key : keys) tk::push_keys({key});
    testing::internal::CaptureStderr();
    const int result = run_session_action(which);
    boxes_ = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(tk::keys_exhausted()) << "keys left over; boxes: " << boxes_;
    return result;
  }
  // NEWSPEC and the shipped specification `shipped` (if any) in one batch,
  // and the run log.
  std::string run_with(const std::string& shipped) {
    EXPECT_TRUE(test::write_text("jobs.lst", "NEWSPEC\r\n" + (shipped.empty() ? "" : shipped + "\r\n")));
    testing::internal::CaptureStderr();
    run_batch("jobs.lst");
    boxes_ = testing::internal::GetCapturedStderr();
    return test::read_text("ferrovex.log");
  }
  static std::vector<int> pc_data(const char* file) { return keys(file, K_TAB, K_TAB, K_ENTER, K_HOME, K_ENTER, SAVE); }

  test::ScopedWorkingDirectory dir_;
  std::unique_ptr<test::ServedEmulator> emulator_;
  bool started_ = false;
  std::string boxes_;
};

TEST_F(SpecEditorOnTheDemoHost, ADownloadMadeOnTheScreensWritesWhatTheShippedOneWrites) {
  ASSERT_NO_FATAL_FAILURE(start(AS_400_HOST));
  ASSERT_EQ(action(SessionAction::SELECT_VIEW, keys(to_view("CUSTRD"), K_ENTER)), 0) << boxes_;
  EXPECT_EQ(fixed_text(current_spec.host_library), "SALESLIB");
  EXPECT_EQ(fixed_text(current_spec.host_file), "CUSTMAST");
  EXPECT_EQ(fixed_text(current_spec.member), "CUSTMAST");
  ASSERT_EQ(action(SessionAction::PC_DATA, pc_data("new.csv")), 0) << boxes_;
  ASSERT_TRUE(std::filesystem::exists("NEWSPEC.xfr"));

  // CUSTVAR downloads the same view in the same format into CUSTOMER.CSV.
  const std::string log = run_with("CUSTVAR");
  EXPECT_NE(log.find("Transfer Specification NEWSPEC.xfr Successfully Completed\r\n8 Records"), std::string::npos)
      << log;
  const std::string written = test::read_text("NEW.CSV");
  EXPECT_FALSE(written.empty());
  EXPECT_EQ(written, test::read_text("CUSTOMER.CSV"));
}

TEST_F(SpecEditorOnTheDemoHost, AnUploadMadeOnTheScreensAddsTheRecords) {
  ASSERT_NO_FATAL_FAILURE(start(AS_400_HOST));
  const auto before = test::member_records("host.db", "CUSTNEW");
  ASSERT_TRUE(before.has_value());
  ASSERT_EQ(action(SessionAction::SELECT_VIEW, keys(to_view("CUSTEN"), K_ENTER)), 0) << boxes_;
  EXPECT_EQ(fixed_text(current_spec.member), "CUSTNEW");
  ASSERT_EQ(action(SessionAction::PC_DATA, pc_data("newcust.csv")), 0) << boxes_;
  EXPECT_TRUE(test::write_text("jobs.lst", "NEWSPEC\r\n"));
  testing::internal::CaptureStderr();
  run_batch("jobs.lst");
  boxes_ = testing::internal::GetCapturedStderr();
  const std::string log = test::read_text("ferrovex.log");
  EXPECT_NE(log.find("Transfer Specification NEWSPEC.xfr Successfully Completed"), std::string::npos) << log;
  const auto after = test::member_records("host.db", "CUSTNEW");
  ASSERT_TRUE(after.has_value());
  const auto lines = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
  const std::string sent = test::read_text("NEWCUST.CSV");
  EXPECT_EQ(lines(*after) - lines(*before), lines(sent)) << *after;
}

TEST_F(SpecEditorOnTheDemoHost, AMemberReceivedThroughALibraryViewPickedFromTheMemberList) {
  ASSERT_NO_FATAL_FAILURE(start(AS_400_HOST));
  // Receive (preselected: the new specification has no direction); the
  // member list of DEVLIB/QSOURCE (CUSTRPT, HELLO) gives HELLO; the second
  // member type, "System", is a source member.
  ASSERT_EQ(action(SessionAction::SELECT_VIEW,
                   keys(to_view("SRCLIB"), K_ENTER, K_ENTER, K_ENTER, K_DOWN, K_ENTER, K_TAB, K_ENTER, K_DOWN,
                        K_ENTER, SAVE)),
            0)
      << boxes_;
  EXPECT_EQ(fixed_text(current_spec.view_type), "Library");
  EXPECT_EQ(fixed_text(current_spec.direction), "Receive");
  EXPECT_EQ(fixed_text(current_spec.member), "HELLO");
  EXPECT_EQ(fixed_text(current_spec.member_type), "System");
  EXPECT_EQ(fixed_text(current_spec.host_library), "DEVLIB");
  EXPECT_EQ(fixed_text(current_spec.host_file), "QSOURCE");
  ASSERT_EQ(action(SessionAction::PC_DATA, pc_data("new.rpg")), 0) << boxes_;

  // HELLOSRC receives the same member into HELLO.RPG.
  const std::string log = run_with("HELLOSRC");
  EXPECT_NE(log.find("Transfer Specification NEWSPEC.xfr Successfully Completed"), std::string::npos) << log;
  const std::string written = test::read_text("NEW.RPG");
  EXPECT_FALSE(written.empty());
  EXPECT_EQ(written, test::read_text("HELLO.RPG"));
}

TEST_F(SpecEditorOnTheDemoHost, AFileAddedOnTheHostIsListedOnceTheListIsUpdated) {
  ASSERT_NO_FATAL_FAILURE(start(AS_400_HOST));
  ASSERT_TRUE(test::host_change("host.db", "INSERT INTO files (library, name, description) "
                                           "VALUES ('SALESLIB', 'NEWFILE', 'Added after the last update')"));
  // The file list of SALESLIB from its start, as the view editor's file
  // field opens it: what it shows, then ESC.
  ViewRecord record;
  set_fixed_text(record.head.library, "SALESLIB");
  tk::Form form(tk::FormSpec{"View", tk::centred_on(16, 0), 13, 78});
  form.add_field(tk::FieldSpec{"File:", 2, 5, 2, 16, 11, 10, "", tk::FIELD_UPPER});
  ASSERT_TRUE(form.open());
  std::string listed;
  tk::bind_hot_key(tk::K_F9, [&] { listed = tk::screen_text(); });
  const auto file_list = [&] {
    listed.clear();
    tk::push_keys({K_ENTER, tk::K_F9, K_ESC});
    EXPECT_EQ(pick_file(form, 0, K_ENTER, record), 0);
    return listed;
  };
  const std::string before = file_list();
  EXPECT_NE(before.find("CUSTMAST"), std::string::npos) << before;
  EXPECT_EQ(before.find("NEWFILE"), std::string::npos) << before;

  // Update Host File List: the library picked from the host's list.
  HostList libraries;
  ASSERT_EQ(host_link().library_list(libraries), RC_OK);
  std::vector<int> to_saleslib{K_HOME};
  for (const auto& name : host_names(libraries)) {
    if (cut_at_blank(name) == "SALESLIB") break;
    to_saleslib.push_back(K_DOWN);
  }
  ASSERT_EQ(action(SessionAction::UPDATE_HOST_FILE_LIST, keys(K_ENTER, to_saleslib, K_ENTER)), 0);
  EXPECT_EQ(boxes_, "File List Update Submitted for Library SALESLIB\n");

  const std::string after = file_list();
  EXPECT_NE(after.find("NEWFILE"), std::string::npos) << after;
  form.close();
}

TEST_F(SpecEditorOnTheDemoHost, AMemberSentThroughALibraryView) {
  ASSERT_NO_FATAL_FAILURE(start(AS_400_HOST));
  ASSERT_TRUE(test::write_text("NEWSRC.TXT", "      * New source\r\n     C                   RETURN\r\n"));
  // Send; the member typed; "System" (source) proposes 92; Replace File.
  ASSERT_EQ(action(SessionAction::SELECT_VIEW, keys(to_view("SRCLIB"), K_ENTER, K_HOME, K_ENTER, "newsrc", K_TAB,
                                                    K_ENTER, K_DOWN, K_ENTER, K_TAB, K_ENTER, K_HOME, K_ENTER, SAVE)),
            0)
      << boxes_;
  EXPECT_EQ(fixed_text(current_spec.direction), "Send");
  EXPECT_EQ(fixed_text(current_spec.record_length), "92");
  EXPECT_EQ(fixed_text(current_spec.host_file_operation), "Replace File");
  ASSERT_EQ(action(SessionAction::PC_DATA, pc_data("newsrc.txt")), 0) << boxes_;
  const std::string log = run_with("");
  EXPECT_NE(log.find("Transfer Specification NEWSPEC.xfr Successfully Completed\r\n2 Records"), std::string::npos)
      << log;
  EXPECT_EQ(test::host_query("host.db", "SELECT rtrim(text) FROM member_lines WHERE library = 'DEVLIB' AND "
                                        "file = 'QSOURCE' AND member = 'NEWSRC' ORDER BY line_no"),
            "      * New source\n     C                   RETURN\n");
}

// On a System/36 session Select View asks the host for nothing but the
// view list: library, file and member stay empty, and the transfers find
// their data by the view alone.
TEST_F(SpecEditorOnTheDemoHost, DownloadUploadAndLibraryMemberOnASystem36Session) {
  ASSERT_NO_FATAL_FAILURE(start(SYSTEM_36_HOST));
  const auto new_spec = [](const char* name) { set_fixed_text(current_spec.name, name); };

  new_spec("S36DOWN");
  ASSERT_EQ(action(SessionAction::SELECT_VIEW, keys(to_view("CUSTRD"), K_ENTER)), 0) << boxes_;
  EXPECT_EQ(fixed_text(current_spec.host_library), "");
  EXPECT_EQ(fixed_text(current_spec.member), "");
  ASSERT_EQ(action(SessionAction::PC_DATA, pc_data("s36.csv")), 0) << boxes_;

  new_spec("S36UP");
  ASSERT_EQ(action(SessionAction::SELECT_VIEW, keys(to_view("CUSTEN"), K_ENTER)), 0) << boxes_;
  ASSERT_EQ(action(SessionAction::PC_DATA, pc_data("newcust.csv")), 0) << boxes_;

  // Receive member DAILY through the System/36 library view: the member
  // is typed (a System/36 library has no member list).
  new_spec("S36LIBR");
  ASSERT_EQ(action(SessionAction::SELECT_VIEW,
                   keys(to_view("S36LIB"), K_ENTER, K_ENTER, "daily", K_TAB, K_ENTER, K_HOME, K_ENTER, SAVE)),
            0)
      << boxes_;
  EXPECT_EQ(fixed_text(current_spec.member), "DAILY");
  EXPECT_EQ(fixed_text(current_spec.member_type), "Procedure");
  EXPECT_EQ(fixed_text(current_spec.host_library), "");
  EXPECT_EQ(fixed_text(current_spec.host_file), "");
  ASSERT_EQ(action(SessionAction::PC_DATA, pc_data("daily.txt")), 0) << boxes_;

  const auto before = test::member_records("host.db", "CUSTNEW");
  EXPECT_TRUE(test::write_text("jobs.lst", "S36DOWN\r\nS36UP\r\nS36LIBR\r\n"));
  testing::internal::CaptureStderr();
  run_batch("jobs.lst");
  boxes_ = testing::internal::GetCapturedStderr();
  const std::string log = test::read_text("ferrovex.log");
  for (const char* name : {"S36DOWN", "S36UP", "S36LIBR"}) {
    EXPECT_NE(log.find(std::string("Transfer Specification ") + name + ".xfr Successfully Completed"),
              std::string::npos)
        << name << "\n" << log;
  }
  EXPECT_NE(log.find("Completed\r\n8 Records"), std::string::npos) << log;
  const std::string customers = test::read_text("S36.CSV");
  EXPECT_EQ(std::count(customers.begin(), customers.end(), '\n'), 8) << customers;
  const auto after = test::member_records("host.db", "CUSTNEW");
  ASSERT_TRUE(before && after);
  const std::string sent = test::read_text("NEWCUST.CSV");
  EXPECT_EQ(std::count(after->begin(), after->end(), '\n') - std::count(before->begin(), before->end(), '\n'),
            std::count(sent.begin(), sent.end(), '\n'));
  EXPECT_FALSE(test::read_text("DAILY.TXT").empty());
}

}  // namespace
}  // namespace fvx
