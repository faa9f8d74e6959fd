// Transfers through the host application's screen: the two-step open and
// its reply, blocks of records (packed and unpacked), the end of data,
// selection criteria, library members of every system, uploads, and the
// error replies for what the PC gets wrong.
#include "hostsim/transfer_requests.h"

#include <gtest/gtest.h>

#include "hostsim/large_data.h"
#include "hostsim/pc_driver.h"
#include "hostsim/sqlite_statement.h"

namespace hostsim {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::pad;
using test::pc_ascii;
using test::pc_ebcdic;
using test::PcDriver;
using test::Reply;

// Host field forms as the PC builds them.
Bytes zoned(long long value, int n) {
  Bytes out(static_cast<std::size_t>(n));
  unsigned long long m = static_cast<unsigned long long>(value < 0 ? -value : value);
  // Writes digits from the right, each in the low half of a byte with 0xF above it: 1001 in 6
  // bytes is F0 F0 F1 F0 F0 F1. A negative value only changes the upper half of the last byte to
  // 0xD.
  for (int i = n - 1; i >= 0; --i, m /= 10) out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(0xF0 + m % 10);
  if (value < 0) out.back() = static_cast<std::uint8_t>(0xD0 | (out.back() & 0x0F));
  return out;
}
Bytes packed(long long value, int n) {
  Bytes out(static_cast<std::size_t>(n));
  unsigned long long m = static_cast<unsigned long long>(value < 0 ? -value : value);
  // The last byte holds one digit and the sign, the others two digits each: -1234 in 5 bytes is 00
  // 00 01 23 4D.
  out.back() = static_cast<std::uint8_t>((m % 10) << 4 | (value < 0 ? 0x0D : 0x0F));
  m /= 10;
  for (int i = n - 2; i >= 0; --i, m /= 100) out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((m / 10 % 10) << 4 | m % 10);
  return out;
}
Bytes binary(long long value, int n) {
  Bytes out(static_cast<std::size_t>(n));
  // The conversion to unsigned keeps the two's complement bits, so -1 in 2 bytes is FF FF and 14
  // is 00 0E, high byte first.
  auto v = static_cast<unsigned long long>(value);
  for (int i = n - 1; i >= 0; --i, v >>= 8) out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v & 0xFF);
  return out;
}
Bytes text(const std::string& s, std::size_t n) { return pc_ebcdic(pad(s, n)); }
Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Each test gets its own demo database and talks to the host application through a PcDriver. A
// test must call start() before it sends anything, and may prepare the database before that.
class TransferTest : public testing::Test {
 protected:
  void start(SystemType system = SystemType::AS400, const HostFaults& faults = {}) {
    ASSERT_TRUE(db);
    app = start_host_application(system, *db, faults);
    pc = std::make_unique<PcDriver>(*app);
    ASSERT_FALSE(pc->identify().is_error());
    // System/36 is ready after the first identify; the others need the transfer begun and a second
    // identify.
    if (system != SystemType::System36) {
      pc->send(REQ_BEGIN_TRANSFER);
      pc->identify();
    }
  }

  // Both steps of the open; returns the first step's reply data.
  Bytes open(std::uint8_t code, const std::string& view, const Bytes& parameters, Reply* second = nullptr) {
    // EXPECT is used because a helper that returns a value cannot contain ASSERT; after a failed
    // first step the second is still sent.
    Reply first = pc->send_text(code, pad(view, 6));
    EXPECT_FALSE(first.is_error()) << view << ": " << first.error_code();
    EXPECT_TRUE(first.packed);
    Reply reply = pc->send_packed_by_packed_length(code, parameters);
    if (second) *second = reply;
    EXPECT_FALSE(reply.is_error()) << view << ": " << reply.error_code();
    return first.data();
  }

  // Every block up to the end reply; each block is checked for its size.
  std::vector<Bytes> receive_all(std::size_t record_length, std::size_t capacity = 1666, bool packed_blocks = true) {
    std::vector<Bytes> records;
    // The bound keeps a host that never reports its end from hanging the test.
    for (int guard = 0; guard < 100000; ++guard) {
      Reply reply = pc->send(REQ_NEXT_BLOCK);
      EXPECT_FALSE(reply.is_error()) << reply.error_code();
      if (reply.is_error() || reply.code == 0xFF) break;
      EXPECT_EQ(reply.packed, packed_blocks);
      Bytes block = reply.data();
      EXPECT_LE(block.size(), capacity);
      // A record is never split between blocks, so each block can be cut up on its own.
      EXPECT_EQ(block.size() % record_length, 0u);
      EXPECT_FALSE(block.empty());
      for (std::size_t at = 0; at + record_length <= block.size(); at += record_length) {
        records.emplace_back(block.begin() + static_cast<std::ptrdiff_t>(at),
                             block.begin() + static_cast<std::ptrdiff_t>(at + record_length));
      }
    }
    return records;
  }

  std::vector<std::string> stored(const char* sql) {
    // Reads through the database object's own connection, so rows of a transaction still open
    // there show up too. Tests that care about the commit check autocommit as well.
    Statement query(db->connection(), sql);
    std::vector<std::string> rows;
    while (query.step() == SQLITE_ROW) rows.emplace_back(query.text(0));
    return rows;
  }

  // Declared in this order because members are destroyed in reverse: the driver refers to the
  // application, and the application to the database.
  std::unique_ptr<HostDatabase> db = test::demo_database();
  std::unique_ptr<HostApplication> app;
  std::unique_ptr<PcDriver> pc;
};

TEST_F(TransferTest, OpenReplyDescribesTheRecord) {
  start();
  Bytes reply = open(REQ_OPEN_RECEIVE, "CUSTRD", {0});
  // The first byte of each descriptor pair is the field length less one, so the fields are 6 + 30
  // + 20 + 2 + 5 + 4 + 2 + 5 = 74 bytes, which the header gives as 73.
  Bytes expected = {0xD9, 0, 8, 0, 73, 0, 0,  // 'R', 8 fields, record length 74
                    5, 0x80, 29, 0, 19, 0, 1, 0, 4, 0xC2, 3, 0xA2, 1, 0xA0, 4, 0x83};
  EXPECT_EQ(reply, expected);

  // A view marked for it puts 0x00 0x10 before its descriptors.
  pc->send(REQ_END_TRANSFER);
  reply = open(REQ_OPEN_RECEIVE, "ORDRD", {0});
  expected = {0xD9, 0, 7, 0, 49, 0, 0, 0x00, 0x10,  // 'R', 7 fields, record length 50
              6, 0x80, 5, 0x80, 7, 0x80, 15, 0, 2, 0xC0, 3, 0xC2, 5, 0xC2};
  EXPECT_EQ(reply, expected);
}

TEST_F(TransferTest, RecordsInTheirHostForms) {
  start();
  open(REQ_OPEN_RECEIVE, "CUSTRD", {0});
  auto records = receive_all(74);
  ASSERT_EQ(records.size(), 8u);
  // Decimal places are implied by the field and not sent: 1250075 with two places is 12500.75 and
  // goes out as 00 12 50 07 5F.
  EXPECT_EQ(records[0], cat({zoned(1001, 6), text("ACME TOOLS", 30), text("SPRINGFIELD", 20), text("IL", 2),
                             packed(1250075, 5), binary(2000000, 4), binary(14, 2), zoned(50, 5)}));
  EXPECT_EQ(records[1], cat({zoned(1002, 6), text("BAKER & SONS", 30), text("RIVERTON", 20), text("WY", 2),
                             packed(-25040, 5), binary(500000, 4), binary(3, 2), zoned(0, 5)}));
  EXPECT_EQ(records[4], cat({zoned(1005, 6), text("EVERGREEN FARMS", 30), text("SALEM", 20), text("OR", 2),
                             packed(-999999, 5), binary(250050, 4), binary(-1, 2), zoned(1, 5)}));
  // Bytes 58 to 68 are the fifth to seventh fields, after 6 + 30 + 20 + 2 bytes. -32768 is the
  // lowest value two bytes can hold.
  EXPECT_EQ(Bytes(records[6].begin() + 58, records[6].begin() + 69),
            cat({packed(101, 5), binary(-10000, 4), binary(-32768, 2)}));
  // Past the end the host keeps saying so.
  EXPECT_EQ(pc->send(REQ_NEXT_BLOCK).code, 0xFF);
  EXPECT_EQ(pc->send(REQ_END_TRANSFER).code, REQ_END_TRANSFER);
  EXPECT_EQ(pc->send(REQ_NEXT_BLOCK).error_code(), 3);  // the exchange is closed
}

TEST_F(TransferTest, ManyRecordsInFullPackedBlocks) {
  ASSERT_TRUE(generate_large_data(*db, {2000, 0}).ok());
  start();
  Bytes reply = open(REQ_OPEN_RECEIVE, "BIGRD", {0});
  ASSERT_EQ(reply[4], 46);  // 47-byte records: 35 to a block
  int blocks = 0;
  std::vector<Bytes> records;
  while (true) {
    Reply block = pc->send(REQ_NEXT_BLOCK);
    ASSERT_FALSE(block.is_error());
    if (block.code == 0xFF) break;
    ++blocks;
    // 35 records take 1645 bytes and a 36th would make 1692, over the 1666 that receive_all()
    // allows by default. 2000 records are 57 full blocks and a last one of 5, hence the 58 below.
    EXPECT_EQ(block.length, blocks <= 57 ? 35 * 47 : 5 * 47);
    Bytes data = block.data();
    for (std::size_t at = 0; at < data.size(); at += 47) records.emplace_back(data.begin() + static_cast<long>(at), data.begin() + static_cast<long>(at + 47));
  }
  EXPECT_EQ(blocks, 58);
  ASSERT_EQ(records.size(), 2000u);
  for (int i : {0, 999, 1999}) EXPECT_EQ(Bytes(records[static_cast<std::size_t>(i)].begin(), records[static_cast<std::size_t>(i)].begin() + 9), zoned(i + 1, 9));
}

// A payload is 1, then for each condition a field byte, a comparison byte and a value in the
// field's host form, and 0 at the end. In the field byte 0x80 joins the condition to the one
// before with AND, otherwise it is OR: 0x87 is AND field 7, 0x04 is OR field 4. In the comparison
// byte 1, 2 and 4 mean equal, less and greater, and without 0x80 the test is reversed, so 0x04 is
// "not greater", which is <=.
TEST_F(TransferTest, CriteriaSelectRecords) {
  start();
  // ORDRD: ORDNO N7, CUSTNO N6, ORDDATE N8, ITEM A16, QTY P3, PRICE P4.2, AMOUNT P6.2
  const std::size_t record_length = 7 + 6 + 8 + 16 + 3 + 4 + 6;
  // Opens the view anew for each payload, since the criteria are fixed in the second step of an
  // open. The first call ends an exchange that was never opened, and its reply is ignored.
  auto order_numbers = [&](const Bytes& payload) {
    pc->send(REQ_END_TRANSFER);
    open(REQ_OPEN_RECEIVE, "ORDRD", payload);
    std::vector<long long> numbers;
    // The zoned digits F0 to F9 are also the EBCDIC characters 0 to 9, so a positive order number
    // can be read as text.
    for (const auto& r : receive_all(record_length)) numbers.push_back(std::stoll(pc_ascii(Bytes(r.begin(), r.begin() + 7))));
    return numbers;
  };
  // (CUSTNO = 1001 AND AMOUNT > 100.00) OR ITEM = "GIFT CARD"
  EXPECT_EQ(order_numbers(cat({{1, 0x02, 0x81}, zoned(1001, 6), {0x87, 0x84}, packed(10000, 6), {0x04, 0x81},
                               text("GIFT CARD", 16), {0}})),
            (std::vector<long long>{5000001, 5000012}));
  // QTY < 0
  EXPECT_EQ(order_numbers(cat({{1, 0x05, 0x82}, packed(0, 3), {0}})), std::vector<long long>{5000010});
  // AMOUNT <= 0
  EXPECT_EQ(order_numbers(cat({{1, 0x07, 0x04}, packed(0, 6), {0}})), (std::vector<long long>{5000010, 5000011}));
  // AMOUNT <> 0 AND QTY >= 25
  EXPECT_EQ(order_numbers(cat({{1, 0x07, 0x01}, packed(0, 6), {0x85, 0x02}, packed(25, 3), {0}})),
            (std::vector<long long>{5000002, 5000005}));
  // ITEM > "SA" (the host's collating order), CUSTNO <> 1002
  EXPECT_EQ(order_numbers(cat({{1, 0x04, 0x84}, text("SA", 16), {0x82, 0x01}, zoned(1002, 6), {0}})),
            (std::vector<long long>{5000006, 5000008, 5000011}));
}

// The case without a terminator fills two groups of 7 exactly, and the cut-off value fills one, so
// packing adds no zero bytes that could pass for a terminator.
TEST_F(TransferTest, MalformedCriteriaAreRefused) {
  start();
  struct {
    Bytes payload;
    const char* why;
  } cases[] = {
      {{1, 0x09, 0x81, 0xF1, 0}, "field 9 of a view of 7"},
      {{1, 0x80, 0x81, 0}, "field 0 (with AND)"},
      {cat({{1, 0x02, 0x81}, zoned(1001, 4)}), "value cut off"},
      // 14 bytes: no zero padding stands in for the missing terminator
      {cat({{1, 0x02, 0x81}, zoned(1001, 6), {0x85, 0x81}, packed(1, 3)}), "no terminator"},
      {cat({{1, 0x02, 0x81}, text("ABCDEF", 6), {0}}), "not a zoned number"},
      {cat({{1, 0x02, 0x88}, zoned(1, 6), {0}}), "unknown comparison bits"},
      {{7, 0}, "neither 0 nor 1 first"},
  };
  for (const auto& c : cases) {
    pc->send(REQ_END_TRANSFER);
    // The first step succeeds because criteria are only read in the second.
    ASSERT_FALSE(pc->send_text(REQ_OPEN_RECEIVE, pad("ORDRD", 6)).is_error());
    EXPECT_EQ(pc->send_packed_by_packed_length(REQ_OPEN_RECEIVE, c.payload).error_code(), 17) << c.why;
    EXPECT_EQ(pc->send(REQ_NEXT_BLOCK).error_code(), 3) << "the failed open left nothing open";
  }
}

TEST_F(TransferTest, OpenErrors) {
  start();
  EXPECT_EQ(pc->send_text(REQ_OPEN_RECEIVE, pad("NOVIEW", 6)).error_code(), 7);
  EXPECT_EQ(pc->send_text(REQ_OPEN_SEND, pad("CUSTRD", 6)).error_code(), 12);  // a send through a Read view
  EXPECT_EQ(pc->send_text(REQ_OPEN_RECEIVE, pad("CUSTRD", 5)).error_code(), 6);
  // Parameters that are not packed soundly.
  ASSERT_FALSE(pc->send_text(REQ_OPEN_RECEIVE, pad("CUSTRD", 6)).is_error());
  // A packed byte has its top bit set; the second one here lacks it.
  Bytes bad = {0x80, 0x00, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};
  EXPECT_EQ(pc->send_raw(REQ_OPEN_RECEIVE, 8, true, bad).error_code(), 6);
  // A view whose member is gone, and one whose field is no longer available.
  db->execute_script("DELETE FROM members WHERE name = 'ORDERS'; UPDATE fields SET available = 0 WHERE name = 'CITY';");
  // The missing member is not noticed here, since only the second step looks it up. The
  // unavailable field below already fails in the first step, because the reply needs its
  // descriptor.
  ASSERT_FALSE(pc->send_text(REQ_OPEN_RECEIVE, pad("ORDRD", 6)).is_error());
  EXPECT_EQ(pc->send_packed_by_packed_length(REQ_OPEN_RECEIVE, Bytes{0}).error_code(), 11);
  EXPECT_EQ(pc->send_text(REQ_OPEN_RECEIVE, pad("CUSTRD", 6)).error_code(), 16);
}

TEST_F(TransferTest, PrintFileRecordsUnpackedWithEachSystemsControl) {
  start(SystemType::AS400);
  Bytes reply = open(REQ_OPEN_RECEIVE, "PRTRD", {0});
  EXPECT_EQ(reply[3], 0x80);  // unpacked blocks
  EXPECT_EQ(reply[4], 135);
  // Within 1910 bytes a block holds at most 14 records of 136, so the 17 records need more than
  // one block.
  auto records = receive_all(136, 1910, false);
  ASSERT_EQ(records.size(), 17u);
  auto control = [&](std::size_t i) { return pc_ascii(records[i]).substr(0, 4); };
  EXPECT_EQ(control(0), "   1");   // line 1 from line 0
  EXPECT_EQ(control(1), "   2");   // line 3
  EXPECT_EQ(control(7), "020 ");   // a skip to line 20
  EXPECT_EQ(control(8), "001 ");   // a lower line: the next page
  EXPECT_EQ(control(16), "010 ");  // the same line again: overprint
  EXPECT_EQ(pc_ascii(records[0]).substr(4, 21), "DAILY CUSTOMER REPORT");
  EXPECT_EQ(pc_ascii(records[0]).size(), 136u);

  pc->send(REQ_END_TRANSFER);
  pc->send(REQ_END_HOST_APP);
  start(SystemType::System36);
  open(REQ_OPEN_RECEIVE, "PRTRD", {0});
  records = receive_all(136, 1910, false);
  ASSERT_EQ(records.size(), 17u);
  auto s36_control = [&](std::size_t i) {
    // The control bytes are plain binary only after the whole record is converted from EBCDIC like
    // text. They are page and line in two bytes each and the sequence number in four, high byte
    // first.
    std::string ascii = pc_ascii(records[i]);
    return Bytes(ascii.begin(), ascii.begin() + 8);
  };
  EXPECT_EQ(s36_control(0), (Bytes{0, 1, 0, 1, 0, 0, 0, 1}));     // page 1, line 1, sequence 1
  EXPECT_EQ(s36_control(8), (Bytes{0, 2, 0, 1, 0, 0, 0, 9}));     // page 2, line 1
  EXPECT_EQ(s36_control(16), (Bytes{0, 2, 0, 10, 0, 0, 0, 17}));
  EXPECT_EQ(pc_ascii(records[0]).substr(8, 21), "DAILY CUSTOMER REPORT");
}

TEST_F(TransferTest, SourceAndProgramMembersOfTheOtherSystems) {
  start(SystemType::System38);
  Bytes reply = open(REQ_OPEN_RECEIVE, "SRCLIB", cat({text("HELLO", 10), pc_ebcdic("S")}));
  EXPECT_EQ(reply, (Bytes{0xD3, 0, 1, 0, 91, 0, 0, 91, 0}));  // 'L', one 92-byte field
  auto records = receive_all(92);
  ASSERT_EQ(records.size(), 5u);
  // Six digits of sequence number and six of date come before the source text, leaving 80 of the
  // 92 bytes for it.
  EXPECT_EQ(pc_ascii(records[0]), pad("000100260105      * Greeting program", 92));
  EXPECT_EQ(pc_ascii(records[4]), pad("000500260107     C                   EVAL      *INLR = *ON", 92));
  pc->send(REQ_END_TRANSFER);

  open(REQ_OPEN_RECEIVE, "PGMLIB", cat({text("NIGHTLY", 10), pc_ebcdic("P")}));
  records = receive_all(132);
  ASSERT_EQ(records.size(), 6u);
  EXPECT_EQ(pc_ascii(records[2]), pad("  SAVLIB LIB(SALESLIB) DEV(TAP01)", 132));
  pc->send(REQ_END_TRANSFER);

  ASSERT_FALSE(pc->send_text(REQ_OPEN_RECEIVE, pad("SRCLIB", 6)).is_error());
  EXPECT_EQ(pc->send_packed_by_packed_length(REQ_OPEN_RECEIVE, cat({text("NOSUCH", 10), pc_ebcdic("S")})).error_code(),
            11);
}

TEST_F(TransferTest, System36MembersInSectors) {
  // A member long enough for several blocks, besides the demo's.
  std::string sql = "INSERT INTO members (id, library, file, name, kind, record_length) VALUES (90, 'S36LIB', '', 'LONG', 'S', 96);";
  for (int i = 1; i <= 200; ++i) {
    sql += "INSERT INTO source_lines (member_id, line_no, text) VALUES (90, " + std::to_string(i) + ", '" +
           std::string(static_cast<std::size_t>(i % 5), ' ') + "LINE " + std::to_string(i) +
           std::string(static_cast<std::size_t>(i % 9), ' ') + std::string(static_cast<std::size_t>(i % 40), 'x') + "');";
  }
  ASSERT_TRUE(db->execute_script(sql).ok());
  start(SystemType::System36);
  for (const char* member : {"PAYROLL", "DAILY", "LONG"}) {
    Bytes reply = open(REQ_OPEN_RECEIVE, "S36LIB", cat({text(member, 8), pc_ebcdic("S")}));
    ASSERT_EQ(reply[4], 119);  // the view's record length 120
    test::PcS36Reader reader(120);
    int blocks = 0;
    while (true) {
      Reply block = pc->send(REQ_NEXT_BLOCK);
      ASSERT_FALSE(block.is_error());
      if (block.code == 0xFF) break;
      ++blocks;
      EXPECT_TRUE(block.packed);
      EXPECT_EQ(block.length % 256, 0);
      EXPECT_LE(block.length, 1536);
      reader.read_block(block.data());
    }
    // Trailing blanks are cut from the expected text, as some stored lines end in blanks that the
    // reader's lines do not have. The string built for the query lives until the call returns.
    auto expected = stored(
        ("SELECT rtrim(text) FROM member_lines WHERE library = 'S36LIB' AND member = '" + std::string(member) + "' ORDER BY line_no").c_str());
    EXPECT_EQ(reader.lines(), expected) << member;
    if (std::string(member) == "LONG") {
      EXPECT_GE(blocks, 2);
    }
    pc->send(REQ_END_TRANSFER);
  }
}

// CUSTEN: CUSTNO N6, NAME A30, CITY A20, STATE A2, BALANCE P5.2, CRLIMIT B4.2
Bytes new_customer(int i) {
  // Odd numbers get a negative balance, so both signs are covered. The fields take 6 + 30 + 20 + 2
  // + 5 + 4 = 67 bytes.
  return cat({zoned(2000 + i, 6), text("NEW " + std::to_string(i), 30), text("TOWN", 20), text("NY", 2),
              packed(i % 2 ? -1234 : 50000 + i, 5), binary(10000 * i, 4)});
}

TEST_F(TransferTest, UploadedRecordsAreStoredAsValues) {
  start();
  Bytes reply = open(REQ_OPEN_SEND, "CUSTEN", {0});
  ASSERT_EQ(reply[4], 66);  // 67-byte records: 24 fit a packed block
  Bytes first;
  Bytes second;
  for (int i = 1; i <= 24; ++i) first = cat({first, new_customer(i)});
  for (int i = 25; i <= 40; ++i) second = cat({second, new_customer(i)});
  // The length given counts the data bytes before packing, 24 * 67 = 1608, as upload_block()
  // expects.
  EXPECT_FALSE(pc->send_packed(REQ_OPEN_SEND, first, static_cast<int>(first.size())).is_error());
  EXPECT_FALSE(pc->send_packed(REQ_OPEN_SEND, second, static_cast<int>(second.size())).is_error());
  EXPECT_FALSE(pc->send(REQ_END_OF_DATA).is_error());
  EXPECT_TRUE(sqlite3_get_autocommit(db->connection())) << "committed at the end of the data";
  pc->send(REQ_END_TRANSFER);
  pc->send(REQ_END_HOST_APP);
  auto rows = stored("SELECT vals FROM member_records WHERE member = 'CUSTNEW' ORDER BY record_no");
  ASSERT_EQ(rows.size(), 40u);
  // The view has 6 of the 9 values stored; the last three are filled in as zero, zero with three
  // decimals and blank. The balance -1234 has two places and becomes -12.34, and the limit 10000
  // keeps its zeros as 100.00.
  EXPECT_EQ(rows[0], "[2001,\"NEW 1\",\"TOWN\",\"NY\",-12.34,100.00,0,0.000,\"\"]");
  EXPECT_EQ(rows[1], "[2002,\"NEW 2\",\"TOWN\",\"NY\",500.02,200.00,0,0.000,\"\"]");

  // What was uploaded reads back through the Read view of the same file.
  db->execute_script("UPDATE views SET member = 'CUSTNEW' WHERE name = 'CUSTRD'");
  pc->send(REQ_BEGIN_TRANSFER);
  pc->identify();
  open(REQ_OPEN_RECEIVE, "CUSTRD", {0});
  auto records = receive_all(74);
  ASSERT_EQ(records.size(), 40u);
  // The Read view has two more fields after these 67 bytes, and they are not compared.
  EXPECT_EQ(Bytes(records[39].begin(), records[39].begin() + 67), new_customer(40));
}

TEST_F(TransferTest, UnpackedUploadBlocks) {
  db->execute_script("UPDATE views SET unpacked = 1 WHERE name = 'CUSTEN'");
  start();
  Bytes reply = open(REQ_OPEN_SEND, "CUSTEN", {0});
  EXPECT_EQ(reply[3] & 0x80, 0x80);
  Bytes block = cat({new_customer(1), new_customer(2)});
  EXPECT_FALSE(pc->send_raw(REQ_OPEN_SEND, static_cast<int>(block.size()), false, block).is_error());
  EXPECT_FALSE(pc->send(REQ_END_OF_DATA).is_error());
  EXPECT_EQ(stored("SELECT vals FROM member_records WHERE member = 'CUSTNEW'").size(), 2u);
}

TEST_F(TransferTest, AFailedUploadKeepsTheRecordsBeforeTheFailure) {
  start();
  open(REQ_OPEN_SEND, "CUSTEN", {0});
  Bytes first;
  for (int i = 1; i <= 24; ++i) first = cat({first, new_customer(i)});
  Bytes second;
  for (int i = 25; i <= 30; ++i) {
    Bytes record = new_customer(i);
    if (i == 29) record[2] = 0x40;  // a blank inside the zoned customer number
    second = cat({second, record});
  }
  Bytes third = new_customer(31);
  // Intermediate replies are not read by the PC; the failure shows at the end.
  pc->send_packed(REQ_OPEN_SEND, first, static_cast<int>(first.size()));
  Reply bad = pc->send_packed(REQ_OPEN_SEND, second, static_cast<int>(second.size()));
  EXPECT_EQ(bad.error_code(), 18);
  EXPECT_TRUE(sqlite3_get_autocommit(db->connection())) << "what came before the failure is committed";
  // This block is sound, yet it gets the error kept from the one before and is not stored.
  EXPECT_EQ(pc->send_packed(REQ_OPEN_SEND, third, static_cast<int>(third.size())).error_code(), 18);
  EXPECT_EQ(pc->send(REQ_END_OF_DATA).error_code(), 18);
  pc->send(REQ_END_TRANSFER);
  auto rows = stored("SELECT vals FROM member_records WHERE member = 'CUSTNEW' ORDER BY record_no");
  ASSERT_EQ(rows.size(), 28u);  // 24 and the 4 before the bad one
  EXPECT_EQ(rows.back().substr(0, 5), "[2028");
}

TEST_F(TransferTest, AnUploadCutOffKeepsWhatArrived) {
  start();
  open(REQ_OPEN_SEND, "CUSTEN", {0});
  Bytes block = cat({new_customer(1), new_customer(2), new_customer(3)});
  pc->send_packed(REQ_OPEN_SEND, block, static_cast<int>(block.size()));
  pc->send_packed(REQ_OPEN_SEND, block, static_cast<int>(block.size()));
  // The connection drops: no end of data, no end of the exchange.
  pc.reset();
  // The driver goes first because it refers to the application. Destroying the application drops
  // the open sink, with no request to end the upload.
  app.reset();
  EXPECT_TRUE(sqlite3_get_autocommit(db->connection()));
  EXPECT_EQ(stored("SELECT vals FROM member_records WHERE member = 'CUSTNEW'").size(), 6u);
}

TEST_F(TransferTest, AConnectionDroppedInAnUploadKeepsWhatArrived) {
  // The application lives on behind the dropped connection; what it
  // stored must not wait for it in an open transaction.
  HostFaults faults;
  faults.drop_request_code = REQ_OPEN_SEND;
  faults.drop_on_nth = 5;  // the open's two steps, two blocks, then the drop
  start(SystemType::AS400, faults);
  open(REQ_OPEN_SEND, "CUSTEN", {0});
  Bytes block = cat({new_customer(1), new_customer(2), new_customer(3)});
  pc->send_packed(REQ_OPEN_SEND, block, static_cast<int>(block.size()));
  pc->send_packed(REQ_OPEN_SEND, block, static_cast<int>(block.size()));
  // The application object still exists after this, so the checks below show that the drop itself
  // ended the transaction, not the end of the application.
  EXPECT_EQ(pc->send_packed(REQ_OPEN_SEND, block, static_cast<int>(block.size())).answer, Answer::Dropped);
  EXPECT_TRUE(sqlite3_get_autocommit(db->connection()));
  EXPECT_EQ(stored("SELECT vals FROM member_records WHERE member = 'CUSTNEW'").size(), 6u);
}

TEST_F(TransferTest, UploadBlocksOfTheWrongShape) {
  start();
  open(REQ_OPEN_SEND, "CUSTEN", {0});
  Bytes one = new_customer(1);
  Bytes short_record(one.begin(), one.end() - 1);
  EXPECT_EQ(pc->send_packed(REQ_OPEN_SEND, short_record, static_cast<int>(short_record.size())).error_detail(), 1);
  // A failed upload repeats its error until the exchange is closed, so each case starts over.
  pc->send(REQ_END_TRANSFER);
  pc->send(REQ_END_HOST_APP);
  start();
  open(REQ_OPEN_SEND, "CUSTEN", {0});
  // The claimed length is tested before unpacking: 4000 data bytes would need 572 groups, or 4576
  // screen bytes.
  EXPECT_EQ(pc->send_packed(REQ_OPEN_SEND, one, 4000).error_code(), 6);  // more than the data area holds
  pc->send(REQ_END_TRANSFER);
  pc->send(REQ_END_HOST_APP);
  start();
  open(REQ_OPEN_SEND, "CUSTEN", {0});
  Bytes unsound = test::pc_pack(one);
  // Byte 20 lies in the third group of 8, so only the first 14 data bytes are sound, fewer than
  // the 67 claimed.
  unsound[20] &= 0x7F;
  EXPECT_EQ(pc->send_raw(REQ_OPEN_SEND, static_cast<int>(one.size()), true, unsound).error_code(), 6);
  EXPECT_EQ(stored("SELECT vals FROM member_records WHERE member = 'CUSTNEW'").size(), 0u);
}

TEST_F(TransferTest, SourceMemberUploadAddsOrReplaces) {
  start(SystemType::AS400);
  // A new member, records of 92 bytes with sequence number and date.
  open(REQ_OPEN_SEND, "SRCLIB", cat({text("NEWSRC", 10), pc_ebcdic("S"), {92}, pc_ebcdic("N")}));
  Bytes block;
  for (int i = 1; i <= 3; ++i) block = cat({block, text("000" + std::to_string(i) + "00000000LINE " + std::to_string(i), 92)});
  EXPECT_FALSE(pc->send_packed(REQ_OPEN_SEND, block, 276).is_error());
  EXPECT_FALSE(pc->send(REQ_END_OF_DATA).is_error());
  pc->send(REQ_END_TRANSFER);
  EXPECT_EQ(stored("SELECT sequence || ' ' || text FROM member_lines WHERE member = 'NEWSRC' ORDER BY line_no"),
            (std::vector<std::string>{"100 LINE 1", "200 LINE 2", "300 LINE 3"}));
  // Replacing HELLO leaves only the new lines.
  open(REQ_OPEN_SEND, "SRCLIB", cat({text("HELLO", 10), pc_ebcdic("S"), {92}, pc_ebcdic("Y")}));
  Bytes one = text("000100000000NEW HELLO", 92);
  pc->send_packed(REQ_OPEN_SEND, one, 92);
  pc->send(REQ_END_OF_DATA);
  pc->send(REQ_END_TRANSFER);
  EXPECT_EQ(stored("SELECT text FROM member_lines WHERE member = 'HELLO'"), std::vector<std::string>{"NEW HELLO"});
  // A record that is no source record.
  open(REQ_OPEN_SEND, "SRCLIB", cat({text("NEWSRC", 10), pc_ebcdic("S"), {92}, pc_ebcdic("N")}));
  EXPECT_EQ(pc->send_packed(REQ_OPEN_SEND, text("ABCDEF000000X", 92), 92).error_detail(), 2);
}

TEST_F(TransferTest, System36MemberUploadWithItsRecordCount) {
  std::vector<std::string> lines;
  // The remainders vary the blanks and the run of P. A line without a P has i divisible by 60,
  // hence by 4, and ends in TAIL. So no line ends in blanks, and the texts can be compared
  // exactly.
  for (int i = 0; i < 150; ++i) {
    lines.push_back("// STEP " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 6), ' ') +
                    std::string(static_cast<std::size_t>(i % 60), 'P') + (i % 4 ? "" : "      TAIL"));
  }
  Bytes stream;
  for (const auto& line : lines) {
    auto bytes = test::pc_compress_s36_line(line, 120);
    stream.insert(stream.end(), bytes.begin(), bytes.end());
  }
  // Ensures at least three blocks, which are cut every 1536 bytes without regard to where a line
  // ends.
  ASSERT_GT(stream.size(), 2 * 1536u);
  auto upload = [&](const std::string& member, int count) {
    open(REQ_OPEN_SEND, "S36LIB", cat({text(member, 8), pc_ebcdic("P"), {120}, pc_ebcdic("N")}));
    for (std::size_t at = 0; at < stream.size(); at += 1536) {
      Bytes block(stream.begin() + static_cast<long>(at),
                  stream.begin() + static_cast<long>(std::min(stream.size(), at + 1536)));
      // A last block of 300 bytes would be sent with length 512. upload_block() tells the sink how
      // many of the claimed bytes unpacked soundly.
      int length = static_cast<int>((block.size() + 255) / 256 * 256);  // rounded up to whole sectors
      Reply reply = pc->send_packed(REQ_OPEN_SEND, block, length);
      EXPECT_FALSE(reply.is_error()) << reply.error_code();
    }
    // High byte first, as end_of_data() reads it: 150 is sent as 0 and 150.
    Bytes count_bytes = {static_cast<std::uint8_t>(count >> 8), static_cast<std::uint8_t>(count & 0xFF)};
    Reply end = pc->send_packed_by_packed_length(REQ_END_OF_DATA, count_bytes);
    // Closes the exchange, since after the end of data nothing more is accepted and the next
    // upload needs a new open.
    pc->send(REQ_END_TRANSFER);
    return end;
  };
  start(SystemType::System36);
  EXPECT_FALSE(upload("NEWPROC", 150).is_error());
  auto rows = stored("SELECT text FROM member_lines WHERE library = 'S36LIB' AND member = 'NEWPROC' ORDER BY line_no");
  ASSERT_EQ(rows.size(), 150u);
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(rows[i], lines[i]);
  // A count that differs from what arrived is an error.
  Reply mismatch = upload("OTHER", 149);
  EXPECT_EQ(mismatch.error_code(), 19);
  EXPECT_EQ(mismatch.error_detail(), 3);
}

}  // namespace
}  // namespace hostsim
