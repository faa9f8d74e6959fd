// The log-on form headless: its screen in both modes, the System 38 rule,
// the exit list, "Save As Defaults" and the "logon.dat" it writes and
// reads back, damaged defaults files, and the values it leaves in
// current_spec and in the sign-on record.
#include "ui/log_on_form.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "dos/files.h"
#include "messages/messages.h"
#include "records/transfer_spec.h"
#include "session/session.h"
#include "testing/golden_screen.h"
#include "testing/temp_dir.h"
#include "toolkit/help.h"
#include "toolkit/toolkit.h"
#include "toolkit/toolkit_test_fixture.h"
#include "ui/logon_defaults.h"
#include "ui/screen_frame.h"

namespace fvx {
namespace {

using Bytes = std::vector<std::uint8_t>;
using tk::K_DOWN;
using tk::K_END;
using tk::K_ENTER;
using tk::K_ESC;
using tk::K_F9;
using tk::K_TAB;
using tk::K_UP;

// The fields in the order TAB visits them (by their screen positions).
enum Stop { AT_SESSION, AT_SYSTEM_TYPE, AT_USER_ID, AT_APP_USER_ID, AT_PASSWORD, AT_APP_PASSWORD, AT_MENU };

// The exit list's items, from the top.
constexpr int LOG_ON = 0;
constexpr int SKIP = 1;
constexpr int EXIT = 2;
constexpr int CONTINUE = 3;
constexpr int SAVE_DEFAULTS = 4;

class LogOnFormTest : public tk::test::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    reset_spec(current_spec);
    set_fixed_text(current_spec.system_type, "AS/400");
    // Display sessions 1 and 2 and 4 (3 is a printer session).
    session_table.entries = {0x1000, 0x1100, 0, 0x1300, 0, 0, 0};
  }
  void TearDown() override {
    reset_session_state();
    ToolkitTest::TearDown();
  }

  // Keys that leave the form through its exit list on item `item`.
  static void leave_by(int item) {
    tk::push_keys({K_ESC});
    for (int i = 0; i < item; ++i) tk::push_keys({K_DOWN});
    tk::push_keys({K_ENTER});
  }
  // Moves from the first field to `stop`.
  static void tab_to(int stop) {
    for (int i = 0; i < stop; ++i) tk::push_keys({K_TAB});
  }

  // Runs the form in `mode`; the boxes it showed go to `boxes`.
  int run(int mode, LogonParams& params, std::string* boxes = nullptr) {
    testing::internal::CaptureStderr();
    const int result = log_on_form(mode, params);
    const std::string err = testing::internal::GetCapturedStderr();
    if (boxes != nullptr) *boxes = err;
    return result;
  }

  test::ScopedWorkingDirectory dir_;
};

TransferSpec defaults_with(const char* system, const char* user, const char* session, const char* app_user,
                           const char* app_password) {
  TransferSpec spec{};
  reset_spec(spec);
  set_fixed_text(spec.system_type, system);
  set_fixed_text(spec.user_id, user);
  set_fixed_text(spec.password, "SECRET");
  set_fixed_text(spec.user_menu, "MAIN");
  set_fixed_text(spec.signon_library, "QGPL");
  set_fixed_text(spec.procedure, "START");
  set_fixed_text(spec.session, session);
  set_fixed_text(spec.app_user_id, app_user);
  set_fixed_text(spec.app_password, app_password);
  return spec;
}

void put_file(const std::string& name, const Bytes& bytes) {
  auto file = dos::File::open(name, dos::OpenMode::Create);
  ASSERT_TRUE(file.ok());
  ASSERT_TRUE(file.value().write_all(bytes));
}

Bytes file_bytes(const std::string& name) {
  auto bytes = dos::read_whole_file(name);
  return bytes.ok() ? bytes.value() : Bytes{};
}

TEST_F(LogOnFormTest, BothModesOnTheScreen) {
  ASSERT_TRUE(write_logon_defaults(defaults_with("AS/400", "FVXUSER", "Session 2", "FVX1", "PW01")).ok());
  struct Case {
    int mode;
    const char* system;  // of current_spec, for edit mode
    const char* golden;
    Msg status;
  } cases[] = {
      {LOG_ON_MODE, "", "log_on_form", Msg::STATUS_LOG_ON_FORM},
      {EDIT_MODE, "System 38", "log_on_form_edit_system_38", Msg::STATUS_FORM},
  };
  for (const auto& c : cases) {
    if (c.mode == EDIT_MODE) {
      current_spec = defaults_with(c.system, "QSECOFR", "1st Avail. Session", "AB", "CD");
      set_fixed_text(current_spec.force_log_on, "Yes");
    }
    std::string screen;
    std::string status;
    tk::bind_hot_key(K_F9, [&] {
      screen = test::screen_for_golden();
      status = tk::status_line();
    });
    tk::push_keys({K_F9});
    if (c.mode == LOG_ON_MODE) leave_by(EXIT);
    else tk::push_keys({K_ESC});  // nothing changed: no query
    LogonParams params{};
    run(c.mode, params);
    test::expect_screen(screen, c.golden);
    EXPECT_TRUE(tk::keys_exhausted());
    EXPECT_EQ(status.rfind(message_text(c.status), 0), 0u) << status;
  }
}

TEST_F(LogOnFormTest, TypedTextIsUpperCaseAndStopsAtEachFieldsMaximum) {
  tk::push_keys({K_F9});
  tab_to(AT_USER_ID);
  tk::push_text("fvxuser1234567");  // 10 characters fit
  tk::push_keys({K_TAB});
  tk::push_text("fvx12");  // 4 fit
  tk::push_keys({K_TAB});
  tk::push_text("fvxpass");
  tk::push_keys({K_TAB});
  tk::push_text("pw01");
  // Keys the form does not use leave the data as typed.
  tk::push_keys({tk::K_F2, tk::K_F3, tk::K_F4, tk::K_F6, tk::K_F7, tk::K_PGUP, tk::K_PGDN});
  leave_by(EXIT);
  tk::bind_hot_key(K_F9, [] {});
  LogonParams params{};
  EXPECT_EQ(run(LOG_ON_MODE, params), EXIT_CHOSEN);
  EXPECT_EQ(fixed_text(current_spec.user_id), "FVXUSER123");
  EXPECT_EQ(fixed_text(current_spec.app_user_id), "FVX1");
  EXPECT_EQ(fixed_text(current_spec.password), "FVXPASS");
  EXPECT_EQ(fixed_text(current_spec.app_password), "PW01");
}

TEST_F(LogOnFormTest, System38MakesMenuLibraryAndProcedureDisplayOnly) {
  struct Case {
    const char* name;
    const char* initial;
    std::vector<int> choose;  // keys in the host systems list
    bool display_only;
  } cases[] = {
      {"built from System 38", "System 38", {K_ESC}, true},
      {"built from AS/400", "AS/400", {K_ESC}, false},
      {"System 38 chosen", "AS/400", {K_UP, K_ENTER}, true},
      {"AS/400 chosen after System 38", "System 38", {K_DOWN, K_ENTER}, false},
      {"System 36 chosen after System 38", "System 38", {K_UP, K_ENTER}, false},
      {"System 38 chosen again", "System 38", {K_ENTER}, true},
  };
  for (const auto& c : cases) {
    current_spec = defaults_with(c.initial, "U", "1st Avail. Session", "", "");
    LogOnForm form(LOG_ON_MODE);  // no logon.dat: the form starts from current_spec
    std::vector<bool> seen;
    tk::bind_hot_key(K_F9, [&] {
      for (int field : {3, 4, 5}) seen.push_back(form.form().display_only(field));
    });
    tab_to(AT_SYSTEM_TYPE);
    tk::push_keys({K_ENTER});
    for (int k : c.choose) tk::push_keys({k});
    tk::push_keys({K_F9});
    leave_by(EXIT);
    LogonParams params{};
    EXPECT_EQ(form.run(params), EXIT_CHOSEN) << c.name;
    EXPECT_EQ(seen, std::vector<bool>(3, c.display_only)) << c.name;
  }
}

TEST_F(LogOnFormTest, TheExitListsItems) {
  const std::string need_app = "Ferrovex ID and Password MUST be specified.\n";
  const std::string need_session = "You Must Specify The Logged On Session Number.\n";
  struct Case {
    const char* name;
    const char* session;
    const char* app_user;
    std::vector<int> items;  // chosen in turn; ESC ends the box of a refused one
    int result;
    std::string boxes;
  } cases[] = {
      {"log on", "1st Avail. Session", "FVX1", {LOG_ON}, LOG_ON_CHOSEN, ""},
      {"log on without the Ferrovex ID", "1st Avail. Session", "", {LOG_ON, EXIT}, EXIT_CHOSEN, need_app},
      {"skip needs a session number", "1st Avail. Session", "FVX1", {SKIP, EXIT}, EXIT_CHOSEN, need_session},
      {"skip on session 2", "Session 2", "FVX1", {SKIP}, SKIP_HOST_LOG_ON_CHOSEN, ""},
      {"skip without the Ferrovex ID", "Session 2", "", {SKIP, EXIT}, EXIT_CHOSEN, need_app},
      {"blanks are no Ferrovex ID", "Session 2", "    ", {LOG_ON, EXIT}, EXIT_CHOSEN, need_app},
      {"continue stays", "Session 2", "FVX1", {CONTINUE, SKIP}, SKIP_HOST_LOG_ON_CHOSEN, ""},
      {"exit", "Session 2", "FVX1", {EXIT}, EXIT_CHOSEN, ""},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(write_logon_defaults(defaults_with("AS/400", "FVXUSER", c.session, c.app_user, "PW01")).ok());
    for (std::size_t i = 0; i < c.items.size(); ++i) {
      leave_by(c.items[i]);
      if (c.items[i] != CONTINUE && i + 1 < c.items.size()) tk::push_keys({K_ESC});  // the refusal's box
    }
    LogonParams params{};
    std::string boxes;
    EXPECT_EQ(run(LOG_ON_MODE, params, &boxes), c.result) << c.name;
    EXPECT_EQ(boxes, c.boxes) << c.name;
  }
  // ESC in the list keeps the form: the next ESC opens the list again.
  tk::push_keys({K_ESC, K_ESC});
  leave_by(EXIT);
  LogonParams params{};
  EXPECT_EQ(run(LOG_ON_MODE, params), EXIT_CHOSEN);
}

TEST_F(LogOnFormTest, HelpTopicsOfTheFieldsTheListAndTheSessionMessage) {
  ASSERT_TRUE(write_logon_defaults(defaults_with("AS/400", "FVXUSER", "1st Avail. Session", "FVX1", "PW01")).ok());
  std::vector<int> topics;
  tk::bind_hot_key(K_F9, [&] { topics.push_back(tk::help_topic()); });
  for (int i = 0; i < 9; ++i) tk::push_keys({K_F9, K_TAB});
  tk::push_keys({K_ESC, K_F9, K_DOWN, K_ENTER, K_F9, K_ESC});  // the list; "Skip" and its box
  leave_by(EXIT);
  LogonParams params{};
  run(LOG_ON_MODE, params);
  // Session, system type, user ID, Ferrovex ID, password, Ferrovex
  // password, menu, library, procedure; the exit list; message 64.
  EXPECT_EQ(topics, (std::vector<int>{34, 28, 29, 36, 30, 37, 31, 32, 33, 71, 52}));
}

TEST_F(LogOnFormTest, LeavingFillsTheSpecificationAndTheSignOnRecord) {
  struct Case {
    const char* system;
    const char* session;
    int system_code;
    int session_number;
  } cases[] = {
      {"System 36", "Session 4", 1, 4},
      {"System 38", "1st Avail. Session", 2, 0},
      {"AS/400", "Session 2", 3, 2},
  };
  for (const auto& c : cases) {
    // A two-character Ferrovex ID and a one-character password.
    ASSERT_TRUE(write_logon_defaults(defaults_with(c.system, "FVXUSER", c.session, "AB", "P")).ok());
    leave_by(LOG_ON);
    LogonParams params{};
    std::memset(&params, 0x55, sizeof params);  // every byte is written
    ASSERT_EQ(run(LOG_ON_MODE, params), LOG_ON_CHOSEN);
    EXPECT_EQ(fixed_text(current_spec.app_user_id), "AB  ");
    EXPECT_EQ(fixed_text(current_spec.app_password), "P   ");
    EXPECT_EQ(fixed_text(current_spec.session), c.session);
    EXPECT_EQ(fixed_text(current_spec.force_log_on), "No");
    EXPECT_EQ(params.system_type.get(), c.system_code) << c.system;
    EXPECT_EQ(params.session.get(), c.session_number) << c.session;
    EXPECT_EQ(fixed_text(params.user_id), "FVXUSER");
    EXPECT_EQ(fixed_text(params.password), "SECRET");
    EXPECT_EQ(fixed_text(params.user_menu), "MAIN");
    EXPECT_EQ(fixed_text(params.library), "QGPL");
    EXPECT_EQ(fixed_text(params.procedure), "START");
    EXPECT_EQ(std::string(params.app_user_id, 5), std::string("AB  \0", 5));
    EXPECT_EQ(std::string(params.app_password, 5), std::string("P   \0", 5));
    EXPECT_EQ(params.unused_2[0] | params.unused_2[1] | params.unused_71, 0);
  }
}

TEST_F(LogOnFormTest, SaveAsDefaultsWritesTheRecordThatTheNextFormReads) {
  set_fixed_text(current_spec.name, "CUSTVAR");
  set_fixed_text(current_spec.force_log_on, "Yes");
  set_fixed_text(current_spec.view_name, "CUSTRD");
  tab_to(AT_USER_ID);
  tk::push_text("fvxuser");
  tk::push_keys({K_TAB});
  tk::push_text("ab");
  tk::push_keys({K_TAB, K_TAB});
  tk::push_text("x");
  tk::push_keys({K_UP, K_UP, K_UP});  // back to the session field
  tk::push_keys({K_ENTER, K_UP, K_UP, K_ENTER});  // from "1st Avail. Session" up to "Session 2"
  leave_by(SAVE_DEFAULTS);
  leave_by(EXIT);
  LogonParams params{};
  ASSERT_EQ(run(LOG_ON_MODE, params), EXIT_CHOSEN);

  const Bytes saved = file_bytes(LOGON_DEFAULTS_FILE);
  ASSERT_EQ(saved.size(), 290u);
  struct stat st {};
  ASSERT_EQ(stat(LOGON_DEFAULTS_FILE, &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  TransferSpec expected{};
  reset_spec(expected);
  set_fixed_text(expected.system_type, "AS/400");
  set_fixed_text(expected.user_id, "FVXUSER");
  set_fixed_text(expected.session, "Session 2");
  set_fixed_text(expected.app_user_id, "AB");  // as typed: no blanks
  set_fixed_text(expected.app_password, "X");
  scramble_secret_fields(expected);
  EXPECT_EQ(std::memcmp(saved.data(), &expected, 290), 0) << "reset values, force log-on No, scrambled secrets";
  // The empty password field: each byte is its complement plus its place.
  for (std::size_t i = 0; i < 11; ++i) EXPECT_EQ(saved[174 + i], static_cast<std::uint8_t>(255 + i)) << i;

  // "Exit" after the save: the form's values stay in current_spec, the
  // rest is what the reset left (no name, no view).
  EXPECT_EQ(fixed_text(current_spec.user_id), "FVXUSER");
  EXPECT_EQ(fixed_text(current_spec.app_user_id), "AB  ");
  EXPECT_EQ(fixed_text(current_spec.name), "");
  EXPECT_EQ(fixed_text(current_spec.view_name), "");

  // The next start of the form reads the file back.
  reset_spec(current_spec);
  std::string screen;
  tk::bind_hot_key(K_F9, [&] { screen = tk::screen_text(); });
  tk::push_keys({K_F9});
  leave_by(EXIT);
  run(LOG_ON_MODE, params);
  EXPECT_NE(screen.find("User ID:   FVXUSER"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Host Session: Session 2"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Ferrovex ID:       AB "), std::string::npos) << screen;
  EXPECT_EQ(fixed_text(current_spec.app_password), "X   ");
}

TEST_F(LogOnFormTest, ADefaultsFileThatCannotBeWrittenIsReportedAndTheFormStays) {
  std::filesystem::create_directory(LOGON_DEFAULTS_FILE);  // neither removed nor opened
  leave_by(SAVE_DEFAULTS);
  tk::push_keys({K_ESC});  // the message box
  leave_by(EXIT);
  LogonParams params{};
  std::string boxes;
  EXPECT_EQ(run(LOG_ON_MODE, params, &boxes), EXIT_CHOSEN);
  EXPECT_EQ(boxes, "Error 21 Opening File logon.dat\n");
}

TEST_F(LogOnFormTest, DamagedDefaultsOpenWithWhatCanBeRead) {
  TransferSpec good = defaults_with("System 38", "FVXUSER", "Session 2", "FVX1", "PW01");
  scramble_secret_fields(good);
  const auto* good_bytes = reinterpret_cast<const std::uint8_t*>(&good);
  Bytes short_file(good_bytes, good_bytes + 180);  // into the password field
  Bytes unterminated(290, 'A');
  Bytes odd_bytes(good_bytes, good_bytes + 290);
  odd_bytes[163 + 3] = 0x07;  // "FVX" then a control character
  odd_bytes[150] = static_cast<std::uint8_t>(0xC8);
  Bytes unknown = odd_bytes;
  std::memcpy(unknown.data() + 150, "OS/2\0", 5);
  std::memcpy(unknown.data() + 218, "Session 9\0", 10);

  struct Case {
    const char* name;
    Bytes bytes;
    const char* user_id;
    const char* system_type;  // as the form holds it
    const char* first_system;  // highlighted when the host systems list opens
    const char* first_session;
  } cases[] = {
      {"short", short_file, "FVXUSER", "System 38", "System 38", "1st Avail. Session"},
      {"unterminated", unterminated, "AAAAAAAAAA", "AAAAAAAAAAAA", "System 36", "Session 1"},
      {"bytes outside 32-126", odd_bytes, "FVX", "", "System 36", "Session 2"},
      {"values in no list", unknown, "FVX", "OS/2", "System 36", "Session 1"},
  };
  for (const auto& c : cases) {
    put_file(LOGON_DEFAULTS_FILE, c.bytes);
    reset_spec(current_spec);
    set_fixed_text(current_spec.password, "PLAIN");
    LogOnForm form(LOG_ON_MODE);
    std::string user;
    std::string system;
    std::string highlighted_system;
    std::string highlighted_session;
    tk::bind_hot_key(K_F9, [&] {
      user = form.form().text(1);
      system = form.form().text(0);
    });
    // The lists open on the first item when the value is in neither;
    // ENTER takes the highlighted one.
    tk::push_keys({K_F9});
    tk::push_keys({K_ENTER, K_ENTER});  // the session list
    tk::push_keys({K_TAB, K_ENTER, K_ENTER});  // the host systems list
    leave_by(EXIT);
    LogonParams params{};
    EXPECT_EQ(form.run(params), EXIT_CHOSEN) << c.name;
    EXPECT_EQ(user, c.user_id) << c.name;
    EXPECT_EQ(system, c.system_type) << c.name;
    EXPECT_EQ(fixed_text(current_spec.system_type), c.first_system) << c.name;
    EXPECT_EQ(fixed_text(current_spec.session), c.first_session) << c.name;
    if (std::string(c.name) == "short") {
      // The file ends inside the password: what it holds is unscrambled,
      // the rest keeps the plain value it had.
      EXPECT_EQ(std::string(current_spec.password, 6), std::string("SECRET", 6));
    }
  }
}

TEST_F(LogOnFormTest, EditModeAcceptsWithForceLogOnOrLeavesEverythingAsItWas) {
  struct Case {
    const char* name;
    std::vector<int> keys;
    int result;
    const char* force;
    const char* user_id;
  } cases[] = {
      // TAB order in edit mode: session, system type, force log-on, user ID.
      {"save", {K_TAB, K_TAB, K_TAB, 'Q', K_ESC, K_ENTER}, 0, "No", "Q"},
      {"force log-on chosen and saved", {K_TAB, K_TAB, K_ENTER, K_UP, K_ENTER, K_ESC, K_ENTER}, 0, "Yes", "QSECOFR"},
      {"no changes: no query", {K_ESC}, 1, "No", "QSECOFR"},
      {"changes dropped", {K_TAB, K_TAB, K_TAB, 'Q', K_ESC, K_DOWN, K_ENTER}, 1, "No", "QSECOFR"},
  };
  for (const auto& c : cases) {
    current_spec = defaults_with("AS/400", "QSECOFR", "1st Avail. Session", "AB", "CD");
    for (int k : c.keys) tk::push_keys({k});
    LogonParams params{};
    EXPECT_EQ(run(EDIT_MODE, params), c.result) << c.name;
    EXPECT_EQ(fixed_text(current_spec.force_log_on), c.force) << c.name;
    EXPECT_EQ(fixed_text(current_spec.user_id), c.user_id) << c.name;
    EXPECT_TRUE(tk::keys_exhausted()) << c.name;
  }
}

}  // namespace
}  // namespace fvx
