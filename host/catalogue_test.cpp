// The catalogue services against a scripted host application on the fake
// emulator: requests sent, replies taken, and the replies that are refused.
#include "host/catalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "host/protocol.h"
#include "host/view_definition_builder.h"
#include "session/session.h"
#include "testing/fake_emulator.h"
#include "testing/scripted_host.h"

namespace fvx {
namespace {

using test::FakeEmulator;
using test::HostReply;
using test::HostRequest;
using test::ScriptedHost;
using namespace fvx::test;

// Runs the catalogue services against a host played by a script on a fake emulator. A test files
// its replies under request codes, calls a service, then compares the result, the records filled
// in and the requests the host saw. The definition and field stream buffers and the session state
// outlive a single call, so the fixture clears them around each test. The texts of views and field
// streams are built from record helpers, and offsets such as 176 or 270 are sums of their record
// lengths.
class CatalogueTest : public testing::Test {
 protected:
  // The emulator has to be installed before it can be found, and a session selected before a
  // request can be sent. The buffers are released so that no field stream of an earlier test
  // answers in place of the host.
  void SetUp() override {
    emu.install();
    ASSERT_EQ(find_emulator(), 0);
    ASSERT_EQ(select_session(1), RC_OK);
    release_catalogue_buffers();
    host.respond = [this](const HostRequest& request) -> HostReply {
      // Ends of exchanges are answered with a default reply, so tests need not script them.
      if (request.code == REQ_END_TRANSFER) return {};
      auto found = replies.find(request.code);
      // A request the test did not foresee gets an error reply, which makes the service return a
      // failure.
      if (found == replies.end()) return error_reply(99);
      std::vector<HostReply>& list = found->second;
      HostReply reply = list.front();
      // The last reply stays in the list, so front() always finds one as long as the script gave
      // at least one.
      if (list.size() > 1) list.erase(list.begin());
      return reply;
    };
  }
  void TearDown() override {
    release_catalogue_buffers();
    reset_session_state();
  }

  // The requests other than the ends of exchanges.
  std::vector<HostRequest> sent() const {
    std::vector<HostRequest> out;
    for (const auto& r : host.requests) {
      if (r.code != REQ_END_TRANSFER) out.push_back(r);
    }
    return out;
  }

  // Declared before host, which is constructed from it; members are initialised in this order.
  FakeEmulator emu;
  ScriptedHost host{emu};
  // Replies per request code, in order; the last one repeats.
  std::map<std::uint8_t, std::vector<HostReply>> replies;
};

// A Read view unless the test sets another type afterwards.
ViewRecord record_for(const char* library, const char* file = "", const char* member = "") {
  ViewRecord record;
  record.head.type_code.set(VIEW_TYPE_READ);
  set_fixed_text(record.head.library, library);
  set_fixed_text(record.head.file, file);
  set_fixed_text(record.head.member, member);
  return record;
}

// The replies end inside an entry: 17 characters of views keep two entries of 7, and 22 of members
// keep two of 10. The library list is whole and stays unchanged.
TEST_F(CatalogueTest, ListsSendTheirNamesPaddedAndKeepWholeEntries) {
  replies[REQ_VIEW_LIST] = {text_reply(0x83, "VIEW01RVIEW02EVIE")};
  replies[REQ_LIBRARY_LIST] = {text_reply(0x60, "QGPL      SALES     ")};
  replies[REQ_MEMBER_LIST] = {text_reply(0x50, "MBR1      MBR2      MB")};
  HostList list;
  ASSERT_EQ(host_view_list(list), RC_OK);
  EXPECT_EQ(std::string(list.begin(), list.end()), "VIEW01RVIEW02E");
  ASSERT_EQ(host_library_list(list), RC_OK);
  EXPECT_EQ(std::string(list.begin(), list.end()), "QGPL      SALES     ");
  ASSERT_EQ(host_member_list(record_for("SALES", "ORDHDR"), list), RC_OK);
  EXPECT_EQ(std::string(list.begin(), list.end()), "MBR1      MBR2      ");
  auto requests = sent();
  ASSERT_EQ(requests.size(), 3u);
  // The view list has no names to send, so its request has length 0.
  EXPECT_EQ(requests[0].length, 0);
  EXPECT_EQ(requests[2].code, REQ_MEMBER_LIST);
  EXPECT_EQ(requests[2].text(), "ORDHDR    SALES     ");
  // Every list exchange is ended.
  EXPECT_EQ(host.requests.size(), 6u);
}

// The start name "ORD" is passed in every mode but may appear only in the request for the first
// group. Reply code 0x00 stands in no table entry and must read as MORE_NONE.
TEST_F(CatalogueTest, FileListGroupsAndTheMoreIndicator) {
  struct Case {
    int mode;
    std::uint8_t request;
    const char* text;
    std::uint8_t reply_code;
    int more;
  } cases[] = {
      {FILE_LIST_FIRST, REQ_FILE_LIST_FIRST, "SALES     ORD       ", 0x6C, MORE_NEXT},
      {FILE_LIST_NEXT, REQ_FILE_LIST_NEXT, "SALES     ", 0x7C, MORE_BOTH},
      {FILE_LIST_PREVIOUS, REQ_FILE_LIST_PREVIOUS, "SALES     ", 0x50, MORE_PREVIOUS},
      {FILE_LIST_NEXT, REQ_FILE_LIST_NEXT, "SALES     ", 0xE7, MORE_NONE},
      {FILE_LIST_NEXT, REQ_FILE_LIST_NEXT, "SALES     ", 0x00, MORE_NONE},
  };
  for (const auto& c : cases) {
    host.requests.clear();
    replies[c.request] = {text_reply(c.reply_code, "ORDHDR    ORDLIN    ORDX")};
    HostList list;
    // A value no mode has, so a service that left it unset would be noticed.
    int more = 99;
    ASSERT_EQ(host_file_list("ORD", c.mode, record_for("SALES"), list, more), RC_OK);
    EXPECT_EQ(more, c.more) << int(c.reply_code);
    // 24 characters came; the broken third entry is dropped.
    EXPECT_EQ(list.size(), 20u);
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].code, c.request);
    EXPECT_EQ(sent()[0].text(), c.text);
  }
}

// One reply for each point where the fetch can stop: a length beyond the data area, a missing
// marker, an error code from the host and no answer at all.
TEST_F(CatalogueTest, BadRepliesGiveCodes) {
  HostReply too_long = text_reply(0x60, "QGPL      ");
  too_long.length = 4000;  // beyond the data area
  HostReply no_marker = text_reply(0x60, "QGPL      ");
  no_marker.marker = 0x40;
  HostReply silent;
  silent.answer = false;
  struct Case {
    HostReply reply;
    ResultCode code;
  } cases[] = {{too_long, RC_SCREEN_READ}, {no_marker, RC_NO_REPLY_MARKER}, {error_reply(60), 4021}, {silent, RC_NO_ANSWER}};
  for (const auto& c : cases) {
    replies[REQ_LIBRARY_LIST] = {c.reply};
    HostList list = {'o', 'l', 'd'};
    EXPECT_EQ(host_library_list(list), c.code);
    // Puts the keyboard state in the emulator's memory back to 0, so no case starts from what the
    // one before left there.
    emu.image()[emu.address(0, CB_KEYBOARD_STATE)] = 0;
  }
}

// The same view is asked for twice, first with a plain reply and then with an error. The service
// returns RC_OK both times and only the flag changes, while the library test hands its error on as
// 4101.
TEST_F(CatalogueTest, ExistenceTestsAndRequestsWithoutReplyData) {
  replies[REQ_VIEW_EXISTS] = {{}, error_reply(3)};
  replies[REQ_LIBRARY_EXISTS] = {error_reply(19, 2)};
  replies[REQ_FILE_EXISTS] = {{}};
  replies[REQ_DELETE_VIEW] = {{}};
  replies[REQ_UPDATE_FILE_LIST] = {{}};
  int exists = -1;
  EXPECT_EQ(host_view_exists("V1", exists), RC_OK);
  EXPECT_EQ(exists, 1);
  EXPECT_EQ(host_view_exists("V1", exists), RC_OK);
  EXPECT_EQ(exists, 0);
  EXPECT_EQ(host_library_exists(record_for("NOLIB")), 4101);
  EXPECT_EQ(host_file_exists(record_for("SALES", "ORDHDR")), RC_OK);
  ViewRecord view = record_for("SALES");
  // Seven characters with the type letter; the delete request carries the first six.
  set_fixed_text(view.head.view_name, "OLDV  R");
  EXPECT_EQ(host_delete_view(view), RC_OK);
  EXPECT_EQ(host_update_file_list("SALES"), RC_OK);
  const std::vector<std::pair<std::uint8_t, std::string>> expected = {
      {REQ_VIEW_EXISTS, "V1    "},      {REQ_VIEW_EXISTS, "V1    "}, {REQ_LIBRARY_EXISTS, "NOLIB     "},
      {REQ_FILE_EXISTS, "ORDHDR    SALES     "}, {REQ_DELETE_VIEW, "OLDV  "}, {REQ_UPDATE_FILE_LIST, "SALES     "},
  };
  // Compares every request, not sent(), so an end of exchange would make the count wrong.
  ASSERT_EQ(host.requests.size(), expected.size());  // no exchange is ended
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(host.requests[i].code, expected[i].first);
    EXPECT_EQ(host.requests[i].text(), expected[i].second);
  }
}

// A view definition of ORDERS with n fields, and the same cut after each
// `parts` records.
std::string orders_definition(int n) {
  std::string s = header_record(10, "ORDERS", 'R') + file_record(20, "ORDHDR", "SALES", "ORDHDR", "Orders");
  // Field records follow numbers 10 and 20, so field 1 has 30. Odd fields are 'A' and even ones
  // 'P', which lets a test tell from the kind whether a field landed in its place.
  for (int i = 1; i <= n; ++i) s += field_record(10 * (i + 2), "F" + std::to_string(i), i % 2 ? 'A' : 'P', i);
  return s + end_record();
}

// The cuts are offsets from the start in rising order, since each part runs from the cut before.
// Two cuts give three replies, the last one holding the rest.
std::vector<HostReply> in_parts(const std::string& definition, const std::vector<std::size_t>& cuts, std::uint8_t code) {
  std::vector<HostReply> parts;
  std::size_t at = 0;
  for (std::size_t cut : cuts) {
    parts.push_back(text_reply(code, definition.substr(at, cut - at)));
    at = cut;
  }
  parts.push_back(text_reply(code, definition.substr(at)));
  return parts;
}

// The name is padded to 6 so that the type letter falls in seventh place.
ViewRecord get_view(const std::string& name) {
  ViewRecord record;
  record.head.type_code.set(VIEW_TYPE_READ);
  set_fixed_text(record.head.view_name, padded(name, 6) + "R");
  return record;
}

// The definition is read once whole and once in parts, and both records must have the same image.
// This shows that fields are numbered and stored alike wherever a reply ends.
TEST_F(CatalogueTest, ViewInThreeRepliesEqualsViewInOne) {
  const std::string definition = orders_definition(15);
  replies[REQ_GET_VIEW] = {text_reply(0x84, definition)};
  ViewRecord whole = get_view("ORDERS");
  ASSERT_EQ(host_get_view(whole), RC_OK);
  EXPECT_EQ(sent().size(), 1u);

  // The cuts fall between records: header and file record take 176 characters and each field 94,
  // so the parts end at 646 and 1116, behind fields 5 and 10.
  auto parts = in_parts(definition, {176 + 94 * 5, 176 + 94 * 10}, 0x84);
  replies[REQ_GET_VIEW] = {parts[0]};
  replies[REQ_GET_VIEW_MORE] = {parts[1], parts[2]};
  host.requests.clear();
  ViewRecord split = get_view("ORDERS");
  ASSERT_EQ(host_get_view(split), RC_OK);
  EXPECT_EQ((std::vector<std::uint8_t>{REQ_GET_VIEW, REQ_GET_VIEW_MORE, REQ_GET_VIEW_MORE}),
            [&] {
              std::vector<std::uint8_t> codes;
              for (const auto& r : sent()) codes.push_back(r.code);
              return codes;
            }());
  EXPECT_EQ(sent()[0].text(), "ORDERS");
  EXPECT_EQ(sent()[1].length, 0);
  ASSERT_EQ(split.fields.size(), 15u);
  EXPECT_EQ(view_record_image(split), view_record_image(whole));
  EXPECT_STREQ(split.head.file, "ORDHDR");
  EXPECT_EQ(split.fields[13].number.get(), 14);
  // Index 13 is field 14, an even one, so it is packed.
  EXPECT_EQ(split.fields[13].kind.get(), FIELD_KIND_PACKED);
  EXPECT_EQ(view_definition_buffer().size(), definition.size());
}

TEST_F(CatalogueTest, ViewDefinitionsThatNeverEndOrAreBrokenAreRefused) {
  const std::string head = header_record(10, "ORDERS", 'R') + file_record(20, "ORDHDR", "SALES", "ORDHDR", "");
  std::string many_fields;
  // 20 records of 94 characters, 1880 in all, and never an end record.
  for (int i = 0; i < 20; ++i) many_fields += field_record(30, "F", 'A', 1);
  HostReply silent;
  silent.answer = false;
  struct Case {
    const char* why;
    // first answers the opening request, more the ones for further parts; the last reply of each
    // repeats.
    std::vector<HostReply> first, more;
    ResultCode code;
  } cases[] = {
      {"parts without end", {text_reply(0x84, head)}, {text_reply(0x85, many_fields)}, RC_BAD_VIEW_RECORD},
      {"an empty part", {text_reply(0x84, head)}, {text_reply(0x85, "")}, RC_BAD_VIEW_RECORD},
      {"an unknown kind", {text_reply(0x84, head + "000307" + std::string(88, ' ') + end_record())}, {}, RC_BAD_VIEW_RECORD},
      {"an error on a later part", {text_reply(0x84, head)}, {error_reply(31)}, 4016},
      {"an error on the first", {error_reply(2)}, {}, 4002},
  };
  for (const auto& c : cases) {
    // Drops the script of the case before, whose further parts could otherwise answer here.
    replies.clear();
    replies[REQ_GET_VIEW] = c.first;
    if (!c.more.empty()) replies[REQ_GET_VIEW_MORE] = c.more;
    host.requests.clear();
    ViewRecord record = get_view("ORDERS");
    EXPECT_EQ(host_get_view(record), c.code) << c.why;
    // A refused definition must not stay behind half filled.
    EXPECT_TRUE(view_definition_buffer().empty()) << c.why;
  }
  // The endless stream stopped once it passed any real definition's size.
  replies[REQ_GET_VIEW] = {text_reply(0x84, head)};
  replies[REQ_GET_VIEW_MORE] = {text_reply(0x85, many_fields)};
  host.requests.clear();
  ViewRecord record = get_view("ORDERS");
  EXPECT_EQ(host_get_view(record), RC_BAD_VIEW_RECORD);
  // The same reply repeats without end, so only a limit on the collected size can stop the
  // service. 600 parts would be over 1.1 million characters.
  EXPECT_LT(sent().size(), 600u);
}

// The field stream of ORDHDR: NAME, a field not available, then F1..Fn.
std::string ordhdr_stream(int n) {
  // The header, file and third records take 270 characters, so NAME starts there. GONE is marked
  // 'X' and must not appear among the names, so a stream for n has n + 1 usable fields.
  std::string s = header_record(10, "", ' ') + file_record(20, "ORDHDR", "SALES", "", "Order headers") +
                  stream_third_record() + field_record(40, "NAME", 'A', 0) + field_record(50, "GONE", 'A', 0, 'X');
  for (int i = 1; i <= n; ++i) s += field_record(10 * (i + 5), "F" + std::to_string(i), 'A', 0);
  return s + end_record();
}

std::string names_of(const ViewRecord& record) {
  // The list holds names of 10 characters each with nothing between them.
  return std::string(record.file_field_list.begin(), record.file_field_list.end());
}

// The first answer is kept and used again for the same file, library and member. The second record
// has type Read where the first had Enter, and still no request goes out.
TEST_F(CatalogueTest, FileFieldsAreAskedOncePerFile) {
  replies[REQ_FILE_FIELDS] = {text_reply(0x90, ordhdr_stream(2))};
  ViewRecord record = record_for("SALES", "ORDHDR");
  record.head.type_code.set(VIEW_TYPE_ENTER);
  ASSERT_EQ(host_file_fields(record), RC_OK);
  EXPECT_EQ(names_of(record), "NAME      F1        F2        ");
  // The reference in the head is set when a list is attached and stays 0 for a file without
  // fields.
  EXPECT_NE(record.head.file_field_list_ref[0], 0);
  ASSERT_EQ(sent().size(), 1u);
  const std::string text = sent()[0].text();
  // Six letters of prefix, the type letter, file, library and member of 10 each, and two closing
  // digits: 6 + 1 + 30 + 2 = 39.
  ASSERT_EQ(text.size(), 39u);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(text[i] >= 'A' && text[i] <= 'Z') << text;
  EXPECT_EQ(text.substr(6), "EORDHDR    SALES               00");

  ViewRecord again = record_for("SALES", "ORDHDR");
  ASSERT_EQ(host_file_fields(again), RC_OK);
  EXPECT_EQ(sent().size(), 1u);
  EXPECT_EQ(names_of(again), names_of(record));

  // Another member is another request, with a prefix drawn anew.
  ViewRecord other = record_for("SALES", "ORDHDR", "M2");
  ASSERT_EQ(host_file_fields(other), RC_OK);
  ASSERT_EQ(sent().size(), 2u);
  EXPECT_NE(sent()[1].text().substr(0, 6), text.substr(0, 6));
  EXPECT_EQ(sent()[1].text().substr(6), "RORDHDR    SALES     M2        00");
}

TEST_F(CatalogueTest, FileFieldsInPartsAndWithoutFields) {
  const std::string stream = ordhdr_stream(30);
  // The first part holds no field at all; the names come with the others.
  replies[REQ_FILE_FIELDS] = in_parts(stream, {270, 270 + 94 * 14}, 0x90);
  // The second and third parts are copied out before the list is cut to the first one.
  replies[REQ_FILE_FIELDS_MORE] = {replies[REQ_FILE_FIELDS][1], replies[REQ_FILE_FIELDS][2]};
  replies[REQ_FILE_FIELDS].resize(1);
  ViewRecord record = record_for("SALES", "ORDHDR");
  ASSERT_EQ(host_file_fields(record), RC_OK);
  // NAME and F1 to F30 make 31 names; GONE is left out.
  EXPECT_EQ(record.file_field_list.size(), 10u * 31);
  EXPECT_EQ(field_stream_cache().size(), stream.size());

  const std::string empty = header_record(10, "", ' ') + file_record(20, "EMPTY", "SALES", "", "") +
                            stream_third_record() + end_record();
  replies[REQ_FILE_FIELDS] = {text_reply(0x90, empty)};
  ViewRecord none = record_for("SALES", "EMPTY");
  // A file without fields is a success with no list. The cache is empty afterwards, so the stream
  // of ORDHDR is gone too.
  ASSERT_EQ(host_file_fields(none), RC_OK);
  EXPECT_TRUE(none.file_field_list.empty());
  EXPECT_EQ(none.head.file_field_list_ref[0], 0);
  EXPECT_TRUE(field_stream_cache().empty());
}

// A Read or Enter view of ORDHDR with fields picked by their place in the
// file's field list.
ViewRecord new_view(int fields) {
  ViewRecord record = record_for("SALES", "ORDHDR");
  record.head.type_code.set(VIEW_TYPE_READ);
  set_fixed_text(record.head.view_name, "NEWV  R");
  set_fixed_text(record.head.description, "Picked fields");
  for (int i = 1; i <= fields; ++i) {
    // Only the number is set. The name found later in the saved definition has to come from the
    // cached field stream.
    ViewField f{};
    f.number.set(static_cast<std::uint16_t>(i + 1));  // F1.. (NAME is number 1)
    record.fields.push_back(f);
  }
  return record;
}

// The field stream of ORDHDR with 40 fields, in the replies the host needs.
void reply_ordhdr_40(std::map<std::uint8_t, std::vector<HostReply>>& replies) {
  // Parts of 1868, 1786 and 658 characters, each cut between records.
  auto parts = in_parts(ordhdr_stream(40), {270 + 94 * 17, 270 + 94 * 36}, 0x90);
  replies[REQ_FILE_FIELDS] = {parts[0]};
  replies[REQ_FILE_FIELDS_MORE] = {parts[1], parts[2]};
}

TEST_F(CatalogueTest, SavesOfAFewAndOfManyFields) {
  struct Case {
    int fields;
    std::size_t blocks;
  } cases[] = {{5, 1}, {30, 2}};
  for (const auto& c : cases) {
    // Scripted again for each case, because the first round used up a part and its save emptied
    // the cache.
    reply_ordhdr_40(replies);
    replies[REQ_SAVE_VIEW] = {{}};
    replies[REQ_SAVE_VIEW_MORE] = {{}};
    ViewRecord record = new_view(c.fields);
    ASSERT_EQ(host_file_fields(record), RC_OK);
    // Leaves only the requests of the save to be counted.
    host.requests.clear();
    ASSERT_EQ(host_save_view(record), RC_OK) << c.fields;
    const auto requests = sent();
    ASSERT_EQ(requests.size(), c.blocks) << c.fields;
    EXPECT_EQ(requests[0].code, REQ_SAVE_VIEW);
    // The first request starts with the six characters of the view name; the definition follows
    // directly, and later blocks carry nothing else.
    std::string definition = requests[0].text().substr(6);
    EXPECT_EQ(requests[0].text().substr(0, 6), "NEWV  ");
    for (std::size_t b = 1; b < requests.size(); ++b) {
      EXPECT_EQ(requests[b].code, REQ_SAVE_VIEW_MORE);
      EXPECT_LE(requests[b].length, 1910);
      definition += requests[b].text();
    }
    EXPECT_LE(requests[0].length, 1910);
    // 270 characters of leading records and 94 of end record, 364, plus 94 for each field. 5
    // fields give 834 and fit in one block; 30 give 3184 and need two.
    ASSERT_EQ(definition.size(), 364u + 94 * c.fields) << c.fields;
    if (c.fields == 5) {
      EXPECT_EQ(requests[0].length, 6 + 364 + 470);
    }
    EXPECT_EQ(definition.substr(56, 7), "NEWV  R");
    EXPECT_EQ(definition.substr(86 + 49, 13), "Picked fields");
    // Field records start at 270, with the name 6 characters in.
    EXPECT_EQ(definition.substr(270 + 6, 10), "F1        ");
    // The saved records are numbered anew: F1 has 60 in the stream but 40 here, so the last of 5
    // fields stands at 646 with 80.
    EXPECT_EQ(definition.substr(270 + 94 * (c.fields - 1), 5), sequence(10 * (c.fields + 3)));
    EXPECT_TRUE(field_stream_cache().empty()) << "a save frees the cache";
  }
}

// 30 fields make two blocks and the error comes on the second. The cache must survive it, which
// the save further down depends on.
TEST_F(CatalogueTest, SaveFailures) {
  reply_ordhdr_40(replies);
  replies[REQ_SAVE_VIEW] = {{}};
  replies[REQ_SAVE_VIEW_MORE] = {error_reply(38)};
  ViewRecord record = new_view(30);
  ASSERT_EQ(host_file_fields(record), RC_OK);
  EXPECT_EQ(host_save_view(record), 4017);
  EXPECT_FALSE(field_stream_cache().empty());

  // A field number the file's list does not have: nothing is sent.
  ViewField stray{};
  // The list has 41 names, NAME and F1 to F40, so 99 matches none of them.
  stray.number.set(99);
  record.fields.push_back(stray);
  host.requests.clear();
  EXPECT_EQ(host_save_view(record), RC_BAD_VIEW_RECORD);
  // The definition is built before the first request, so the host never sees part of it.
  EXPECT_TRUE(sent().empty());
}

// The call goes through host_save_view, which picks the library save by the type code. No field
// list is fetched beforehand, as this kind of view needs none.
TEST_F(CatalogueTest, LibraryViewSaveIsOneRequest) {
  replies[REQ_SAVE_LIBRARY_VIEW] = {{}};
  ViewRecord record = record_for("SALES", "QRPGSRC");
  record.head.type_code.set(VIEW_TYPE_LIBRARY);
  set_fixed_text(record.head.view_name, "SRCV  L");
  ASSERT_EQ(host_save_view(record), RC_OK);
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0].code, REQ_SAVE_LIBRARY_VIEW);
  EXPECT_EQ(sent()[0].text(), "SRCV  QRPGSRC   SALES     000092");
}

}  // namespace
}  // namespace fvx
