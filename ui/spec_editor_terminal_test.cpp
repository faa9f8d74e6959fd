// Filling in transfer specifications at the terminal: tmux runs `emu5250
// run -- ferrovex` in a working directory made ready as a user's; the test
// logs on, creates a download, an upload and a library member transfer from
// nothing on the session bar (Select View, the library view form, PC Data),
// runs the three from "Run Transfer" and finds what they moved; on an
// AS/400 and on a System/36 session. And "Update Host File List" followed
// by a file list that shows a file added on the host. Every step waits for
// its screen with a deadline.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/e2e_programs.h"
#include "e2e/host_records.h"
#include "e2e/terminal.h"
#include "e2e/text_files.h"
#include "records/transfer_spec.h"
#include "specs/spec_file.h"
#include "testing/temp_dir.h"
#include "ui/logon_defaults.h"

namespace fvx {
namespace {

using test::Terminal;

constexpr int SHOWN_WITHIN = 20;  // seconds for each screen the test waits for
constexpr int RUN_WITHIN = 60;    // for the batch of three transfers

const std::string MAIN_BAR = " Log On   Run Transfer   Exit Ferrovex";
const std::string SESSION_BAR = " Run Transfer  Edit Transfer Spec  Create/Load Transfer Spec  Create/Edit View";
const std::string MENU_STATUS = "F1= Help   ESC= Cancel Menu";
const std::string FORM_STATUS = "ESC= Exit/Save";
const std::string MARKING_STATUS = "F5= Mark/Unmark Item";
const std::string EDIT_PULL_DOWN = "Host Log On Parameters";
const std::string HOST_DATA_PULL_DOWN = "Numeric Options";

// Session bar items, counted from "Run Transfer".
constexpr int EDIT_ITEM = 1;
constexpr int CREATE_LOAD_ITEM = 2;
constexpr int VIEW_ITEM = 3;

struct HostSystem {
  const char* option;  // emu5250 --system
  const char* signon;  // the sign-on description copied to signon.dat
  const char* type;    // the system type of the log-on defaults
  // The library view and the member it receives; the member is picked
  // from the host's list, or typed where the host has none (System/36).
  const char* library_view;
  const char* member;
  bool member_list;
  const char* member_type_keys;  // in the member type list
  const char* member_text;       // a line the received member holds
};

constexpr HostSystem HOSTS[] = {
    // HELLO is a source member ("System"), DAILY a procedure ("Procedure").
    {"400", "signon.400", "AS/400", "SRCLIB", "HELLO", true, "End Enter", "* Greeting program"},
    {"36", "signon.36", "System 36", "S36LIB", "DAILY", false, "Home Enter", "* DAILY PROCEDURE: PAYROLL REGISTER"},
};

void PrintTo(const HostSystem& host, std::ostream* out) { *out << host.type; }

class SpecEditorTerminal : public testing::TestWithParam<HostSystem> {
 protected:
  void SetUp() override {
    if (!test::tmux_installed()) GTEST_SKIP() << "tmux is not installed";
    dir_ = work_.path().string();
    ASSERT_EQ(test::prepare_working_directory(dir_), "");
    std::filesystem::copy_file(GetParam().signon, "signon.dat", std::filesystem::copy_options::overwrite_existing);
    // Only the specifications this test makes are listed.
    for (const auto& f : std::filesystem::directory_iterator(dir_)) {
      if (f.path().extension() == ".xfr") std::filesystem::remove(f.path());
    }
    // The log-on defaults a user saved before: the demo user and its
    // application ID.
    TransferSpec defaults{};
    reset_spec(defaults);
    set_fixed_text(defaults.system_type, GetParam().type);
    set_fixed_text(defaults.user_id, "FVXUSER");
    set_fixed_text(defaults.password, "FVXPASS");
    set_fixed_text(defaults.app_user_id, "FVX1");
    set_fixed_text(defaults.app_password, "PW01");
    ASSERT_TRUE(write_logon_defaults(defaults).ok());
  }

  // The program up and logged on: the session bar.
  void log_on(Terminal& term) {
    test::RunOptions options;
    options.emulator_options = std::string("--system ") + GetParam().option;
    options.trace = false;
    ASSERT_TRUE(term.start(test::emulator_run_command(dir_, "", options)));
    shown(term, MAIN_BAR);
    term.send("Enter");
    shown(term, "User ID:   FVXUSER");
    term.send("Escape");
    shown(term, "Log On or Continue");
    term.send("Home Enter");
    shown(term, SESSION_BAR);
    shown(term, "Current Transfer Specification:");
  }

  void shown(Terminal& term, const std::string& text, int seconds = SHOWN_WITHIN) {
    ASSERT_TRUE(term.wait_shown(text, seconds, &screen_)) << "waiting for \"" << text << "\":\n" << screen_;
  }
  void gone(Terminal& term, const std::string& text) {
    ASSERT_TRUE(term.wait_gone(text, SHOWN_WITHIN, &screen_)) << "waiting for \"" << text << "\" to go:\n" << screen_;
  }
  // Item `n` of the session bar opened.
  static void bar(Terminal& term, int n) {
    term.send("Home");
    for (int i = 0; i < n; ++i) term.send("Right");
    term.send("Enter");
  }
  // Item `n` (from 0) of the list or pull-down in front.
  static void pick(Terminal& term, int n) {
    term.send("Home");
    for (int i = 0; i < n; ++i) term.send("Down");
    term.send("Enter");
  }

  // Create/Load, "Create Transfer Specification", the name typed.
  void create(Terminal& term, const std::string& name) {
    bar(term, CREATE_LOAD_ITEM);
    shown(term, "Delete Transfer Specification");
    pick(term, 1);
    shown(term, "Name (up to 8 characters):");
    term.send("C-u End");
    for (int i = 0; i < 8; ++i) term.send("BSpace");
    term.type(name);
    term.send("Enter");
    gone(term, "Name (up to 8 characters):");
    term.send("Escape");
    shown(term, "Current Transfer Specification: " + name);
  }

  // Edit, Host Data, "Select View", the view of that name from the list;
  // the Host Data pull-down is open afterwards.
  void select_view(Terminal& term, const std::string& view) {
    bar(term, EDIT_ITEM);
    shown(term, EDIT_PULL_DOWN);
    pick(term, 0);
    shown(term, HOST_DATA_PULL_DOWN);
    pick(term, 0);
    shown(term, "(Library)");
    // The view list is in the host's order: the view's row in it.
    pick(term, row_in_list("Select View ─", "│ " + view + " "));
  }
  // The row (from 0) of the item shown as `item` in the list whose top
  // border holds `title`, on the screen last waited for.
  int row_in_list(const std::string& title, const std::string& item) const {
    const std::size_t top = screen_.find(title);
    const std::size_t at = top == std::string::npos ? top : screen_.find(item, top);
    EXPECT_NE(at, std::string::npos) << item << " in the list " << title << ":\n" << screen_;
    if (at == std::string::npos) return 0;
    return static_cast<int>(std::count(screen_.begin() + static_cast<std::ptrdiff_t>(top),
                                       screen_.begin() + static_cast<std::ptrdiff_t>(at), '\n')) -
           1;
  }
  // Closes the pull-downs in front down to the session bar.
  void to_bar(Terminal& term) {
    term.send("Escape");
    gone(term, HOST_DATA_PULL_DOWN);
    term.send("Escape");
    gone(term, EDIT_PULL_DOWN);
  }

  // Edit, "PC Data": the file name typed, the first file operation and the
  // first format, saved.
  void pc_data(Terminal& term, const std::string& file) {
    bar(term, EDIT_ITEM);
    shown(term, EDIT_PULL_DOWN);
    pick(term, 1);
    shown(term, "PC Filename:");
    term.type(file);
    term.send("Tab Enter");
    shown(term, "Append to File");
    term.send("Home Enter");
    gone(term, "Append to File");
    term.send("Tab Enter");
    shown(term, "File Formats");
    term.send("Home Enter");
    gone(term, "File Formats");
    save_form(term);
    term.send("Escape");
    gone(term, EDIT_PULL_DOWN);
  }
  // ESC on a form and "Save Changes & Exit".
  void save_form(Terminal& term) {
    term.send("Escape");
    shown(term, "Exit or Continue?");
    term.send("Home Enter");
    gone(term, "Exit or Continue?");
  }

  std::string exit_program(Terminal& term) {
    term.send("Escape");
    if (!term.wait_shown("Terminate Host Ferrovex Application", SHOWN_WITHIN, &screen_)) return "";
    term.send("Enter");
    if (!term.wait_shown("Log Off Host (Return to Sign On Screen)", SHOWN_WITHIN, &screen_)) return "";
    term.send("Enter");
    if (!term.wait_shown(MAIN_BAR, SHOWN_WITHIN, &screen_)) return "";
    term.send("Escape");
    if (!term.wait_shown("Do you really want to leave Ferrovex?", SHOWN_WITHIN, &screen_)) return "";
    term.send("y");
    return term.exit_code(30);
  }

  test::ScopedWorkingDirectory work_{"ferrovex-spec-editor"};
  std::string dir_;
  std::string screen_;  // the screen last waited for
};

TEST_P(SpecEditorTerminal, ADownloadAnUploadAndALibraryMemberMadeFromNothingAndRun) {
  const HostSystem host = GetParam();
  const auto before = test::member_records("host.db", "CUSTNEW");
  ASSERT_TRUE(before.has_value());
  std::string code;
  {
    Terminal term(dir_, std::string("edit") + host.option);
    ASSERT_NO_FATAL_FAILURE(log_on(term));

    // The download: the Read view CUSTRD into DOWN.CSV, comma-delimited,
    // replacing the file.
    ASSERT_NO_FATAL_FAILURE(create(term, "NEWSPEC"));
    ASSERT_NO_FATAL_FAILURE(select_view(term, "CUSTRD"));
    shown(term, "Transfer Type: Receive");
    ASSERT_NO_FATAL_FAILURE(to_bar(term));
    shown(term, "View Type:      Read");
    ASSERT_NO_FATAL_FAILURE(pc_data(term, "down.csv"));
    shown(term, "PC File:        DOWN.CSV");
    EXPECT_NE(screen_.find("File Format:    0- Variable Length Fields"), std::string::npos) << screen_;
    EXPECT_NE(screen_.find("File Operation: Replace File"), std::string::npos) << screen_;

    // The upload: the shipped NEWCUST.CSV into the Enter view CUSTEN.
    ASSERT_NO_FATAL_FAILURE(create(term, "NEWUP"));
    ASSERT_NO_FATAL_FAILURE(select_view(term, "CUSTEN"));
    shown(term, "Transfer Type: Send");
    ASSERT_NO_FATAL_FAILURE(to_bar(term));
    ASSERT_NO_FATAL_FAILURE(pc_data(term, "newcust.csv"));
    shown(term, "PC File:        NEWCUST.CSV");

    // The member, received through the library view.
    ASSERT_NO_FATAL_FAILURE(create(term, "NEWLIB"));
    ASSERT_NO_FATAL_FAILURE(select_view(term, host.library_view));
    shown(term, std::string("Send Or Receive File Via Library View ") + host.library_view);
    pick(term, 1);  // "Receive File From Host"
    shown(term, std::string("Receive File Via Library View ") + host.library_view);
    shown(term, FORM_STATUS);
    if (host.member_list) {
      term.send("Enter");
      shown(term, "Members");
      shown(term, host.member);
      pick(term, row_in_list("Members ─", "│ " + std::string(host.member) + " "));
      gone(term, "─ Members ─");
    } else {
      term.type(host.member);
    }
    shown(term, std::string("Member: ") + host.member);
    term.send("Tab Enter");
    shown(term, "Member Type ");
    term.send(host.member_type_keys);
    gone(term, "Member Type ");
    save_form(term);
    ASSERT_NO_FATAL_FAILURE(to_bar(term));
    shown(term, "View Type:      Library");
    EXPECT_NE(screen_.find(std::string("Member:         ") + host.member), std::string::npos) << screen_;
    ASSERT_NO_FATAL_FAILURE(pc_data(term, "member.txt"));
    shown(term, "PC File:        MEMBER.TXT");

    // "Run Transfer" with the three marked.
    term.send("Home Enter");
    shown(term, MARKING_STATUS);
    shown(term, "NEWUP");
    term.send("Home F5 Down F5 Down F5");
    shown(term, "*NEWUP");
    term.send("Enter");
    // The list's status line stays while the batch runs.
    ASSERT_TRUE(term.wait_gone(MARKING_STATUS, RUN_WITHIN, &screen_)) << screen_;
    shown(term, MENU_STATUS);
    code = exit_program(term);
  }
  EXPECT_EQ(code, "0\n");

  const std::string log = test::read_text("ferrovex.log");
  for (const char* name : {"NEWSPEC", "NEWUP", "NEWLIB"}) {
    EXPECT_NE(log.find(std::string("Transfer Specification ") + name + ".xfr Successfully Completed"),
              std::string::npos)
        << name << "\n"
        << log;
    // What the batch runner reads is what the screens saved.
    TransferSpec spec{};
    std::vector<SelectionCriterion> criteria;
    EXPECT_TRUE(read_spec_file(std::string(name) + ".xfr", spec, criteria).ok()) << name;
    EXPECT_EQ(std::filesystem::file_size(std::string(name) + ".xfr"), SPEC_HEADER_SIZE) << name;
  }
  const std::string customers = test::read_text("DOWN.CSV");
  EXPECT_EQ(std::count(customers.begin(), customers.end(), '\n'), 8) << customers;
  EXPECT_EQ(customers.rfind("1001,ACME TOOLS,", 0), 0u) << customers;
  const auto after = test::member_records("host.db", "CUSTNEW");
  ASSERT_TRUE(after.has_value());
  const std::string sent = test::read_text("NEWCUST.CSV");
  EXPECT_EQ(std::count(after->begin(), after->end(), '\n') - std::count(before->begin(), before->end(), '\n'),
            std::count(sent.begin(), sent.end(), '\n'));
  const std::string member = test::read_text("MEMBER.TXT");
  EXPECT_FALSE(member.empty());
  EXPECT_NE(member.find(host.member_text), std::string::npos) << member;
}

INSTANTIATE_TEST_SUITE_P(HostSystems, SpecEditorTerminal, testing::ValuesIn(HOSTS),
                         [](const testing::TestParamInfo<HostSystem>& param) {
                           return std::string("System") + param.param.option;
                         });

// On the AS/400: a file added to the host database is missing from the
// file list until "Update Host File List" has rebuilt the list of its
// library, and then the file list of the view editor shows it.
class FileListUpdateTerminal : public SpecEditorTerminal {};

TEST_P(FileListUpdateTerminal, ANewHostFileIsListedAfterTheUpdate) {
  ASSERT_TRUE(test::host_change("host.db", "INSERT INTO files (library, name, description) "
                                           "VALUES ('SALESLIB', 'NEWFILE', 'Added on the host')"));
  std::string code;
  {
    Terminal term(dir_, "filelist");
    ASSERT_NO_FATAL_FAILURE(log_on(term));
    ASSERT_NO_FATAL_FAILURE(create(term, "LISTS"));

    // The view editor's file list of SALESLIB before the update.
    const auto file_list = [&](std::string& listed) {
      bar(term, VIEW_ITEM);
      shown(term, "Delete View");
      pick(term, 0);
      shown(term, "View Name:");
      term.send("Tab Tab Tab");
      term.type("saleslib");
      term.send("Tab Enter");
      shown(term, "Enter Filename to Start List From:");
      term.send("Enter");
      shown(term, "Host Files");
      shown(term, "CUSTMAST");
      listed = screen_;
      term.send("Escape");
      gone(term, "Host Files");
      term.send("Escape");
      shown(term, "Exit or Continue?");
      pick(term, 1);  // "Exit With No Changes"
      gone(term, "View Name:");
      term.send("Escape");
      gone(term, "Delete View");
    };
    std::string before;
    ASSERT_NO_FATAL_FAILURE(file_list(before));
    EXPECT_EQ(before.find("NEWFILE"), std::string::npos) << before;

    // Edit, Host Data, "Update Host File List": yes to the library list,
    // SALESLIB (first in it).
    bar(term, EDIT_ITEM);
    shown(term, EDIT_PULL_DOWN);
    pick(term, 0);
    shown(term, HOST_DATA_PULL_DOWN);
    pick(term, 1);
    shown(term, "Display List of Host Libraries?");
    term.send("Enter");
    shown(term, "Host Libraries");
    shown(term, "SALESLIB");
    pick(term, 0);
    shown(term, "File List Update Submitted for Library SALESLIB");
    term.send("Escape");
    gone(term, "File List Update Submitted");
    ASSERT_NO_FATAL_FAILURE(to_bar(term));

    std::string after;
    ASSERT_NO_FATAL_FAILURE(file_list(after));
    EXPECT_NE(after.find("NEWFILE"), std::string::npos) << after;
    code = exit_program(term);
  }
  EXPECT_EQ(code, "0\n");
}

INSTANTIATE_TEST_SUITE_P(AS400, FileListUpdateTerminal, testing::Values(HOSTS[0]),
                         [](const testing::TestParamInfo<HostSystem>&) { return std::string("System400"); });

}  // namespace
}  // namespace fvx
