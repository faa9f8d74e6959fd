// The host link against the emulator and the simulated host over the demo
// database: sign-on and sign-off, the host application, every catalogue
// service, the host's error replies.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include "dos/clock.h"
#include "dos/command.h"
#include "dos/files.h"
#include "emu5250/emulator.h"
#include "emu5250/host_wiring.h"
#include "host/catalogue.h"
#include "host/host_app.h"
#include "host/host_messages.h"
#include "host/request_codes.h"
#include "host/signon.h"
#include "host/signon_config.h"
#include "keyscan/keyscan.h"
#include "session/session.h"
#include "testing/temp_dir.h"

namespace fvx {
namespace {

using emu::EmulatorSetup;
using emu::SessionKind;
using hostsim::SystemType;

// The program's waits count seconds of this clock: one lasts 200 ms, so
// that a refused sign-on (a 90-second wait) is seen in 18 seconds, while a
// 5-second key wait still allows a loaded machine about a second. The host
// answers within milliseconds, far inside every shortened wait.
class FastClock final : public dos::Clock {
 public:
  // Built on the steady clock, so setting the machine's time cannot stretch or cut a wait. Its
  // epoch is arbitrary: only the difference of two readings means anything. Readings 1000 ms apart
  // differ by 5.
  std::uint32_t seconds() override {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() / 200);
  }
  dos::LocalTime local_time() override { return dos::system_clock().local_time(); }
  // Polling keeps its real pace; only the counted deadline is shortened.
  void poll_pause(std::uint32_t polls) override { dos::system_clock().poll_pause(polls); }
  // Divides by 5, the same ratio as seconds(), so delays and counted waits shrink together. A
  // delay below 5 ms becomes a sleep of zero.
  void delay_ms(std::uint32_t milliseconds) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds / 5));
  }
};

// Fills a zeroed sign-on record with the demo user; the tests of refusals replace one of the two
// passwords. Session 0 asks host_log_on for the first usable session, which it writes back into
// the record. The texts are copied without a length check, so a new value must fit its field with
// the closing zero.
LogonParams logon(std::uint16_t system_type, std::uint16_t session, const char* password = "FVXPASS",
                  const char* app_password = "PW01") {
  LogonParams p{};
  p.system_type.set(system_type);
  p.session.set(session);
  std::strcpy(p.user_id, "FVXUSER");
  std::strcpy(p.password, password);
  std::strcpy(p.library, "SALESLIB");
  std::strcpy(p.app_user_id, "FVX1");
  std::strcpy(p.app_password, app_password);
  return p;
}

// Cuts a list of fixed-width slots into names without their trailing blanks: "QGPL      SALES
// " at width 10 gives "QGPL" and "SALES". Blanks inside a slot stay. An all-blank slot gives an
// empty string, because npos + 1 wraps to 0, and a tail shorter than width is dropped.
std::vector<std::string> entries(const HostList& list, std::size_t width) {
  std::vector<std::string> out;
  for (std::size_t at = 0; at + width <= list.size(); at += width) {
    std::string name(list.data() + at, width);
    out.push_back(name.substr(0, name.find_last_not_of(' ') + 1));
  }
  return out;
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Addresses a library, file or member for the list, field and existence services. The view name is
// not set here; a caller that saves a view adds it.
ViewRecord record_for(const char* library, const char* file = "", const char* member = "") {
  ViewRecord record;
  record.head.type_code.set(VIEW_TYPE_READ);
  set_fixed_text(record.head.library, library);
  set_fixed_text(record.head.file, file);
  set_fixed_text(record.head.member, member);
  return record;
}

// The name is padded before the type letter is added, so the letter stands in a fixed column:
// "SRC2" as a library view becomes "SRC2  L", the same form the view list returns.
ViewRecord named_view(const char* name, std::uint16_t type) {
  ViewRecord record;
  record.head.type_code.set(type);
  set_fixed_text(record.head.view_name, padded_name(name, VIEW_NAME_WIDTH) + view_type_letter(type));
  return record;
}

// The emulator at a private PC memory image that the session layer finds,
// with the key table of its shipped keyboard file.
class ResidentEmulator {
 public:
  // A constructor cannot use the ASSERT macros, which return from the function, so failures are
  // recorded and it returns by hand. After a failed start emulator_ stays null and the environment
  // is left as it was.
  ResidentEmulator(const std::string& directory, const EmulatorSetup& setup, const emu::HostConnectionFactory& hosts) {
    const std::string image = directory + "/pcmem";
    auto started = emu::Emulator::start(image, setup, hosts);
    if (!started.ok()) {
      ADD_FAILURE() << started.error().message;
      return;
    }
    emulator_ = std::move(started.value());
    // Names the image for the session layer, so it has to be set before start() calls
    // find_emulator(). The reset after it drops what an earlier test's emulator left in the shared
    // session state.
    setenv("FERROVEX_PCMEM", image.c_str(), 1);
    reset_session_state();
    auto keyboard = dos::read_whole_file(dos::find_data_file("emu5250.cfs"));
    EXPECT_TRUE(keyboard.ok());
    if (!keyboard.ok()) return;
    MemoryLineSource source(keyboard.value());
    // The table is global, so the parsed keys serve every later key lookup in the process, not
    // just this object.
    EXPECT_TRUE(parse_keyscan_section(source, scan_code_table));
  }
  // The session state is reset while the emulator still runs, so that nothing refers to its image
  // once it stops. The pointer is null when the start failed.
  ~ResidentEmulator() {
    reset_session_state();
    if (emulator_) emulator_->stop();
  }

 private:
  std::unique_ptr<emu::Emulator> emulator_;
};

// Gives each test its own working directory, database, emulator and clock. SetUp leaves the
// emulator out, because the tests differ in their sessions: each calls start() first. The
// directory member is built before SetUp runs, so the relative "signon.dat" lands inside it.
class HostLinkIntegrationTest : public testing::Test {
 protected:
  void SetUp() override {
    dos::set_clock(&clock);
    // Records the text and returns at once, so that no test waits for a key; a test can then check
    // that nothing was shown.
    set_host_message_box([this](const std::string& text) { shown.push_back(text); });
    // One "signon.dat" with the blocks of all three shipped descriptions.
    std::ofstream out("signon.dat", std::ios::binary);
    for (const char* name : {"signon.36", "signon.38", "signon.400"}) {
      auto bytes = dos::read_whole_file(dos::find_data_file(name));
      ASSERT_TRUE(bytes.ok()) << name;
      out.write(reinterpret_cast<const char*>(bytes.value().data()), static_cast<std::streamsize>(bytes.value().size()));
    }
  }
  // The order matters: the emulator stops while the fast clock is still in place, and only then is
  // the clock taken out. Both the message recorder and the clock pointer lead into this fixture
  // and must be gone before it is destroyed.
  void TearDown() override {
    release_catalogue_buffers();
    set_host_message_box(nullptr);
    emulator.reset();
    dos::set_clock(nullptr);
    unsetenv("FERROVEX_PCMEM");
  }

  // An emulator with these sessions over a fresh demo database.
  void start(std::vector<emu::SessionSetup> sessions, hostsim::HostFaults faults = {}) {
    auto hosts = emu::make_database_hosts(dir.path().string() + "/host.db", faults);
    ASSERT_TRUE(hosts.ok()) << hosts.error().message;
    emulator = std::make_unique<ResidentEmulator>(dir.path().string(), EmulatorSetup{std::move(sessions), ""},
                                                  hosts.value());
    ASSERT_EQ(find_emulator(), 0);
  }

  // Installed by address, so it has to live until TearDown takes it out again.
  FastClock clock;
  test::ScopedWorkingDirectory dir;
  std::unique_ptr<ResidentEmulator> emulator;
  std::vector<std::string> shown;
};

// One session of each system type runs the whole cycle in turn: sign on, start the application,
// ask one service, end the application, sign off.
TEST_F(HostLinkIntegrationTest, SignOnStartEndAndSignOffOnEachSystemType) {
  start({{SessionKind::Display, SystemType::System36},
         {SessionKind::Display, SystemType::System38},
         {SessionKind::Display, SystemType::AS400}});
  for (std::uint16_t type : {SYSTEM_36, SYSTEM_38, AS_400}) {
    SCOPED_TRACE(type);
    // The type code doubles as the session number, so the sessions above must stand in the order
    // of the codes.
    LogonParams params = logon(type, type);
    ASSERT_EQ(host_log_on(params), RC_OK);
    ASSERT_EQ(host_start_app(params), RC_OK);
    EXPECT_STREQ(params.app_user_id, "FVX1");
    HostList libraries;
    ASSERT_EQ(host_library_list(libraries), RC_OK);
    EXPECT_TRUE(contains(entries(libraries, HOST_NAME_WIDTH), "SALESLIB"));
    ASSERT_EQ(host_end_app(), RC_OK);
    ASSERT_EQ(host_log_off(params), RC_OK);
    // Signed off: a second sign-off finds the sign-on screen.
    EXPECT_EQ(host_log_off(params), RC_NOT_SIGNED_ON);
  }
  EXPECT_TRUE(shown.empty());
}

TEST_F(HostLinkIntegrationTest, FirstAvailableSessionPassesANonDisplaySession) {
  start({{SessionKind::Printer, SystemType::AS400}, {SessionKind::Display, SystemType::AS400}});
  // Slot 0 belongs to session 1, the printer session; its zero entry keeps it out of the search
  // for a free session.
  EXPECT_EQ(session_table.entries[0], 0);
  LogonParams params = logon(AS_400, 0);
  ASSERT_EQ(host_log_on(params), RC_OK);
  // The search result comes back as a session number counted from 1, and the later sign-off uses
  // it.
  EXPECT_EQ(params.session.get(), 2);
  ASSERT_EQ(host_start_app(params), RC_OK);
  ASSERT_EQ(host_end_app(), RC_OK);
  EXPECT_EQ(host_log_off(params), RC_OK);
}

// Two refusals at different depths. A wrong password leaves the sign-on screen up, so there is
// nothing to sign off. A wrong application password is refused by the running host application,
// after the sign-on itself has succeeded.
TEST_F(HostLinkIntegrationTest, RefusedSignOnAndRefusedIdentification) {
  start({{SessionKind::Display, SystemType::AS400}});
  LogonParams wrong = logon(AS_400, 1, "NOTIT");
  EXPECT_EQ(host_log_on(wrong), RC_STILL_SIGNON_SCREEN);
  EXPECT_EQ(host_log_off(wrong), RC_NOT_SIGNED_ON);

  LogonParams params = logon(AS_400, 1, "FVXPASS", "NOPE");
  ASSERT_EQ(host_log_on(params), RC_OK);
  // The host's error 1 in its mapped form, the same 4001 that the table in the protocol tests
  // expects.
  EXPECT_EQ(host_start_app(params), 4001);
  // The result is left unchecked, since the start was refused; what counts is that the sign-off
  // after it succeeds.
  host_end_app();
  EXPECT_EQ(host_log_off(params), RC_OK);
}

TEST_F(HostLinkIntegrationTest, AnUnknownStartCommandStartsNothing) {
  start({{SessionKind::Display, SystemType::System36}});
  LogonParams params = logon(SYSTEM_36, 1);
  ASSERT_EQ(host_log_on(params), RC_OK);
  // The start command of the other systems: the host leaves its message
  // and no marker.
  params.system_type.set(AS_400);
  EXPECT_EQ(host_start_app(params), RC_HOST_APP_NOT_STARTED);
  params.system_type.set(SYSTEM_36);
  // The failed start must leave the session signed on and usable: the right command works without
  // a new sign-on.
  ASSERT_EQ(host_start_app(params), RC_OK);
  ASSERT_EQ(host_end_app(), RC_OK);
}

// Runs each test once per system type, with the user signed on and the application started. The
// parameter picks both the simulated host and the sign-on record, so the two enumerations must
// agree in their numbers.
class CatalogueIntegrationTest : public HostLinkIntegrationTest,
                                 public testing::WithParamInterface<std::uint16_t> {
 protected:
  void SetUp() override {
    HostLinkIntegrationTest::SetUp();
    // The faults are handed over here, so a derived fixture has to fill them in before it calls
    // this SetUp.
    start({{SessionKind::Display, static_cast<SystemType>(GetParam())}}, faults);
    params = logon(GetParam(), 1);
    ASSERT_EQ(host_log_on(params), RC_OK);
    ASSERT_EQ(host_start_app(params), RC_OK);
  }
  // Also a check on every test: a service that left its exchange half done would make the end or
  // the sign-off fail. EXPECT rather than ASSERT, so that the base TearDown still runs after a
  // failure.
  void TearDown() override {
    EXPECT_EQ(host_end_app(), RC_OK);
    EXPECT_EQ(host_log_off(params), RC_OK);
    HostLinkIntegrationTest::TearDown();
  }

  hostsim::HostFaults faults;
  LogonParams params{};
};

TEST_P(CatalogueIntegrationTest, Lists) {
  HostList list;
  ASSERT_EQ(host_view_list(list), RC_OK);
  // A view entry is a name with its type letter at the end: "CUSTRDR" is the view CUSTRD of type
  // R.
  const auto views = entries(list, VIEW_LIST_ENTRY);
  EXPECT_TRUE(contains(views, "CUSTRDR"));
  EXPECT_TRUE(contains(views, "CUSTENE"));
  EXPECT_TRUE(contains(views, "SRCLIBL"));
  ASSERT_EQ(host_member_list(record_for("SALESLIB", "CUSTMAST"), list), RC_OK);
  EXPECT_EQ(entries(list, HOST_NAME_WIDTH), (std::vector<std::string>{"CUSTMAST", "CUSTNEW"}));

  // ARCHLIB holds more files than one group: first, next, previous.
  int more = -1;
  // The three calls depend on their order: next and previous move from the group fetched before
  // them, and each call replaces the list.
  ASSERT_EQ(host_file_list("", FILE_LIST_FIRST, record_for("ARCHLIB"), list, more), RC_OK);
  const auto first = entries(list, HOST_NAME_WIDTH);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.front(), "ARC001");
  EXPECT_EQ(more, MORE_NEXT);
  ASSERT_EQ(host_file_list("", FILE_LIST_NEXT, record_for("ARCHLIB"), list, more), RC_OK);
  EXPECT_FALSE(entries(list, HOST_NAME_WIDTH).empty());
  // Which of the two comes back depends on whether the second group is also the last; the test
  // does not fix the group size.
  EXPECT_TRUE(more == MORE_PREVIOUS || more == MORE_BOTH);
  ASSERT_EQ(host_file_list("", FILE_LIST_PREVIOUS, record_for("ARCHLIB"), list, more), RC_OK);
  EXPECT_EQ(entries(list, HOST_NAME_WIDTH), first);
  // Shows that the first group is not the whole library. Another test reaches ARC030 by naming it
  // as the start.
  EXPECT_FALSE(contains(first, "ARC030"));
}

// View definitions on System/38 and AS/400 only: on System/36 the program
// asks for none (its request codes 0x84 and 0x88 open transfers there).
class ViewIntegrationTest : public CatalogueIntegrationTest {};

TEST_P(ViewIntegrationTest, ViewsAndFieldLists) {
  ViewRecord customers = named_view("CUSTRD", VIEW_TYPE_READ);
  ASSERT_EQ(host_get_view(customers), RC_OK);
  EXPECT_STREQ(customers.head.library, "SALESLIB");
  EXPECT_STREQ(customers.head.file, "CUSTMAST");
  EXPECT_STREQ(customers.head.member, "CUSTMAST");
  ASSERT_EQ(customers.fields.size(), 8u);
  EXPECT_STREQ(customers.fields[4].name, "BALANCE");
  EXPECT_EQ(customers.fields[4].kind.get(), FIELD_KIND_PACKED);
  // Field numbers count from 1, so index 4 holds number 5.
  EXPECT_EQ(customers.fields[4].number.get(), 5);

  // Forty fields come in more than one part.
  ViewRecord wide = named_view("WIDERD", VIEW_TYPE_READ);
  ASSERT_EQ(host_get_view(wide), RC_OK);
  ASSERT_EQ(wide.fields.size(), 40u);
  EXPECT_STREQ(wide.fields[39].name, "Q40");
  // One reply carries at most 1911 data bytes, so a longer definition must have been joined from
  // several replies.
  EXPECT_GT(view_definition_buffer().size(), 1911u);

  ViewRecord fields = record_for("SALESLIB", "CUSTMAST");
  ASSERT_EQ(host_file_fields(fields), RC_OK);
  const std::string names(fields.file_field_list.begin(), fields.file_field_list.end());
  // Eight names of 10 bytes each, as many as the customer view has fields.
  EXPECT_EQ(names.size(), 80u);  // INTNOTE is not available
  EXPECT_EQ(names.substr(0, 20), "CUSTNO    NAME      ");

  ViewRecord missing = named_view("NOSUCH", VIEW_TYPE_READ);
  EXPECT_EQ(host_get_view(missing), 4006);
}

// The services answer in two ways. For a view, a missing name is still RC_OK and the flag tells;
// for a library or file, the result code itself is the answer. The flag starts at -1, so a call
// that leaves it untouched is noticed.
TEST_P(CatalogueIntegrationTest, ExistenceTests) {
  int exists = -1;
  EXPECT_EQ(host_view_exists("CUSTRD", exists), RC_OK);
  EXPECT_EQ(exists, 1);
  EXPECT_EQ(host_view_exists("NOSUCH", exists), RC_OK);
  EXPECT_EQ(exists, 0);
  EXPECT_EQ(host_library_exists(record_for("SALESLIB")), RC_OK);
  EXPECT_EQ(host_library_exists(record_for("NOLIB")), 4007);
  EXPECT_EQ(host_file_exists(record_for("SALESLIB", "ORDERS")), RC_OK);
  EXPECT_EQ(host_file_exists(record_for("SALESLIB", "NOFILE")), 4008);
}

TEST_P(ViewIntegrationTest, SaveAThirtyFieldViewGetItBackAndDeleteIt) {
  ViewRecord view = record_for("SALESLIB", "WIDEFILE", "WIDEFILE");
  view.head.type_code.set(VIEW_TYPE_READ);
  set_fixed_text(view.head.view_name, "WIDE30R");
  set_fixed_text(view.head.description, "Thirty of the forty questions");
  // Has to come before the save: it fetches the file's field names, 40 of 10 bytes, to which the
  // field numbers set below refer.
  ASSERT_EQ(host_file_fields(view), RC_OK);
  ASSERT_EQ(view.file_field_list.size(), 400u);
  // Questions 11 to 40, in that order.
  for (int n = 11; n <= 40; ++n) {
    ViewField field{};
    field.number.set(static_cast<std::uint16_t>(n));
    view.fields.push_back(field);
  }
  ASSERT_EQ(host_save_view(view), RC_OK);
  EXPECT_TRUE(field_stream_cache().empty());

  ViewRecord saved = named_view("WIDE30", VIEW_TYPE_READ);
  ASSERT_EQ(host_get_view(saved), RC_OK);
  ASSERT_EQ(saved.fields.size(), 30u);
  EXPECT_STREQ(saved.fields[0].name, "Q11");
  EXPECT_STREQ(saved.fields[29].name, "Q40");
  // The saved view numbers its own fields from 1: question 40 of the file was the thirtieth
  // chosen, so it comes back as 30.
  EXPECT_EQ(saved.fields[29].number.get(), 30);
  EXPECT_EQ(fixed_text(saved.head.description).substr(0, 29), "Thirty of the forty questions");

  ASSERT_EQ(host_delete_view(saved), RC_OK);
  int exists = -1;
  EXPECT_EQ(host_view_exists("WIDE30", exists), RC_OK);
  EXPECT_EQ(exists, 0);
  // The name is gone now, so the delete gives the same code as reading an unknown view.
  EXPECT_EQ(host_delete_view(saved), 4006);
}

TEST_P(CatalogueIntegrationTest, LibraryViewAndFileListUpdate) {
  ViewRecord library_view = named_view("SRC2", VIEW_TYPE_LIBRARY);
  set_fixed_text(library_view.head.library, "DEVLIB");
  set_fixed_text(library_view.head.file, "QSOURCE");
  ASSERT_EQ(host_save_view(library_view), RC_OK);
  HostList list;
  ASSERT_EQ(host_view_list(list), RC_OK);
  EXPECT_TRUE(contains(entries(list, VIEW_LIST_ENTRY), "SRC2  L"));

  ASSERT_EQ(host_update_file_list("ARCHLIB"), RC_OK);
  int more = 0;
  // The list starts at the given name, so ARC030 is reached without paging through the groups
  // before it.
  ASSERT_EQ(host_file_list("ARC030", FILE_LIST_FIRST, record_for("ARCHLIB"), list, more), RC_OK);
  EXPECT_TRUE(contains(entries(list, HOST_NAME_WIDTH), "ARC030"));
  EXPECT_EQ(host_update_file_list("NOLIB"), 4007);
}

class FaultIntegrationTest : public CatalogueIntegrationTest {
 protected:
  void SetUp() override {
    // Set before the base SetUp, which passes the faults to the simulated host. The first library
    // list request fails, so SetUp must not send one itself or the fault would be used up.
    faults.error_request_code = REQ_LIBRARY_LIST;
    faults.error_on_nth = 1;
    CatalogueIntegrationTest::SetUp();
  }
};

TEST_P(FaultIntegrationTest, AnErrorReplyAskedOfTheHostBecomesItsCode) {
  HostList list;
  EXPECT_EQ(host_library_list(list), 4020);
  // The same request succeeds the second time: an error reply must not leave the exchange out of
  // step.
  ASSERT_EQ(host_library_list(list), RC_OK);
  EXPECT_FALSE(list.empty());
}

INSTANTIATE_TEST_SUITE_P(Systems, CatalogueIntegrationTest, testing::Values(SYSTEM_36, SYSTEM_38, AS_400));
INSTANTIATE_TEST_SUITE_P(Systems, ViewIntegrationTest, testing::Values(SYSTEM_38, AS_400));
// Runs only the tests written for this fixture; those of the fixture it derives from stay in their
// own suite.
INSTANTIATE_TEST_SUITE_P(Systems, FaultIntegrationTest, testing::Values(SYSTEM_36, SYSTEM_38, AS_400));

}  // namespace
}  // namespace fvx
