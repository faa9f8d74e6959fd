// A new user's first start at the terminal, on each host system type: a
// directory that `emu5250 init` filled, the system type and keyboard
// questions, the log-on form typed and saved as defaults, a shipped
// specification loaded and run on the session bar, the leave with sign-off,
// two specifications marked and run from the main bar (which signs on by
// itself), the saved defaults read back, and the exit. Every screen on the
// road is compared with the road's film.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/text_files.h"
#include "e2e_screens/screens_fixture.h"
#include "records/transfer_spec.h"
#include "ui/logon_defaults.h"

namespace fvx::screens {
namespace {

using test::LogOnChoice;
using test::ProgramTerminal;
using test::read_text;

constexpr int RUN_WITHIN = 60;  // seconds for a batch of transfers

// Entries of the scan-code table that the shipped keyboard file names, and
// one it does not (which types key 0x0F).
const struct {
  unsigned char character;
  unsigned char scan_code;
  unsigned char shift_kind;
} SCAN_CODES[] = {
    {' ', 0x3A, 0}, {'!', 0x02, 1}, {',', 0x37, 0}, {'0', 0x0B, 0},
    {'A', 0x21, 1}, {'a', 0x21, 0}, {'~', 0x01, 1}, {0x01, 0x0F, 0},
};

class FirstStart : public ScreensAtTerminal {};

TEST_P(FirstStart, QuestionsLogOnDefaultsARunOnTheSessionBarAndTwoFromTheMainBar) {
  ASSERT_EQ(test::init_working_directory(dir_), "");
  ASSERT_NO_FATAL_FAILURE(make_shipped_specs_this_hosts());
  std::string code;
  {
    ProgramTerminal road(dir_, std::string("first") + host().tag, film("first_start"));
    ASSERT_TRUE(road.start(std::string("--system ") + host().tag));

    // The two questions of a directory without signon.dat and scancode.tbl.
    ASSERT_TRUE(road.filmed("system_type_question", "Select Default System Type"));
    road.list_item(host().list_index);
    ASSERT_TRUE(road.filmed("scan_code_question", "Select the Desired Scan Code Table"));
    road.keys("Enter");
    ASSERT_TRUE(road.filmed("main_bar", test::MAIN_BAR));
    EXPECT_EQ(read_text("signon.dat"), read_text(host().signon));
    const std::string table = read_text("scancode.tbl");
    ASSERT_EQ(table.size(), 256u);
    for (const auto& c : SCAN_CODES) {
      EXPECT_EQ(static_cast<unsigned char>(table[2 * c.character]), c.scan_code) << int{c.character};
      EXPECT_EQ(static_cast<unsigned char>(table[2 * c.character + 1]), c.shift_kind) << int{c.character};
    }

    // F1 on the main bar: the help of "Log On".
    road.keys("F1");
    ASSERT_TRUE(road.filmed("main_bar_help", "signs a display session of the emulator on to the host"));
    road.keys("Escape");
    ASSERT_TRUE(road.gone("signs a display session"));

    // The log-on form of a new user: the default system type, nothing else.
    road.keys("Enter");
    ASSERT_TRUE(road.filmed("log_on_form_new", "Host System Type:"));
    // The cursor starts on the session; the system type from its list.
    road.keys("Tab Enter");
    ASSERT_TRUE(road.filmed("host_systems_list", "Host Systems"));
    road.list_item(host().list_index);
    ASSERT_TRUE(road.gone("Host Systems"));
    // User ID, Ferrovex ID, password, Ferrovex password, in screen order.
    road.keys("Tab");
    road.type("fvxuser");
    road.keys("Tab");
    road.type("fvx1");
    road.keys("Tab");
    road.type("fvxpass");
    road.keys("Tab");
    road.type("pw01");
    ASSERT_TRUE(road.filmed("log_on_form_typed", "Ferrovex Password: ****"));
    // A resize of the terminal leaves the form as typed.
    road.terminal().resize(100, 30);
    road.terminal().resize(80, 25);
    ASSERT_TRUE(road.filmed("log_on_form_typed", "Ferrovex Password: ****"));

    road.keys("Escape");
    ASSERT_TRUE(road.filmed("log_on_exit_list", "Log On or Continue"));
    road.list_item(static_cast<int>(LogOnChoice::SaveAsDefaults));
    ASSERT_TRUE(road.gone("Log On or Continue"));
    EXPECT_EQ(std::filesystem::file_size(LOGON_DEFAULTS_FILE), SPEC_HEADER_SIZE);
    TransferSpec saved{};
    ASSERT_TRUE(read_logon_defaults(saved));
    EXPECT_EQ(fixed_text(saved.system_type), host().type);
    EXPECT_EQ(fixed_text(saved.user_id), "FVXUSER");
    EXPECT_EQ(fixed_text(saved.password), "FVXPASS");
    EXPECT_EQ(fixed_text(saved.app_user_id), "FVX1");
    EXPECT_EQ(fixed_text(saved.app_password), "PW01");
    EXPECT_EQ(read_text(LOGON_DEFAULTS_FILE).find("FVXPASS"), std::string::npos) << "the password is scrambled";

    ASSERT_TRUE(road.log_on_choice(LogOnChoice::LogOn));
    ASSERT_TRUE(road.shown(test::SESSION_BAR));
    ASSERT_TRUE(road.filmed("session_bar", "Current Transfer Specification:"));

    // Create/Load, "Load Transfer Specification", the shipped CUSTVAR.
    road.bar_item(CREATE_LOAD_ITEM);
    ASSERT_TRUE(road.filmed("create_load_pull_down", CREATE_LOAD_PULL_DOWN));
    road.list_item(0);
    ASSERT_TRUE(road.filmed("load_spec_list", "HELLOSRC"));
    const int custvar = road.row_in_list("Load Transfer Specification", "│ CUSTVAR ");
    ASSERT_GE(custvar, 0);
    road.list_item(custvar);
    ASSERT_TRUE(road.shown("View:           CUSTRD"));
    road.keys("Escape");  // the pull-down, which covers the window's title
    ASSERT_TRUE(road.filmed("custvar_loaded", "Current Transfer Specification: CUSTVAR   Transfer Type: Receive"));
    EXPECT_NE(road.screen().find("PC File:        CUSTOMER.CSV"), std::string::npos) << road.screen();
    EXPECT_EQ(road.screen().find("Selection Criteria Entries") != std::string::npos, host().views) << road.screen();

    // "Run Transfer" on the session bar: the list starts on CUSTVAR, and
    // the sign-on in force is used.
    road.bar_item(0);
    ASSERT_TRUE(road.filmed("run_list_on_the_session_bar", test::MARKING_STATUS));
    road.keys("Enter");
    ASSERT_TRUE(road.gone(test::MARKING_STATUS, RUN_WITHIN));
    ASSERT_TRUE(road.filmed("custvar_ran", test::MENU_STATUS));
    const std::string log = read_text("ferrovex.log");
    EXPECT_NE(log.find("Transfer Specification CUSTVAR.xfr Successfully Completed\r\n8 Records"), std::string::npos)
        << log;
    EXPECT_EQ(log.find("Logging Onto Host"), std::string::npos) << "the sign-on in force was used: " << log;
    EXPECT_EQ(test::without_cr(read_text("CUSTOMER.CSV")), query(CUSTOMERS_QUERY));

    ASSERT_TRUE(road.leave(true));
    ASSERT_TRUE(road.filmed("main_bar_after_sign_off", test::MAIN_BAR));

    // Signed off: "Run Transfer" of the main bar finds the sign-on screen;
    // CUSTDIF and CUSTVAR marked, CUSTUP between them not.
    std::filesystem::remove("CUSTOMER.CSV");
    road.bar_item(1);
    ASSERT_TRUE(road.shown(test::MARKING_STATUS));
    road.keys("F5 Down Down F5");
    ASSERT_TRUE(road.filmed("run_list_marked", "*CUSTVAR"));
    EXPECT_NE(road.screen().find("*CUSTDIF"), std::string::npos) << road.screen();
    EXPECT_NE(road.screen().find(" CUSTUP"), std::string::npos) << road.screen();
    EXPECT_EQ(road.screen().find("*CUSTUP"), std::string::npos) << road.screen();
    road.keys("Enter");
    // The list's status line stays through the batch; the main bar's comes
    // back once it is over. (Each result box shows for a second only, too
    // short to be sure a capture sees it on a loaded machine: the run log
    // says how each transfer ended.)
    ASSERT_TRUE(road.gone(test::MARKING_STATUS, RUN_WITHIN));
    ASSERT_TRUE(road.filmed("main_bar_after_the_run", test::MENU_STATUS));
    EXPECT_EQ(read_text("ferrovex.trn"), "CUSTDIF\r\nCUSTVAR\r\n");
    const std::string batch = read_text("ferrovex.log");
    EXPECT_NE(batch.find("Logging Onto Host\r\nTransfer Specification CUSTDIF.xfr Successfully Completed\r\n8 Records"),
              std::string::npos)
        << batch;
    EXPECT_NE(batch.find("Transfer Specification CUSTVAR.xfr Successfully Completed\r\n8 Records"), std::string::npos)
        << batch;
    EXPECT_EQ(batch.find("CUSTUP"), std::string::npos) << batch;
    EXPECT_TRUE(std::filesystem::exists("CUSTOMER.DIF"));
    EXPECT_EQ(test::without_cr(read_text("CUSTOMER.CSV")), query(CUSTOMERS_QUERY));
    EXPECT_FALSE(std::filesystem::exists("CUSTOMER.WKS"));

    // The next start of the form reads the saved defaults back.
    road.bar_item(0);
    ASSERT_TRUE(road.filmed("log_on_form_with_defaults", "User ID:   FVXUSER"));
    ASSERT_TRUE(road.log_on_choice(LogOnChoice::Exit));
    ASSERT_TRUE(road.shown(test::MAIN_BAR));
    code = road.exit_program();
    road.expect_film_done();
  }
  EXPECT_EQ(code, "0\n");
}

INSTANTIATE_TEST_SUITE_P(HostSystems, FirstStart, testing::ValuesIn(HOSTS), host_test_name);

}  // namespace
}  // namespace fvx::screens
