// The engine against the resident emulator and the simulated host over the
// demo database: every format both ways, in both forms of the open reply and
// in packed and unpacked blocks, library members of each system, criteria
// applied by the host, the begin, identification and end requests only off
// System/36, several transfers in one host application, and the faults (an
// error reply, a dropped session, Escape at a block boundary).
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
#include "host/host_app.h"
#include "host/signon.h"
#include "hostsim/host_database.h"
#include "hostsim/sqlite_statement.h"
#include "records/transfer_spec.h"
#include "session/result_codes.h"
#include "session/session.h"
#include "testing/emulator_fixture.h"
#include "transfer/progress.h"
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
// working directory with its own copy of the demo database, changed first
// by `setup_sql` when one is given.
class HostSession {
 public:
  explicit HostSession(SystemType system, const hostsim::HostFaults& faults = {}, const std::string& setup_sql = "")
      : system_(system), directory_(emu::test::private_directory("engine")), before_(fs::current_path()) {
    const char* signon = system == SystemType::System36   ? "signon.36"
                         : system == SystemType::System38 ? "signon.38"
                                                          : "signon.400";
    fs::copy_file(emu::test::data_file(signon), directory_ + "/signon.dat", fs::copy_options::overwrite_existing);
    fs::current_path(directory_);
    if (!setup_sql.empty()) {
      auto made = hostsim::HostDatabase::create(directory_ + "/host.db");
      if (!made.ok()) {
        ADD_FAILURE() << made.error().message;
        return;
      }
      auto changed = made.value()->execute_script(setup_sql);
      if (!changed.ok()) ADD_FAILURE() << changed.error().message;
    }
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

  // The number the host database answers to a count query, looked at
  // through a connection of the test's own.
  std::int64_t host_count(const char* sql) const {
    auto db = hostsim::HostDatabase::open(directory_ + "/host.db");
    if (!db.ok()) {
      ADD_FAILURE() << db.error().message;
      return -1;
    }
    hostsim::Statement query(db.value()->connection(), sql);
    return query.step() == SQLITE_ROW ? query.integer(0) : -1;
  }

  // Builds the request and the specification fields the engine reads, as
  // the batch runner does from a freshly loaded specification, and runs it.
  ResultCode run(const Job& job, std::uint32_t& count, const std::vector<SelectionCriterion>& criteria = {}) {
    reset_spec(current_spec);
    set_fixed_text(current_spec.system_type, system_ == SystemType::System36   ? "System 36"
                                            : system_ == SystemType::System38 ? "System 38"
                                                                              : "AS/400");
    const char digit[2] = {static_cast<char>('0' + job.format), 0};
    set_fixed_text(current_spec.file_format, digit);
    set_fixed_text(current_spec.skip_bad_records, job.skip_bad_records ? "Yes" : "No");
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

// Delimited lines of the Enter view CUSTEN (number, name, city, state,
// balance, credit limit), some names with a comma.
std::string customer_lines(int count, int first_number = 3000) {
  std::string lines;
  for (int i = 0; i < count; ++i) {
    lines += std::to_string(first_number + i) +
             (i % 7 == 0 ? ",\"SMITH, JONES\"" : ",CUSTOMER " + std::to_string(i)) + ",TOWN,ST," +
             std::to_string(i * 13 - 200) + "." + std::to_string(10 + i % 90) + "," + std::to_string(i * 1000) +
             ".00\r\n";
  }
  return lines;
}

// 100 more customers behind the demo's 8, so that CUSTRD sends 5 blocks
// (22 records of 74 bytes fill a packed block).
constexpr const char* MORE_CUSTOMERS =
    "WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100) "
    "INSERT INTO records (member_id, record_no, vals) "
    "SELECT 1, 100 + i, json_array(2000 + i, printf('CUSTOMER %d', i), 'TOWN', 'ST', i * 1.5, 1000, i, 0.5, '') "
    "FROM n;";
constexpr std::uint32_t CUSTOMERS_PER_BLOCK = 22;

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

TEST(TransferIntegration, PrintFileControlOfSystem36AndOfTheOthers) {
  // The same report with each system's print control. Off System/36 the
  // second page is a skip back to line 1 (a new page, already on line 1);
  // on System/36 it is a page number one higher, which starts the page at
  // line 0, so line 1 is one line feed further down.
  std::string others;
  {
    HostSession host(SystemType::System38);
    std::uint32_t count = 0;
    ASSERT_EQ(host.run(download(4, "PRTRD"), count), RC_OK);
    others = read_file("pc.dat");
  }
  HostSession host(SystemType::System36);
  std::uint32_t count = 0;
  ASSERT_EQ(host.run(download(4, "PRTRD"), count), RC_OK);
  EXPECT_EQ(count, 17u);
  const std::string s36 = read_file("pc.dat");
  std::string expected = others;
  const std::size_t page = expected.find("\r\f");
  ASSERT_NE(page, std::string::npos);
  expected.insert(page + 2, "\r\n");
  EXPECT_EQ(s36, expected);
  EXPECT_EQ(s36.rfind("\r\f"), page);  // one page break only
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

TEST(TransferIntegration, CriteriaChainsOfNumbersAndTextAreAppliedByTheHost) {
  // (AMOUNT >= 100 AND CUSTNO <> 1004) OR ITEM = BOOKENDS: a packed, a
  // zoned and a character field; ORDRD opens with the 0x10 form of the reply.
  HostSession host(SystemType::AS400);
  SelectionCriterion amount{}, customer{}, item{};
  amount.field_number.set(7);
  amount.value_present.set(1);
  amount.comparison.set(CMP_GREATER_OR_EQUAL);
  std::strcpy(amount.compare_value, "100");
  customer.field_number.set(2);
  customer.value_present.set(1);
  customer.comparison.set(CMP_NOT_EQUAL);
  customer.relation.set(REL_AND);
  std::strcpy(customer.compare_value, "1004");
  item.field_number.set(4);
  item.value_present.set(1);
  item.comparison.set(CMP_EQUAL);
  item.relation.set(REL_OR);
  item.text_field.set(1);
  std::strcpy(item.compare_value, "BOOKENDS");
  std::uint32_t count = 0;
  ASSERT_EQ(host.run(download(0, "ORDRD"), count, {amount, customer, item}), RC_OK);
  std::vector<std::string> orders;
  for (const auto& line : lines_of(read_file("pc.dat"))) orders.push_back(line.substr(0, line.find(',')));
  EXPECT_EQ(orders, (std::vector<std::string>{"5000001", "5000006", "5000007", "5000008", "5000009"}));
  EXPECT_EQ(count, 5u);
}

TEST(TransferIntegration, OpenReplyFormsAndUnpackedBlocksCarryTheSameData) {
  // Every format down from CUSTRD and CUSTEN and up into CUSTEN, with the
  // descriptors at byte 7 or behind 0x00 0x10, in packed or unpacked blocks:
  // the files are the same in every form.
  struct Form {
    int prefix;
    int unpacked;
  } forms[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  const std::string base = customer_lines(60);
  std::vector<std::string> reference;
  for (const Form& form : forms) {
    SCOPED_TRACE(testing::Message() << "prefix " << form.prefix << ", unpacked " << form.unpacked);
    HostSession host(SystemType::AS400, {},
                     "UPDATE views SET descriptor_prefix = " + std::to_string(form.prefix) +
                         ", unpacked = " + std::to_string(form.unpacked) +
                         " WHERE name IN ('CUSTRD', 'CUSTEN');");
    std::vector<std::string> files;
    std::uint32_t count = 0;
    for (int format : {0, 1, 5, 6, 7}) {
      ASSERT_EQ(host.run(download(format, "CUSTRD", "rd.dat"), count), RC_OK) << format;
      files.push_back(read_file("rd.dat"));
    }
    write_file("base.csv", base);
    ASSERT_EQ(host.run(upload(0, "CUSTEN", "base.csv"), count), RC_OK);
    EXPECT_EQ(count, 60u);
    int stored_copies = 1;
    for (int format : {1, 5, 6, 7}) {
      const std::string file = "en" + std::to_string(format) + ".dat";
      ASSERT_EQ(host.run(download(format, "CUSTEN", file), count), RC_OK) << format;
      EXPECT_EQ(count, 60u) << format;
      files.push_back(read_file(file));
    }
    for (int format : {1, 5, 6, 7}) {
      const ResultCode rc = host.run(upload(format, "CUSTEN", "en" + std::to_string(format) + ".dat"), count);
      if (format == 5 && form.unpacked) {
        // Packed and binary bytes below 0x40 cannot travel in unpacked blocks.
        EXPECT_EQ(rc, RC_BAD_RECORD);
        continue;
      }
      EXPECT_EQ(rc, RC_OK) << format;
      EXPECT_EQ(count, 60u) << format;
      ++stored_copies;
    }
    ASSERT_EQ(host.run(download(0, "CUSTEN", "all.csv"), count), RC_OK);
    std::string expected;
    for (int i = 0; i < stored_copies; ++i) expected += base;
    EXPECT_EQ(read_file("all.csv"), expected);
    if (reference.empty()) {
      reference = files;
    } else {
      EXPECT_EQ(files, reference);
    }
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
    // The AS/400 host opens its library views with the 0x10 form of the reply.
    HostSession host(system, {},
                     system == SystemType::AS400 ? "UPDATE views SET descriptor_prefix = 1 WHERE type = 'L';" : "");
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

    // A program member up (lines of the whole record, no sequence numbers)
    // and back.
    const std::string job_text = "PGM\r\n  CALL PGM(DEVLIB/CUSTRPT)   \r\n" + std::string(132, 'X') + "\r\nENDPGM\r\n";
    write_file("job.txt", job_text);
    Job send_program = program;
    send_program.direction = DIRECTION_SEND;
    send_program.member = "NEWJOB";
    send_program.file = "job.txt";
    send_program.record_length = 132;
    send_program.replace_member = MEMBER_REPLACE;
    ASSERT_EQ(host.run(send_program, count), RC_OK);
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(host.host_count("SELECT count(*) FROM member_lines WHERE member = 'NEWJOB'"), 4);
    Job program_back = program;
    program_back.member = "NEWJOB";
    program_back.file = "job.back";
    ASSERT_EQ(host.run(program_back, count), RC_OK);
    EXPECT_EQ(read_file("job.back"), "PGM\r\n  CALL PGM(DEVLIB/CUSTRPT)\r\n" + std::string(132, 'X') + "\r\nENDPGM\r\n");
  }
}

TEST(TransferIntegration, BeginIdentifyAndEndOnlyOffSystem36) {
  // A host that fails the begin request, the identification of the
  // transfer (the first one comes with the application's start) or drops
  // the session at the end request fails every transfer that sends them.
  struct Fault {
    const char* what;
    hostsim::HostFaults faults;
    ResultCode off_system_36;
  } faults[] = {
      {"begin", {.error_request_code = 0xA0, .error_on_nth = 1}, 4020},
      {"identify", {.error_request_code = 0xE3, .error_on_nth = 2}, 4020},
      {"end", {.drop_request_code = 0xEE, .drop_on_nth = 1}, RC_NO_ANSWER},
  };
  for (const Fault& fault : faults) {
    for (SystemType system : {SystemType::System38, SystemType::AS400}) {
      SCOPED_TRACE(testing::Message() << fault.what << " on system " << static_cast<int>(system));
      HostSession host(system, fault.faults);
      std::uint32_t count = 0;
      EXPECT_EQ(host.run(download(0, "CUSTRD"), count), fault.off_system_36);
    }
    if (fault.faults.drop_request_code < 0) {
      SCOPED_TRACE(testing::Message() << fault.what << " on System/36");
      HostSession host(SystemType::System36, fault.faults);
      std::uint32_t count = 0;
      EXPECT_EQ(host.run(download(0, "CUSTRD"), count), RC_OK);
      EXPECT_EQ(count, 8u);
    }
  }
  // On System/36 an end request would end the host application itself:
  // the next transfer would find no application on the screen.
  HostSession host(SystemType::System36);
  std::uint32_t count = 0;
  ASSERT_EQ(host.run(download(0, "CUSTRD"), count), RC_OK);
  ASSERT_EQ(host.run(download(0, "CUSTRD"), count), RC_OK);
  EXPECT_EQ(count, 8u);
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

TEST(TransferIntegration, ErrorReplyToAnUploadBlockKeepsTheBlocksBefore) {
  // Requests 0x84: the two steps of the open, then the blocks; the third
  // block gets an error reply, which the engine reads before the fourth.
  hostsim::HostFaults faults;
  faults.error_request_code = 0x84;
  faults.error_on_nth = 5;
  HostSession host(SystemType::AS400, faults);
  const std::string lines = customer_lines(200);
  write_file("up.csv", lines);
  std::uint32_t count = 0;
  EXPECT_EQ(host.run(upload(0, "CUSTEN", "up.csv"), count), 4020);
  // 24 records of 67 bytes fill a packed block: two whole blocks are stored.
  EXPECT_EQ(host.host_count("SELECT count(*) FROM member_records WHERE member = 'CUSTNEW'"), 48);
  ASSERT_EQ(host.run(download(0, "CUSTEN", "back.csv"), count), RC_OK);
  const auto sent = lines_of(lines);
  EXPECT_EQ(lines_of(read_file("back.csv")), std::vector<std::string>(sent.begin(), sent.begin() + 48));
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

TEST(TransferIntegration, SessionDroppedInTheMiddleOfATransfer) {
  // Down: the connection drops at the third block request, while the
  // second block is written; up: at the third block.
  struct Case {
    bool upload;
    hostsim::HostFaults faults;
  } cases[] = {{false, {.drop_request_code = 0xF0, .drop_on_nth = 3}},
               {true, {.drop_request_code = 0x84, .drop_on_nth = 5}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.upload ? "upload" : "download");
    HostSession host(SystemType::AS400, c.faults, MORE_CUSTOMERS);
    write_file("up.csv", customer_lines(200));
    std::uint32_t count = 0;
    const auto start = std::chrono::steady_clock::now();
    const ResultCode rc = c.upload ? host.run(upload(0, "CUSTEN", "up.csv"), count)
                                   : host.run(download(0, "CUSTRD"), count);
    EXPECT_TRUE(rc == RC_NO_ANSWER || rc == RC_BLOCK_NO_ANSWER) << rc;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    if (c.upload) {
      EXPECT_EQ(host.host_count("SELECT count(*) FROM member_records WHERE member = 'CUSTNEW'"), 48);
    } else {
      EXPECT_EQ(count, 2 * CUSTOMERS_PER_BLOCK);
      EXPECT_EQ(lines_of(read_file("pc.dat")).size(), 2 * CUSTOMERS_PER_BLOCK);
    }
  }
}

// A keyboard whose Escape is pressed once the progress box shows a count
// of at least `after` records: the transfer meets it at its next check
// between blocks.
class EscapeAtCount final : public dos::KeyboardTest, public ProgressDisplay {
 public:
  explicit EscapeAtCount(std::uint32_t after) : after_(after) {}
  bool key_waiting() override { return armed_; }
  int read_key() override {
    armed_ = false;
    return 27;
  }
  void show_progress(MsgFor<const char*>, const char*) override {}
  void show_progress_count(MsgFor<std::uint32_t>, std::uint32_t count) override {
    last_count = count;
    if (!pressed_ && count >= after_) armed_ = pressed_ = true;
  }
  std::uint32_t last_count = 0;

 private:
  std::uint32_t after_;
  bool armed_ = false;
  bool pressed_ = false;
};

TEST(TransferIntegration, EscapeAtABlockBoundary) {
  HostSession host(SystemType::AS400, {}, MORE_CUSTOMERS);
  std::uint32_t count = 0;
  {
    // Down: the two blocks written stay, nothing of the third is asked for.
    EscapeAtCount escape(2 * CUSTOMERS_PER_BLOCK);
    dos::set_keyboard(&escape);
    set_progress_display(&escape);
    EXPECT_EQ(host.run(download(0, "CUSTRD"), count), RC_CANCELLED);
    dos::set_keyboard(nullptr);
    set_progress_display(nullptr);
    EXPECT_EQ(count, 2 * CUSTOMERS_PER_BLOCK);
    EXPECT_EQ(lines_of(read_file("pc.dat")).size(), 2 * CUSTOMERS_PER_BLOCK);
  }
  {
    // Up: whole blocks are stored, the block being assembled is not sent.
    // (Escape may also be met while the Enter of a block waits for the
    // emulator to take it; that block went out and is stored too.)
    write_file("up.csv", customer_lines(1000));
    EscapeAtCount escape(48);
    dos::set_keyboard(&escape);
    set_progress_display(&escape);
    EXPECT_EQ(host.run(upload(0, "CUSTEN", "up.csv"), count), RC_CANCELLED);
    dos::set_keyboard(nullptr);
    set_progress_display(nullptr);
    const std::int64_t stored = host.host_count("SELECT count(*) FROM member_records WHERE member = 'CUSTNEW'");
    EXPECT_GE(stored, 48);
    EXPECT_LT(stored, 1000);
    EXPECT_EQ(stored % 24, 0);
  }
  ASSERT_EQ(host.run(download(0, "CUSTRD"), count), RC_OK);
  EXPECT_EQ(count, 108u);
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
