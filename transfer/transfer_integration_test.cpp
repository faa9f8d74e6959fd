// The engine against the resident emulator and the simulated host over the
// demo database: every format both ways, library members of each system,
// criteria applied by the host, several transfers in one host application,
// and the faults (an error reply, a dropped session, Escape).
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "dos/clock.h"
#include "emu5250/host_wiring.h"
#include "emu5250/test_support.h"
#include "host/host_app.h"
#include "host/signon.h"
#include "session/session.h"
#include "specs/transfer_spec.h"
#include "transfer/engine_result_codes.h"
#include "transfer/run_transfer.h"
#include "transfer/transfer_context.h"

namespace fvx {
namespace {

namespace fs = std::filesystem;
using hostsim::SystemType;

std::string read_file(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void write_file(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary);
  out << bytes;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
    lines.push_back(text.substr(at, end - at));
  }
  return lines;
}

// What one transfer moves, as a specification names it.
struct Job {
  std::uint16_t direction = DIRECTION_RECEIVE;
  int format = 0;
  std::string view;
  char type = 'R';
  std::string file = "pc.dat";
  bool replace_pc_file = true;
  std::string member;
  std::uint16_t member_type = MEMBER_TYPE_OTHER;
  std::uint16_t record_length = 0;
  std::uint16_t replace_member = MEMBER_ADD;
  bool skip_bad_records = false;
};

// A signed-on session with the host application started, in a private
// working directory with its own copy of the demo database.
class HostSession {
 public:
  HostSession(SystemType system, const hostsim::HostFaults& faults = {})
      : system_(system), directory_(emu::test::private_directory("engine")), before_(fs::current_path()) {
    const char* signon = system == SystemType::System36   ? "signon.36"
                         : system == SystemType::System38 ? "signon.38"
                                                          : "signon.400";
    fs::copy_file(emu::test::data_file(signon), directory_ + "/signon.dat", fs::copy_options::overwrite_existing);
    fs::current_path(directory_);
    auto hosts = emu::make_database_hosts(directory_ + "/host.db", faults);
    if (!hosts.ok()) {
      ADD_FAILURE() << hosts.error().message;
      return;
    }
    emulator_ = std::make_unique<emu::test::TestEmulator>(
        emu::EmulatorSetup{{{emu::SessionKind::Display, system}}, ""}, hosts.value());
    EXPECT_EQ(find_emulator(), 0);
    params_.system_type.set(type());
    std::strcpy(params_.user_id, "FVXUSER");
    std::strcpy(params_.password, "FVXPASS");
    std::strcpy(params_.user_menu, "MAIN");
    std::strcpy(params_.library, "SALESLIB");
    std::strcpy(params_.app_user_id, "FVX1");
    std::strcpy(params_.app_password, "PW01");
    EXPECT_EQ(host_log_on(params_), RC_OK);
    EXPECT_EQ(host_start_app(params_), RC_OK);
    reset_spec(current_spec);
    current_criteria.clear();
  }
  ~HostSession() {
    if (emulator_ && session_connected_now()) {
      host_end_app();
      host_log_off(params_);
    }
    emulator_.reset();
    fs::current_path(before_);
    fs::remove_all(directory_);
  }

  std::uint16_t type() const { return static_cast<std::uint16_t>(system_); }

  // Builds the request and the specification fields the engine reads, as
  // the batch runner does, and runs it.
  ResultCode run(const Job& job, std::uint32_t& count, const std::vector<SelectionCriterion>& criteria = {}) {
    set_spec_text(current_spec.system_type, system_ == SystemType::System36   ? "System 36"
                                            : system_ == SystemType::System38 ? "System 38"
                                                                              : "AS/400");
    const char digit[2] = {static_cast<char>('0' + job.format), 0};
    set_spec_text(current_spec.file_format, digit);
    set_spec_text(current_spec.skip_bad_records, job.skip_bad_records ? "Yes" : "No");
    TransferRequest request{};
    request.logon = params_;
    request.direction.set(job.direction);
    request.file_format.set(static_cast<std::uint16_t>(job.format));
    request.replace_pc_file.set(job.replace_pc_file ? 1 : 0);
    std::string view = job.view;
    view.resize(7, ' ');
    view += job.type;
    std::memcpy(request.view, view.data(), 8);
    std::strncpy(request.member, job.member.c_str(), sizeof request.member - 1);
    request.member_type.set(job.member_type);
    request.record_length.set(job.record_length);
    request.replace_member.set(job.replace_member);
    std::strncpy(request.pc_file_name, job.file.c_str(), sizeof request.pc_file_name - 1);
    request.criteria_count.set(static_cast<std::uint16_t>(criteria.size()));
    return run_transfer(request, criteria, count);
  }

 private:
  static bool session_connected_now() { return read_block_byte(0x15B) != 0; }

  SystemType system_;
  std::string directory_;
  fs::path before_;
  std::unique_ptr<emu::test::TestEmulator> emulator_;
  LogonParams params_{};
};

Job download(int format, const std::string& view, const std::string& file = "pc.dat") {
  Job job;
  job.format = format;
  job.view = view;
  job.file = file;
  return job;
}

Job upload(int format, const std::string& view, const std::string& file) {
  Job job = download(format, view, file);
  job.direction = DIRECTION_SEND;
  job.type = 'E';
  return job;
}

TEST(TransferIntegration, CustomersDownloadInEveryTextAndBinaryFormat) {
  HostSession host(SystemType::AS400);
  struct Case {
    int format;
    std::size_t bytes;  // 8 records
  } cases[] = {{1, 8 * 92}, {5, 8 * 74}, {6, 8 * 95}, {7, 8 * 97}};
  for (const auto& c : cases) {
    std::uint32_t count = 0;
    ASSERT_EQ(host.run(download(c.format, "CUSTRD"), count), RC_OK) << c.format;
    EXPECT_EQ(count, 8u) << c.format;
    EXPECT_EQ(read_file("pc.dat").size(), c.bytes) << c.format;
  }
  std::uint32_t count = 0;
  ASSERT_EQ(host.run(download(0, "CUSTRD"), count), RC_OK);
  auto lines = lines_of(read_file("pc.dat"));
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "1001,ACME TOOLS,SPRINGFIELD,IL,12500.75,20000.00,14,0.050");
  EXPECT_EQ(lines[2], "1003,\"CARTWRIGHT SUPPLY, INC.\",LAKEWOOD,CO,0.00,0.00,0,0.000");
  EXPECT_EQ(lines[4], "1005,EVERGREEN FARMS,SALEM,OR,-9999.99,2500.50,-1,0.001");
}

TEST(TransferIntegration, PrintFileComesInUnpackedBlocks) {
  HostSession host(SystemType::AS400);
  std::uint32_t count = 0;
  ASSERT_EQ(host.run(download(4, "PRTRD"), count), RC_OK);
  EXPECT_EQ(count, 17u);
  const std::string text = read_file("pc.dat");
  EXPECT_NE(text.find("DAILY CUSTOMER REPORT"), std::string::npos);
  EXPECT_NE(text.find("\r\f"), std::string::npos);  // the second page
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

TEST(TransferIntegration, CriteriaAreAppliedByTheHost) {
  HostSession host(SystemType::AS400);
  SelectionCriterion amount{};
  amount.field_number.set(7);  // AMOUNT, packed
  amount.value_present.set(1);
  amount.comparison.set(CMP_GREATER);
  std::strcpy(amount.compare_value, "100");
  std::uint32_t count = 0;
  ASSERT_EQ(host.run(download(0, "ORDRD"), count, {amount}), RC_OK);
  EXPECT_EQ(count, 6u);
  for (const auto& line : lines_of(read_file("pc.dat"))) {
    EXPECT_GT(std::stod(line.substr(line.rfind(',') + 1)), 100.0) << line;
  }
}

TEST(TransferIntegration, EnterViewRoundTripsInEveryFormat) {
  // Uploaded from a delimited file, downloaded in format F, uploaded again
  // in F into a fresh host, downloaded again: the two F files are the same.
  std::string base;
  for (int i = 0; i < 60; ++i) {
    base += std::to_string(3000 + i) + (i % 7 == 0 ? ",\"SMITH, JONES\"" : ",CUSTOMER " + std::to_string(i)) +
            ",TOWN,ST," + std::to_string(i * 13 - 200) + "." + std::to_string(10 + i) + "," +
            std::to_string(i * 1000) + ".00\r\n";
  }
  for (int format : {0, 1, 5, 6, 7}) {
    SCOPED_TRACE(format);
    std::string first;
    for (int round = 0; round < 2; ++round) {
      HostSession host(SystemType::AS400);
      write_file("up.dat", round == 0 ? base : first);
      std::uint32_t count = 0;
      ASSERT_EQ(host.run(upload(round == 0 ? 0 : format, "CUSTEN", "up.dat"), count), RC_OK);
      EXPECT_EQ(count, 60u);
      ASSERT_EQ(host.run(download(format, "CUSTEN", "down.dat"), count), RC_OK);
      EXPECT_EQ(count, 60u);
      if (round == 0) {
        first = read_file("down.dat");
        if (format == 0) {
          EXPECT_EQ(first, base);
        }
      } else {
        EXPECT_EQ(read_file("down.dat"), first);
      }
    }
  }
}

TEST(TransferIntegration, SourceMembersOfSystem38AndAs400) {
  for (SystemType system : {SystemType::System38, SystemType::AS400}) {
    SCOPED_TRACE(static_cast<int>(system));
    HostSession host(system);
    Job hello = download(0, "SRCLIB");
    hello.type = 'L';
    hello.member = "HELLO";
    hello.member_type = MEMBER_TYPE_SOURCE;
    std::uint32_t count = 0;
    ASSERT_EQ(host.run(hello, count), RC_OK);
    EXPECT_EQ(count, 5u);
    auto lines = lines_of(read_file("pc.dat"));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "      * Greeting program");
    EXPECT_EQ(lines[4], "     C                   EVAL      *INLR = *ON");

    // A new member from PC lines, and back.
    const std::string text = "     H\r\n\r\n     C                   RETURN\r\n";
    write_file("new.src", text);
    Job send = hello;
    send.direction = DIRECTION_SEND;
    send.member = "NEWSRC";
    send.file = "new.src";
    send.record_length = 92;
    send.replace_member = MEMBER_REPLACE;
    ASSERT_EQ(host.run(send, count), RC_OK);
    EXPECT_EQ(count, 3u);
    Job back = hello;
    back.member = "NEWSRC";
    back.file = "back.src";
    ASSERT_EQ(host.run(back, count), RC_OK);
    EXPECT_EQ(read_file("back.src"), text);

    Job program = hello;
    program.view = "PGMLIB";
    program.member = "NIGHTLY";
    program.member_type = MEMBER_TYPE_OTHER;
    ASSERT_EQ(host.run(program, count), RC_OK);
    EXPECT_EQ(count, 6u);
    EXPECT_EQ(lines_of(read_file("pc.dat")).back(), "ENDPGM");
  }
}

TEST(TransferIntegration, System36MembersBothWays) {
  HostSession host(SystemType::System36);
  Job payroll = download(0, "S36LIB");
  payroll.type = 'L';
  payroll.member = "PAYROLL";
  payroll.member_type = MEMBER_TYPE_SOURCE;
  std::uint32_t count = 0;
  ASSERT_EQ(host.run(payroll, count), RC_OK);
  EXPECT_EQ(count, 20u);
  auto lines = lines_of(read_file("pc.dat"));
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines[1], "     FEMPMAST IP  F     128  128            DISK");
  EXPECT_EQ(lines[10], "");

  std::string text;
  for (int i = 0; i < 300; ++i) {
    text += "// LINE " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 90), ' ') + "X" + "\r\n";
  }
  write_file("proc.txt", text);
  Job send = payroll;
  send.direction = DIRECTION_SEND;
  send.member = "NEWPROC";
  send.member_type = MEMBER_TYPE_OTHER;
  send.file = "proc.txt";
  send.record_length = 120;
  send.replace_member = MEMBER_REPLACE;
  ASSERT_EQ(host.run(send, count), RC_OK);
  EXPECT_EQ(count, 300u);
  Job back = payroll;
  back.member = "NEWPROC";
  back.member_type = MEMBER_TYPE_OTHER;
  back.file = "back.txt";
  ASSERT_EQ(host.run(back, count), RC_OK);
  EXPECT_EQ(count, 300u);
  EXPECT_EQ(read_file("back.txt"), text);
}

TEST(TransferIntegration, ErrorReplyInTheMiddleKeepsTheFirstBlock) {
  hostsim::HostFaults faults;
  faults.error_request_code = 0xF0;
  faults.error_on_nth = 2;
  HostSession host(SystemType::AS400, faults);
  std::uint32_t count = 0;
  ResultCode rc = host.run(download(0, "CUSTRD"), count);
  EXPECT_GE(rc, 4000);
  EXPECT_LE(rc, 4103);
  EXPECT_EQ(count, 8u);
  EXPECT_EQ(lines_of(read_file("pc.dat")).size(), 8u);
}

TEST(TransferIntegration, DroppedSessionEndsWithoutHanging) {
  hostsim::HostFaults faults;
  faults.drop_request_code = 0xF0;
  faults.drop_on_nth = 1;
  HostSession host(SystemType::AS400, faults);
  std::uint32_t count = 0;
  const auto start = std::chrono::steady_clock::now();
  ResultCode rc = host.run(download(0, "CUSTRD"), count);
  EXPECT_TRUE(rc == RC_NO_ANSWER || rc == RC_BLOCK_NO_ANSWER) << rc;
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

// Escape after the given number of keyboard questions.
class EscapeAfter final : public dos::KeyboardTest {
 public:
  explicit EscapeAfter(int questions) : left_(questions) {}
  bool key_waiting() override { return --left_ <= 0 && !pressed_; }
  int read_key() override {
    pressed_ = true;
    return 27;
  }

 private:
  int left_;
  bool pressed_ = false;
};

TEST(TransferIntegration, EscapeStopsAnUploadAndTheNextTransferRuns) {
  HostSession host(SystemType::AS400);
  std::string many;
  for (int i = 0; i < 3000; ++i) many += std::to_string(100000 + i) + ",NAME,CITY,ST,1.00,2.00\r\n";
  write_file("many.csv", many);
  EscapeAfter escape(40);
  dos::set_keyboard(&escape);
  std::uint32_t count = 0;
  EXPECT_EQ(host.run(upload(0, "CUSTEN", "many.csv"), count), RC_CANCELLED);
  EXPECT_LT(count, 3000u);
  dos::set_keyboard(nullptr);
  ASSERT_EQ(host.run(download(0, "CUSTRD"), count), RC_OK);
  EXPECT_EQ(count, 8u);
}

}  // namespace
}  // namespace fvx
