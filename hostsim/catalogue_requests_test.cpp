// The catalogue requests, driven through the host application's screen.
#include "hostsim/catalogue_requests.h"

#include <gtest/gtest.h>

#include <tuple>

#include "hostsim/pc_driver.h"

namespace hostsim {
namespace {

using test::pad;
using test::PcDriver;
using test::Reply;

// Sends catalogue requests to a running host application through a simulated PC and compares the
// reply codes, texts and error numbers. The fixture sets up the demo database, the application and
// the PC for each test, so a test may delete or save views freely. fetch_definition collects a
// definition over as many replies as it takes and splits it into records. The save tests fetch a
// file's field stream that way, turn it into a definition with definition_to_save, send it and
// then read the view back or look into the database.
class CatalogueTest : public testing::Test {
 protected:
  void SetUp() override {
    // The fatal assertion keeps the next line from reading through a null pointer; when it fails
    // in SetUp, the test body is not run.
    ASSERT_TRUE(db);
    app = start_host_application(SystemType::AS400, *db, {});
    pc = std::make_unique<PcDriver>(*app);
    ASSERT_FALSE(pc->identify().is_error());
  }

  // The 10-character names of a list reply.
  static std::vector<std::string> names(const Reply& reply, std::size_t width = 10) {
    std::string text = reply.text();
    std::vector<std::string> out;
    // Only whole entries are taken; a rest shorter than the width is ignored.
    for (std::size_t i = 0; i + width <= text.size(); i += width) {
      std::string name = text.substr(i, width);
      // For an entry of blanks only, find_last_not_of returns npos, and npos + 1 wraps to 0, which
      // gives an empty name.
      out.push_back(name.substr(0, name.find_last_not_of(' ') + 1));
    }
    return out;
  }

  // One whole definition, asked for with its first request and continued
  // (each reply closed by the end of the exchange, as the PC does) until
  // the end record; every part must hold whole records.
  std::vector<std::string> fetch_definition(std::uint8_t first, std::string_view text, std::uint8_t more,
                                            int* parts = nullptr) {
    std::vector<std::string> records;
    Reply reply = pc->send_text(first, text);
    int count = 0;
    while (true) {
      EXPECT_FALSE(reply.is_error()) << reply.error_code();
      // EXPECT_FALSE only records the failure, so the loop has to be left here or it would go on
      // reading an error reply as records.
      if (reply.is_error()) break;
      ++count;
      EXPECT_LE(reply.length, 1911);
      std::string part = reply.text();
      bool end = false;
      for (std::size_t at = 0; at < part.size();) {
        // Records carry no length; it follows from the kind, the sixth character: 86 bytes for
        // '1', 90 for '2', otherwise 94. The end record is known by its 99999 and has 94 as well.
        std::size_t length = part.compare(at, 5, "99999") == 0 ? 94
                             : part[at + 5] == '1'              ? 86
                             : part[at + 5] == '2'              ? 90
                                                                : 94;
        // If a part ended inside a record, the length would reach past the text. substr then
        // returns the shorter rest and the loop ends, so the failure is reported without reading
        // too far.
        EXPECT_LE(at + length, part.size()) << "a record cut between parts";
        records.push_back(part.substr(at, length));
        end = end || part.compare(at, 5, "99999") == 0;
        at += length;
      }
      // The exchange is closed after the last part too, before the loop is left, so the caller's
      // next request starts a new one.
      pc->send(REQ_END_TRANSFER);
      if (end) break;
      reply = pc->send(more);
    }
    if (parts) *parts = count;
    return records;
  }

  // Members are destroyed in reverse order, so the PC goes before the application it was built on,
  // and the application before the database.
  std::unique_ptr<HostDatabase> db = test::demo_database();
  std::unique_ptr<HostApplication> app;
  std::unique_ptr<PcDriver> pc;
};

TEST_F(CatalogueTest, ViewLibraryAndMemberLists) {
  Reply views = pc->send(REQ_VIEW_LIST);
  EXPECT_EQ(views.marker, 0xFF);
  EXPECT_FALSE(views.packed);
  // Each entry is 6 characters of name and 1 of type without separators: "CUSTENE" is CUSTEN of
  // type E, "ORDEN E" is ORDEN, a blank and type E.
  EXPECT_EQ(views.text(), "CUSTENECUSTRDRORDEN EORDRD RPGMLIBLPRTRD RS36LIBLSRCLIBLWIDERDR");

  Reply libraries = pc->send(REQ_LIBRARY_LIST);
  EXPECT_EQ(names(libraries), (std::vector<std::string>{"SALESLIB", "DEVLIB", "PRTLIB", "ARCHLIB", "S36LIB"}));

  Reply members = pc->send_text(REQ_MEMBER_LIST, pad("CUSTMAST", 10) + pad("SALESLIB", 10));
  EXPECT_EQ(names(members), (std::vector<std::string>{"CUSTMAST", "CUSTNEW"}));
  // The two wrong requests tell the errors apart: 9 for a missing file in a library that exists, 8
  // for a missing library.
  EXPECT_EQ(pc->send_text(REQ_MEMBER_LIST, pad("NOFILE", 10) + pad("SALESLIB", 10)).error_code(), 9);
  EXPECT_EQ(pc->send_text(REQ_MEMBER_LIST, pad("CUSTMAST", 10) + pad("NOLIB", 10)).error_code(), 8);
}

// The list holds 29 names at first, so forward paging gives groups of 12, 12 and 5, each with a
// different code for what lies before and after it.
TEST_F(CatalogueTest, FileListInGroupsWithTheMoreIndicator) {
  auto group = [](int first, int last) {
    std::vector<std::string> out;
    for (int i = first; i <= last; ++i) out.push_back("ARC0" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    return out;
  };
  Reply first = pc->send_text(REQ_FILE_LIST_FIRST, pad("ARCHLIB", 10) + pad("", 10));
  EXPECT_EQ(first.code, 0x6C);  // a next group only
  EXPECT_EQ(names(first), group(1, 12));
  Reply second = pc->send_text(REQ_FILE_LIST_NEXT, pad("ARCHLIB", 10));
  EXPECT_EQ(second.code, 0x7C);  // both
  EXPECT_EQ(names(second), group(13, 24));
  Reply third = pc->send_text(REQ_FILE_LIST_NEXT, pad("ARCHLIB", 10));
  EXPECT_EQ(third.code, 0x50);  // a previous group only; ARC030 is not in the list yet
  EXPECT_EQ(names(third), group(25, 29));
  // The third group began at index 24, so the one before it starts at 12, which is ARC013.
  Reply back = pc->send_text(REQ_FILE_LIST_PREVIOUS, pad("ARCHLIB", 10));
  EXPECT_EQ(back.code, 0x7C);
  EXPECT_EQ(names(back), group(13, 24));

  // Ten names are left from ARC020 on, so there is no next group. A previous one is reported
  // although this listing has sent nothing before it: the code follows from the place in the list.
  Reply from = pc->send_text(REQ_FILE_LIST_FIRST, pad("ARCHLIB", 10) + pad("ARC020", 10));
  EXPECT_EQ(from.code, 0x50);
  EXPECT_EQ(names(from), group(20, 29));
  Reply small = pc->send_text(REQ_FILE_LIST_FIRST, pad("DEVLIB", 10) + pad("", 10));
  EXPECT_EQ(small.code, 0xE7);
  EXPECT_EQ(names(small), (std::vector<std::string>{"QPROGRAM", "QSOURCE"}));

  // DEVLIB was listed last, so a continuation for SALESLIB is out of order.
  EXPECT_EQ(pc->send_text(REQ_FILE_LIST_NEXT, pad("SALESLIB", 10)).error_code(), 3);  // not the library paged
  EXPECT_EQ(pc->send_text(REQ_FILE_LIST_FIRST, pad("NOLIB", 10) + pad("", 10)).error_code(), 8);
}

TEST_F(CatalogueTest, FileListUpdateRebuildsTheListAndAddsTheLibrary) {
  ASSERT_FALSE(pc->send_text(REQ_UPDATE_FILE_LIST, pad("ARCHLIB", 10)).is_error());
  // Starting at ARC029 keeps the answer to two names and shows that ARC030 is now in the list.
  EXPECT_EQ(names(pc->send_text(REQ_FILE_LIST_FIRST, pad("ARCHLIB", 10) + pad("ARC029", 10))),
            (std::vector<std::string>{"ARC029", "ARC030"}));

  // NEWLIB is on the host but not in the application's library list.
  ASSERT_FALSE(pc->send_text(REQ_LIBRARY_EXISTS, pad("NEWLIB", 10)).is_error());
  ASSERT_FALSE(pc->send_text(REQ_UPDATE_FILE_LIST, pad("NEWLIB", 10)).is_error());
  // The new library is expected at the end of the list, behind those already there.
  EXPECT_EQ(names(pc->send(REQ_LIBRARY_LIST)).back(), "NEWLIB");
  EXPECT_EQ(names(pc->send_text(REQ_FILE_LIST_FIRST, pad("NEWLIB", 10) + pad("", 10))),
            std::vector<std::string>{"NEWORDS"});
  EXPECT_EQ(pc->send_text(REQ_UPDATE_FILE_LIST, pad("NOLIB", 10)).error_code(), 8);
}

TEST_F(CatalogueTest, ExistenceChecksAndDeletes) {
  struct {
    std::uint8_t code;
    std::string text;
    int error;  // 0 for a plain reply
  } cases[] = {
      {REQ_LIBRARY_EXISTS, pad("SALESLIB", 10), 0},
      {REQ_LIBRARY_EXISTS, pad("NOLIB", 10), 8},
      {REQ_FILE_EXISTS, pad("CUSTMAST", 10) + pad("SALESLIB", 10), 0},
      {REQ_FILE_EXISTS, pad("CUSTMAST", 10) + pad("DEVLIB", 10), 9},
      {REQ_FILE_EXISTS, pad("CUSTMAST", 10) + pad("NOLIB", 10), 8},
      {REQ_VIEW_EXISTS, pad("CUSTRD", 6), 0},
      {REQ_VIEW_EXISTS, pad("NOVIEW", 6), 7},
      {REQ_VIEW_EXISTS, pad("CUST", 5), 6},  // wrong length
      {REQ_DELETE_VIEW, pad("ORDEN", 6), 0},
      {REQ_VIEW_EXISTS, pad("ORDEN", 6), 7},
      {REQ_DELETE_VIEW, pad("ORDEN", 6), 7},
  };
  // The cases run in order on one database, and the order matters: ORDEN is deleted once, after
  // which both the existence check and a second delete must give 7.
  for (const auto& c : cases) {
    Reply reply = pc->send_text(c.code, c.text);
    EXPECT_EQ(reply.marker, 0xFF) << c.text;
    if (c.error == 0) {
      // A plain reply repeats the request's code; an error has the code 0xFB and carries its
      // number separately.
      EXPECT_EQ(reply.code, c.code) << c.text;
    } else {
      EXPECT_EQ(reply.code, 0xFB) << c.text;
      EXPECT_EQ(reply.error_code(), c.error) << c.text;
    }
  }
}

TEST_F(CatalogueTest, NamesAreDataNeverSql) {
  std::string hostile = "X';DROP TABLE views;--";
  // The name field takes 6 characters, so only the start of the text is sent. Quotes in a name
  // must be compared like other characters and lead to the ordinary not-found error.
  EXPECT_EQ(pc->send_text(REQ_VIEW_EXISTS, hostile.substr(0, 6)).error_code(), 7);
  EXPECT_EQ(pc->send_text(REQ_FILE_EXISTS, pad("' OR 1=1--", 10) + pad("SALESLIB", 10)).error_code(), 9);
  // The percent sign and the underscore are wildcards in SQL patterns. A delete that treated them
  // so could remove views, so finding nothing is the right answer.
  EXPECT_EQ(pc->send_text(REQ_DELETE_VIEW, "%\x01\xFF\"_*").error_code(), 7);
  // Nine views of 7 bytes each.
  EXPECT_EQ(pc->send(REQ_VIEW_LIST).length, 63);  // all nine views still there
}

TEST_F(CatalogueTest, ViewDefinitionRecords) {
  int parts = 0;
  auto records = fetch_definition(REQ_GET_VIEW, pad("CUSTRD", 6), REQ_GET_VIEW_MORE, &parts);
  EXPECT_EQ(parts, 1);
  ASSERT_EQ(records.size(), 12u);  // kind 1, kind 2, heading, 8 fields, end
  // Five digits of sequence number, 00010, then the kind, 1.
  EXPECT_EQ(records[0].substr(0, 6), "000101");
  EXPECT_EQ(records[0].substr(56, 7), "CUSTRDR");
  EXPECT_EQ(records[1].substr(0, 6), "000202");
  EXPECT_EQ(records[1].substr(8, 30), pad("CUSTMAST", 10) + pad("SALESLIB", 10) + pad("CUSTMAST", 10));
  EXPECT_EQ(records[1].substr(49, 40), pad("Customers", 40));
  EXPECT_NE(records[2][66], ' ');  // the heading is no field
  struct {
    const char* name;
    char type;
  } fields[] = {{"CUSTNO", 'N'}, {"NAME", 'A'},    {"CITY", 'A'},     {"STATE", 'A'},
                {"BALANCE", 'P'}, {"CRLIMIT", 'B'}, {"ORDCOUNT", 'B'}, {"DISCOUNT", 'N'}};
  for (int i = 0; i < 8; ++i) {
    const std::string& r = records[static_cast<std::size_t>(3 + i)];
    // The sequence numbers start at 40, as the three leading records use 10 to 30. From the
    // seventh field on they have three digits, so one zero less goes in front: 00090, then 00100.
    EXPECT_EQ(r.substr(0, 6), (i < 6 ? "000" : "00") + std::to_string(40 + 10 * i) + "3");
    EXPECT_EQ(r.substr(6, 10), pad(fields[i].name, 10));
    EXPECT_EQ(r[66], ' ');
    EXPECT_EQ(r[75], fields[i].type);
    EXPECT_EQ(r.substr(78, 3), "00" + std::to_string(i + 1));
  }
  // Five digits and 89 blanks make the 94 bytes of the end record.
  EXPECT_EQ(records.back(), "99999" + std::string(89, ' '));
  EXPECT_EQ(pc->send_text(REQ_GET_VIEW, pad("NOVIEW", 6)).error_code(), 7);
}

TEST_F(CatalogueTest, LongDefinitionsComeInPartsOfWholeRecords) {
  int parts = 0;
  auto records = fetch_definition(REQ_GET_VIEW, pad("WIDERD", 6), REQ_GET_VIEW_MORE, &parts);
  // The sum is 86 + 90 + 94 for the leading records, 40 * 94 for the fields and 94 for the end.
  // With at most 1911 bytes a part, the first holds the leading records and 17 fields (1868
  // bytes), the second 20 fields, the third 3 fields and the end.
  EXPECT_EQ(parts, 3);  // 4124 bytes
  ASSERT_EQ(records.size(), 44u);
  for (int i = 1; i <= 40; ++i) {
    char position[4];
    std::snprintf(position, sizeof position, "%03d", i);
    EXPECT_EQ(records[static_cast<std::size_t>(2 + i)].substr(78, 3), position);
  }
  // The last part was taken from the queue when it was sent, so one more continuation gets error
  // 3.
  EXPECT_EQ(pc->send(REQ_GET_VIEW_MORE).error_code(), 3);  // nothing left to continue
}

TEST_F(CatalogueTest, FieldStreamListsUnavailableFieldsLastAndMarked) {
  // The text is 7 + 30 + 2 = 39 characters, the exact length the request must have; one less is
  // refused with 6 at the end of this test.
  std::string request = "QWERTYR" + pad("CUSTMAST", 10) + pad("SALESLIB", 10) + pad("CUSTMAST", 10) + "00";
  auto records = fetch_definition(REQ_FILE_FIELDS, request, REQ_FILE_FIELDS_MORE);
  ASSERT_EQ(records.size(), 13u);  // 9 fields
  EXPECT_EQ(records[0].substr(56, 7), "QWERTYR");
  // Records 3 to 10 are the eight available fields, unmarked. The unavailable one follows at 11
  // and the end record at 12.
  for (int i = 3; i < 11; ++i) EXPECT_EQ(records[static_cast<std::size_t>(i)][66], ' ') << i;
  EXPECT_EQ(records[11].substr(6, 10), pad("INTNOTE", 10));
  EXPECT_EQ(records[11][66], 'X');
  // Padding NOFILE to 30 leaves the library blank as well. The library is checked first, so the
  // error is 8 and not 9.
  EXPECT_EQ(pc->send_text(REQ_FILE_FIELDS, "QWERTYR" + pad("NOFILE", 30) + "00").error_code(), 8);
  EXPECT_EQ(pc->send_text(REQ_FILE_FIELDS, request.substr(0, 38)).error_code(), 6);
}

// A view definition built the way the PC saves one: from the field stream,
// with the name and type in the first record, the description in the
// second, and the chosen fields renumbered.
std::vector<std::string> definition_to_save(const std::vector<std::string>& stream, const std::string& name,
                                            char type, const std::string& description, const std::vector<int>& picks) {
  std::vector<std::string> out;
  std::string first = stream[0];
  // Each replacement puts in exactly as many characters as it takes out. The records must keep
  // their lengths, as the reader finds the next one by them.
  first.replace(56, 6, pad(name, 6));
  first[62] = type;
  out.push_back(first);
  std::string second = stream[1];
  second.replace(49, 40, pad(description, 40));
  out.push_back(second);
  out.push_back(stream[2]);
  for (std::size_t i = 0; i < picks.size(); ++i) {
    // Picks count from 1, and three records precede the fields, so pick 5 is the record at index
    // 7.
    std::string record = stream[static_cast<std::size_t>(2 + picks[i])];
    char sequence[6];
    // The first chosen field gets 00040 whatever its number in the stream was. The buffer has room
    // for five digits and the closing null.
    std::snprintf(sequence, sizeof sequence, "%05d", static_cast<int>(i + 4) * 10);
    record.replace(0, 5, sequence);
    char position[4];
    std::snprintf(position, sizeof position, "%03d", static_cast<int>(i + 1));
    record.replace(78, 3, position);
    out.push_back(record);
  }
  out.push_back(stream.back());
  return out;
}

TEST_F(CatalogueTest, SavedViewsComeBackAsSaved) {
  auto stream = fetch_definition(REQ_FILE_FIELDS,
                                 "ABCDEFR" + pad("CUSTMAST", 10) + pad("SALESLIB", 10) + pad("CUSTMAST", 10) + "00",
                                 REQ_FILE_FIELDS_MORE);
  // Five fields, in an order of the user's: one block of 364 + 470 bytes.
  auto saved = definition_to_save(stream, "MYVIEW", 'R', "My five fields", {5, 1, 2, 7, 8});
  std::string block;
  for (const auto& r : saved) block += r;
  // 364 is the three leading records and the end record, 86 + 90 + 94 + 94; 470 is five fields of
  // 94.
  ASSERT_EQ(block.size(), 364u + 470u);
  auto bytes = test::pc_ebcdic(pad("MYVIEW", 6) + block);
  Reply reply = pc->send_raw(REQ_SAVE_VIEW, static_cast<int>(bytes.size()), false, bytes);
  ASSERT_FALSE(reply.is_error()) << reply.error_code();

  auto back = fetch_definition(REQ_GET_VIEW, "MYVIEW", REQ_GET_VIEW_MORE);
  // Three leading records, five fields and the end.
  ASSERT_EQ(back.size(), 9u);
  EXPECT_EQ(back[0].substr(56, 7), "MYVIEWR");
  EXPECT_EQ(back[1].substr(49, 40), pad("My five fields", 40));
  std::vector<std::string> names_back;
  for (int i = 3; i < 8; ++i) names_back.push_back(back[static_cast<std::size_t>(i)].substr(6, 10));
  EXPECT_EQ(names_back, (std::vector<std::string>{pad("BALANCE", 10), pad("CUSTNO", 10), pad("NAME", 10),
                                                  pad("ORDCOUNT", 10), pad("DISCOUNT", 10)}));
}

TEST_F(CatalogueTest, SavedFieldsAreOrderedByPositionAndMarkedRecordsSkipped) {
  auto stream = fetch_definition(REQ_FILE_FIELDS,
                                 "ABCDEFR" + pad("CUSTMAST", 10) + pad("SALESLIB", 10) + pad("CUSTMAST", 10) + "00",
                                 REQ_FILE_FIELDS_MORE);
  // The three fields keep their places in the stream but get the positions 12, 2 and 7, with gaps.
  // Sorted, that is the second, the third and then the first: NAME, CITY, CUSTNO.
  auto saved = definition_to_save(stream, "ORDER", 'R', "", {1, 2, 3});
  saved[3].replace(78, 3, "012");  // CUSTNO last
  saved[4].replace(78, 3, "002");
  saved[5].replace(78, 3, "007");
  // Inserted before the end record, since the definition counts as complete once that is read.
  saved.insert(saved.end() - 1, stream[11]);  // INTNOTE, marked 'X': not a view field
  std::string block;
  for (const auto& r : saved) block += r;
  auto bytes = test::pc_ebcdic(pad("ORDER", 6) + block);
  ASSERT_FALSE(pc->send_raw(REQ_SAVE_VIEW, static_cast<int>(bytes.size()), false, bytes).is_error());
  auto back = fetch_definition(REQ_GET_VIEW, pad("ORDER", 6), REQ_GET_VIEW_MORE);
  // Three leading records, three fields and the end; the marked record is accepted but does not
  // become a field.
  ASSERT_EQ(back.size(), 7u);
  EXPECT_EQ(back[3].substr(6, 10), pad("NAME", 10));
  EXPECT_EQ(back[4].substr(6, 10), pad("CITY", 10));
  EXPECT_EQ(back[5].substr(6, 10), pad("CUSTNO", 10));
}

TEST_F(CatalogueTest, AViewSavedAgainKeepsHowItTravels) {
  // ORDRD opens with 0x00 0x10 before its descriptors, PRTRD sends
  // unpacked blocks; the PC's save says nothing of either.
  auto orders = fetch_definition(REQ_FILE_FIELDS,
                                 "ABCDEFR" + pad("ORDERS", 10) + pad("SALESLIB", 10) + pad("ORDERS", 10) + "00",
                                 REQ_FILE_FIELDS_MORE);
  auto prints = fetch_definition(REQ_FILE_FIELDS,
                                 "ABCDEFR" + pad("QPRINT", 10) + pad("PRTLIB", 10) + pad("DAILYRPT", 10) + "00",
                                 REQ_FILE_FIELDS_MORE);
  for (const auto& [name, stream, picks] :
       {std::tuple{"ORDRD", orders, std::vector<int>{7, 1}}, std::tuple{"PRTRD", prints, std::vector<int>{1}}}) {
    std::string block;
    for (const auto& r : definition_to_save(stream, name, 'R', "", picks)) block += r;
    auto bytes = test::pc_ebcdic(pad(name, 6) + block);
    ASSERT_FALSE(pc->send_raw(REQ_SAVE_VIEW, static_cast<int>(bytes.size()), false, bytes).is_error()) << name;
  }
  // The stored views are read from the database itself to see the two flags. Each view has one set
  // and the other clear, so a save that set or cleared both would fail here.
  auto orders_view = db->find_view("ORDRD");
  ASSERT_TRUE(orders_view.ok() && orders_view.value());
  EXPECT_TRUE(orders_view.value()->descriptor_prefix);
  EXPECT_FALSE(orders_view.value()->unpacked);
  // Picks 7 and 1 put AMOUNT before ORDNO, so the new fields were stored while the flag stayed.
  EXPECT_EQ(orders_view.value()->fields, (std::vector<std::string>{"AMOUNT", "ORDNO"}));
  auto print_view = db->find_view("PRTRD");
  ASSERT_TRUE(print_view.ok() && print_view.value());
  EXPECT_TRUE(print_view.value()->unpacked);
  EXPECT_FALSE(print_view.value()->descriptor_prefix);
}

TEST_F(CatalogueTest, SaveInSeveralBlocks) {
  auto stream = fetch_definition(REQ_FILE_FIELDS,
                                 "ABCDEFE" + pad("WIDEFILE", 10) + pad("SALESLIB", 10) + pad("WIDEFILE", 10) + "00",
                                 REQ_FILE_FIELDS_MORE);
  std::vector<int> picks;
  // The fields are taken backwards, so that the view's order differs from the file's and a reply
  // in file order would be noticed.
  for (int i = 30; i >= 1; --i) picks.push_back(i);
  auto saved = definition_to_save(stream, "WIDE30", 'E', "", picks);
  // Blocks of whole records: the first behind the name.
  std::vector<std::string> blocks(1);
  for (const auto& r : saved) {
    // The first block shares its data area with the 6 characters of the name, hence 1911 - 6 =
    // 1905. The definition has 3184 bytes: 1868 go into the first block, the other 1316 into the
    // second.
    std::size_t limit = blocks.size() == 1 ? 1905 : 1911;
    if (blocks.back().size() + r.size() > limit) blocks.emplace_back();
    blocks.back() += r;
  }
  ASSERT_GE(blocks.size(), 2u);
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    auto bytes = test::pc_ebcdic(i == 0 ? pad("WIDE30", 6) + blocks[i] : blocks[i]);
    // Only the first block opens the save; the rest go out as continuations with no other request
    // in between, since that would drop the save.
    Reply reply = pc->send_raw(i == 0 ? REQ_SAVE_VIEW : REQ_SAVE_VIEW_MORE, static_cast<int>(bytes.size()), false, bytes);
    ASSERT_FALSE(reply.is_error()) << i << ": " << reply.error_code();
  }
  auto back = fetch_definition(REQ_GET_VIEW, "WIDE30", REQ_GET_VIEW_MORE);
  ASSERT_EQ(back.size(), 34u);
  EXPECT_EQ(back[0][62], 'E');
  EXPECT_EQ(back[3].substr(6, 10), pad("Q30", 10));
  EXPECT_EQ(back[32].substr(6, 10), pad("Q01", 10));
}

TEST_F(CatalogueTest, BadSavesAreRefusedAndStoreNothing) {
  auto stream = fetch_definition(REQ_FILE_FIELDS,
                                 "ABCDEFR" + pad("CUSTMAST", 10) + pad("SALESLIB", 10) + pad("CUSTMAST", 10) + "00",
                                 REQ_FILE_FIELDS_MORE);
  auto good = definition_to_save(stream, "BADVW", 'R', "", {1, 2});
  // The records are taken by value and sent as one block, so each case starts a save of its own
  // under the same name.
  auto save = [&](std::vector<std::string> records) {
    std::string block;
    for (const auto& r : records) block += r;
    auto bytes = test::pc_ebcdic(pad("BADVW", 6) + block);
    return pc->send_raw(REQ_SAVE_VIEW, static_cast<int>(bytes.size()), false, bytes);
  };
  auto unknown_kind = good;
  // The sixth character of a record is its kind; this makes the heading a kind that is not known.
  unknown_kind[2][5] = '7';
  auto unknown_field = good;
  unknown_field[3].replace(6, 10, pad("NOSUCH", 10));
  auto unavailable = good;
  unavailable[3].replace(6, 10, pad("INTNOTE", 10));
  auto bad_position = good;
  bad_position[3].replace(78, 3, "0A1");
  auto no_fields = good;
  // Removes both field records and leaves the leading three and the end: complete in form, but a
  // view without fields is refused.
  no_fields.erase(no_fields.begin() + 3, no_fields.begin() + 5);
  auto library_type = good;
  // Type L is meant for the library view request and is refused in an ordinary save.
  library_type[0][62] = 'L';
  auto wrong_file = good;
  wrong_file[1].replace(8, 10, pad("NOFILE", 10));
  struct {
    std::vector<std::string> records;
    int error;
  } cases[] = {{unknown_kind, 15}, {unknown_field, 16}, {unavailable, 16}, {bad_position, 15},
               {no_fields, 15},    {library_type, 15},  {wrong_file, 9}};
  for (const auto& c : cases) EXPECT_EQ(save(c.records).error_code(), c.error);
  // None of the seven refused saves may have left a view behind.
  EXPECT_EQ(pc->send_text(REQ_VIEW_EXISTS, pad("BADVW", 6)).error_code(), 7);
  // A refused save is closed at once, so a block sent after it has nothing to continue.
  EXPECT_EQ(pc->send_text(REQ_SAVE_VIEW_MORE, good[0]).error_code(), 3);  // no save in progress
}

TEST_F(CatalogueTest, LibraryViewSave) {
  // The last six characters are the fixed "00" and the four digits of the record length, 0092.
  Reply reply = pc->send_text(REQ_SAVE_LIBRARY_VIEW, pad("MYSRC", 6) + pad("QSOURCE", 10) + pad("DEVLIB", 10) + "000092");
  ASSERT_FALSE(reply.is_error()) << reply.error_code();
  auto back = fetch_definition(REQ_GET_VIEW, pad("MYSRC", 6), REQ_GET_VIEW_MORE);
  // The leading three records and the end.
  ASSERT_EQ(back.size(), 4u);  // no fields
  // The name has five letters, so a blank fills the sixth place before the type.
  EXPECT_EQ(back[0].substr(56, 7), "MYSRC L");
  EXPECT_EQ(back[1].substr(8, 20), pad("QSOURCE", 10) + pad("DEVLIB", 10));
  // A missing file is refused here as well, even though the view of that name was stored a moment
  // ago.
  EXPECT_EQ(pc->send_text(REQ_SAVE_LIBRARY_VIEW, pad("MYSRC", 6) + pad("NOFILE", 10) + pad("DEVLIB", 10) + "000092")
                .error_code(),
            9);
}

}  // namespace
}  // namespace hostsim
