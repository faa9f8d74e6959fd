// The host pick lists headless, over the fake host link: what each list
// shows and highlights, what a choice puts into the field and the view
// record, the host's errors and empty or odd replies, and the file list's
// paging by its more-indicator.
#include "ui/host_pick_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "messages/messages.h"
#include "records/transfer_spec.h"
#include "specs/program_host_link.h"
#include "testing/fake_host_link.h"
#include "testing/golden_screen.h"
#include "toolkit/boxes.h"
#include "toolkit/toolkit.h"
#include "toolkit/toolkit_test_fixture.h"
#include "ui/screen_frame.h"

namespace fvx {
namespace {

// A list reply: each name blank-padded to `width`, back to back.
HostList reply(std::initializer_list<std::string> names, std::size_t width = HOST_NAME_WIDTH) {
  // Names go in without separators, because host_names finds each one by its offset alone.
  HostList out;
  for (const auto& n : names) {
    std::string entry = n;
    // An empty name becomes an entry of blanks only, which host_names drops; the library test uses
    // that. A name longer than `width` would be cut here.
    entry.resize(width, ' ');
    out.insert(out.end(), entry.begin(), entry.end());
  }
  return out;
}

// View list entries: the name padded to 6, then the type letter.
HostList views(std::initializer_list<std::string> entries) {
  HostList out;
  for (const auto& e : entries) {
    // The last character is the type and the rest is the name, so "GOODR" becomes "GOOD", two
    // blanks and 'R', and " R" becomes a blank name of type 'R'.
    std::string entry = e.substr(0, e.size() - 1);
    entry.resize(VIEW_NAME_WIDTH, ' ');
    entry += e.back();
    out.insert(out.end(), entry.begin(), entry.end());
  }
  return out;
}

// Each test gets an open form with library, file and member fields, an empty view record and a
// fake host whose replies it sets. The fields carry no handlers, so the tests call the pick
// functions directly with the field's index and a key, after queueing the keys that the list or
// box will read.
class HostPickListsTest : public tk::test::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    set_host_link(&host_);
    // current_spec is shared by the whole program, so it is reset here; otherwise a view name set
    // by one test would move the highlight in the next.
    reset_spec(current_spec);
    set_fixed_text(current_spec.system_type, "AS/400");
    form_.add_field(tk::FieldSpec{"Library:", 2, 5, 2, 16, 11, 10, "", tk::FIELD_UPPER});
    form_.add_field(tk::FieldSpec{"File:", 4, 5, 4, 16, 11, 10, "", tk::FIELD_UPPER});
    form_.add_field(tk::FieldSpec{"Member:", 6, 5, 6, 16, 11, 10, "", tk::FIELD_UPPER});
    ASSERT_TRUE(form_.open());
  }
  void TearDown() override {
    form_.close();
    // The link points at a member of this fixture, so it must be withdrawn before the fixture is
    // destroyed.
    set_host_link(nullptr);
    ToolkitTest::TearDown();
  }

  // The message boxes `action` showed, one per line.
  template <typename Action>
  static std::string boxes_of(Action action) {
    // Headless message boxes write their text to stderr, so the captured text shows both which
    // boxes appeared and that there were no others.
    testing::internal::CaptureStderr();
    action();
    return testing::internal::GetCapturedStderr();
  }
  // F9 takes the whole screen as it is then.
  void capture_on_f9() {
    // A pick function returns only when its list or box has ended, so a hot key is the way to see
    // the screen while it is still open. Screen and status line are stored in the same step.
    tk::bind_hot_key(tk::K_F9, [this] {
      screens_.push_back(test::screen_for_golden());
      statuses_.push_back(tk::status_line());
    });
  }

  // These indexes follow the order of the add_field calls in SetUp; the two must change together.
  static constexpr int LIBRARY = 0;
  static constexpr int FILE = 1;
  static constexpr int MEMBER = 2;

  test::FakeHostLink host_;
  tk::Form form_{tk::FormSpec{"Host Data", tk::centred_on(16, 39), 13, 78}};
  ViewRecord record_;
  std::vector<std::string> screens_;
  std::vector<std::string> statuses_;
};

TEST_F(HostPickListsTest, ViewListItemsTitlesAndWhatIsChosen) {
  // Two entries share the name CUSTRD and differ only in type. With the Enter view current, the
  // highlight must start on the last entry, so a plain ENTER returns "CUSTRDE"; a match by name
  // alone would stop at the first entry and return "CUSTRDR".
  host_.views = views({"CUSTRDR", "CUSTENE", "SRCLIBL", "CUSTRDE"});
  set_fixed_text(current_spec.view_name, "CUSTRD");
  set_fixed_text(current_spec.view_type, "Enter");
  capture_on_f9();
  struct Case {
    const char* name;
    int mode;
    std::vector<int> keys;
    int result;
    std::string chosen;  // name and type letter
    const char* golden;  // the screen at F9
  } cases[] = {
      // The current view is found by name and type letter: the Enter view
      // CUSTRD, not the Read view of the same name.
      {"all views, the current one highlighted", VIEWS_ALL, {tk::K_F9, tk::K_ENTER}, PICK_CHOSEN, "CUSTRDE",
       "view_list_all"},
      {"a library view is chosen", VIEWS_ALL, {tk::K_HOME, tk::K_DOWN, tk::K_DOWN, tk::K_ENTER}, PICK_CHOSEN,
       "SRCLIBL", nullptr},
      {"without library views", VIEWS_WITHOUT_LIBRARY, {tk::K_F9, tk::K_END, tk::K_ENTER}, PICK_CHOSEN, "CUSTRDE",
       "view_list_without_library"},
      {"ESC", VIEWS_ALL, {tk::K_ESC}, tk::K_ESC, "", nullptr},
  };
  for (const auto& c : cases) {
    screens_.clear();
    // The keys are queued before the call because pick_view reads them itself. HOME and two DOWNs
    // reach the third entry, SRCLIB; in the mode without library views END still lands on the
    // Enter view CUSTRD, now the third of three.
    for (int k : c.keys) tk::push_keys({k});
    ViewChoice choice;
    EXPECT_EQ(pick_view(c.mode, choice), c.result) << c.name;
    if (c.result == PICK_CHOSEN) {
      // The name is always 6 characters here, so appending the type letter gives the 7 characters
      // of the host's entry.
      EXPECT_EQ(choice.name + choice.type, c.chosen) << c.name;
    }
    // pick_view leaves the list's status line standing, unlike the field functions below, after
    // which the form's message is back.
    EXPECT_EQ(tk::status_line(), message_text(Msg::STATUS_LIST)) << c.name;
    if (c.golden != nullptr) {
      ASSERT_EQ(screens_.size(), 1u) << c.name;
      test::expect_screen(screens_[0], c.golden);
    }
  }
}

TEST_F(HostPickListsTest, ViewListFailuresAndRepliesThatCannotBeShown) {
  struct Case {
    const char* name;
    HostList views;
    ResultCode result;
    int mode;
    std::string box;
  } cases[] = {
      {"host error", views({"CUSTRDR"}), 4001, VIEWS_ALL, "Error Getting Host View List: Error Code = 4001\n"},
      {"empty reply", {}, RC_OK, VIEWS_ALL, "No Host Views Available\n"},
      {"only library views in mode 1", views({"SRCLIBL", "PGMLIBL"}), RC_OK, VIEWS_WITHOUT_LIBRARY,
       "No Host Views Available\n"},
      {"odd bytes, unknown types, blank names", views({"CU\x01TRDR", "ODDTYPX", " R"}), RC_OK, VIEWS_ALL,
       "No Host Views Available\n"},
  };
  // The host error case also has a showable view in its reply, so it proves that the result code
  // is looked at before the entries. In the other cases the call succeeds, but no entry is left to
  // show.
  for (const auto& c : cases) {
    host_.views = c.views;
    host_.catalogue_result = c.result;
    ViewChoice choice;
    // Starting from 0 makes sure that the -1 checked below comes from the call.
    int result = 0;
    EXPECT_EQ(boxes_of([&] { result = pick_view(c.mode, choice); }), c.box) << c.name;
    EXPECT_EQ(result, -1) << c.name;
  }
  // What can be shown is: a broken last entry and the odd ones are dropped.
  host_.catalogue_result = RC_OK;
  // The first name holds the byte 127, just past the printable range, and is dropped.
  host_.views = views({"BAD\x7fXXR", "GOODR", "ORDRDR"});
  // Three extra bytes make the reply 24 long: three whole entries take 21, and a fourth would need
  // 28. So "PAR" is never read as a name.
  host_.views.insert(host_.views.end(), {'P', 'A', 'R'});
  capture_on_f9();
  tk::push_keys({tk::K_F9, tk::K_END, tk::K_ENTER});
  ViewChoice choice;
  ASSERT_EQ(pick_view(VIEWS_ALL, choice), PICK_CHOSEN);
  // The padding blank is kept: the choice carries the full 6-character name, and cutting it is
  // left to the caller.
  EXPECT_EQ(choice.name, "ORDRD ");
  ASSERT_EQ(screens_.size(), 1u);
  EXPECT_NE(screens_[0].find("| GOOD   (Read)"), std::string::npos) << screens_[0];
  EXPECT_EQ(screens_[0].find("BAD"), std::string::npos) << screens_[0];
  EXPECT_EQ(screens_[0].find("PAR"), std::string::npos) << screens_[0];
}

TEST_F(HostPickListsTest, MemberListHighlightsTheRecordsMemberAndFillsTheField) {
  host_.members = reply({"CUSTMAST", "CUSTNEW", "CUSTOLD"});
  // The list starts on the record's member, the second of three names. That is why DOWN in the
  // second case reaches CUSTOLD and not CUSTNEW.
  set_fixed_text(record_.head.member, "CUSTNEW");
  form_.set_text(MEMBER, "CUSTNEW");
  capture_on_f9();
  struct Case {
    const char* name;
    std::vector<int> keys;
    int result;
    std::string field;
    bool changed;
  } cases[] = {
      {"the record's member first", {tk::K_F9, tk::K_ENTER}, tk::K_ENTER, "CUSTNEW", false},
      {"another one", {tk::K_DOWN, tk::K_ENTER}, tk::K_ENTER, "CUSTOLD", true},
      {"TAB ends it", {tk::K_HOME, tk::K_TAB}, tk::K_TAB, "CUSTNEW", false},
      {"ESC ends it", {tk::K_HOME, tk::K_ESC}, tk::K_ESC, "CUSTNEW", false},
  };
  for (const auto& c : cases) {
    // Field text and changed flag are set back for each case, since the second one alters both.
    // Choosing the name the field already holds must leave the flag false.
    form_.set_text(MEMBER, "CUSTNEW");
    form_.set_changed(false);
    for (int k : c.keys) tk::push_keys({k});
    EXPECT_EQ(pick_member(form_, MEMBER, tk::K_ENTER, record_, tk::centred_on(17, 31)), c.result) << c.name;
    EXPECT_EQ(form_.text(MEMBER), c.field) << c.name;
    EXPECT_EQ(form_.changed(), c.changed) << c.name;
    EXPECT_EQ(tk::status_line(), message_text(Msg::STATUS_FORM)) << c.name;
  }
  // Only the first case presses F9, so there is one status line and one screen.
  ASSERT_EQ(statuses_.size(), 1u);
  EXPECT_EQ(statuses_[0], message_text(Msg::STATUS_LIST));
  test::expect_screen(screens_[0], "member_list");
  // Each of the four cases asks the host again, the ones ended by TAB and ESC included; no list is
  // kept from one call to the next.
  EXPECT_EQ(host_.calls, std::vector<std::string>(4, "member_list"));
}

TEST_F(HostPickListsTest, MemberListErrorsAndEditingKeys) {
  struct Case {
    const char* name;
    ResultCode host;
    HostList members;
    int result;
    std::string box;
  } cases[] = {
      {"host error", 4007, reply({"A"}), 4007, "Error 4007 Getting Member List From Host\n"},
      {"no members", RC_OK, {}, 0, "No Members in This View\n"},
      {"a cut-short reply", RC_OK, HostList{'A', 'B', 'C'}, 0, "No Members in This View\n"},
  };
  // For a host error the function returns the host's own code, here 4007, while a list without
  // members gives 0. The three bytes of the last case are less than one 10-byte entry and so count
  // as no members.
  for (const auto& c : cases) {
    host_.catalogue_result = c.host;
    host_.members = c.members;
    // 0 is an expected result in this table, so the start value has to be one that no case
    // expects.
    int result = -2;
    EXPECT_EQ(boxes_of([&] { result = pick_member(form_, MEMBER, tk::K_ENTER, record_, tk::centred()); }), c.box)
        << c.name;
    EXPECT_EQ(result, c.result) << c.name;
  }
  // Any other key edits the text and asks the host nothing.
  host_.calls.clear();
  form_.set_text(MEMBER, "");
  EXPECT_EQ(pick_member(form_, MEMBER, 'X', record_, tk::centred()), 0);
  EXPECT_EQ(form_.text(MEMBER), "X");
  EXPECT_TRUE(host_.calls.empty());
}

TEST_F(HostPickListsTest, ViewEditorMemberNeedsTheFileAndKeepsTheRecordInStep) {
  host_.members = reply({"ONE", "TWO"});
  // The record's file is still empty, so ENTER and a typed letter are both refused before the host
  // is asked or the text is edited.
  EXPECT_EQ(boxes_of([&] { EXPECT_EQ(pick_view_editor_member(form_, MEMBER, tk::K_ENTER, record_), -1); }),
            "A Host File Must First Be Specified\n");
  EXPECT_EQ(boxes_of([&] { EXPECT_EQ(pick_view_editor_member(form_, MEMBER, 'Q', record_), -1); }),
            "A Host File Must First Be Specified\n");
  EXPECT_TRUE(host_.calls.empty());

  set_fixed_text(record_.head.file, "CUSTMAST");
  form_.set_text(MEMBER, "");
  EXPECT_EQ(pick_view_editor_member(form_, MEMBER, 'Q', record_), 0);
  EXPECT_EQ(fixed_text(record_.head.member), "Q");
  // The record's member is now "Q", which the reply lacks, so the list starts on its first name
  // and one DOWN reaches "TWO".
  tk::push_keys({tk::K_DOWN, tk::K_ENTER});
  EXPECT_EQ(pick_view_editor_member(form_, MEMBER, tk::K_ENTER, record_), tk::K_ENTER);
  EXPECT_EQ(form_.text(MEMBER), "TWO");
  EXPECT_EQ(fixed_text(record_.head.member), "TWO");
}

TEST_F(HostPickListsTest, LibraryListFillsFieldAndRecordOrEmptiesBothOnFailure) {
  host_.libraries = reply({"SALESLIB", "DEVLIB", "PRTLIB"});
  // Field and record both name the second library, so the list starts there and one DOWN reaches
  // the third, PRTLIB.
  form_.set_text(LIBRARY, "DEVLIB");
  set_fixed_text(record_.head.library, "DEVLIB");
  capture_on_f9();
  tk::push_keys({tk::K_F9, tk::K_DOWN, tk::K_ENTER});
  EXPECT_EQ(pick_library(form_, LIBRARY, tk::K_ENTER, record_), 0);
  EXPECT_EQ(form_.text(LIBRARY), "PRTLIB");  // the list started on DEVLIB
  EXPECT_EQ(fixed_text(record_.head.library), "PRTLIB");
  EXPECT_TRUE(form_.changed());
  ASSERT_EQ(screens_.size(), 1u);
  test::expect_screen(screens_[0], "library_list");
  EXPECT_EQ(statuses_[0], message_text(Msg::STATUS_LIST));
  EXPECT_EQ(tk::status_line(), message_text(Msg::STATUS_FORM));

  // Typing edits the field and the record's library with it.
  host_.calls.clear();
  // END puts the cursor behind the text, so the 'A' typed next is appended to PRTLIB. Neither key
  // may lead to a host call.
  EXPECT_EQ(pick_library(form_, LIBRARY, tk::K_END, record_), 0);
  EXPECT_EQ(pick_library(form_, LIBRARY, 'A', record_), 0);
  EXPECT_EQ(form_.text(LIBRARY), "PRTLIBA");
  EXPECT_EQ(fixed_text(record_.head.library), "PRTLIBA");
  EXPECT_TRUE(host_.calls.empty());

  struct Case {
    const char* name;
    ResultCode host;
    HostList libraries;
    std::string box;
  } cases[] = {
      {"host error", 4002, reply({"SALESLIB"}), "Error Getting Host Library List\n"},
      {"no libraries", RC_OK, {}, "No Host Libraries\n"},
      {"only names that cannot be shown", RC_OK, reply({"\x1b[2J", ""}), "No Host Libraries\n"},
  };
  for (const auto& c : cases) {
    host_.catalogue_result = c.host;
    host_.libraries = c.libraries;
    // Both are filled again for every case, because each failure empties them and the next case
    // could otherwise pass without doing anything.
    form_.set_text(LIBRARY, "SALESLIB");
    set_fixed_text(record_.head.library, "SALESLIB");
    EXPECT_EQ(boxes_of([&] { EXPECT_EQ(pick_library(form_, LIBRARY, tk::K_ENTER, record_), -1); }), c.box)
        << c.name;
    EXPECT_EQ(form_.text(LIBRARY), "") << c.name;
    EXPECT_EQ(fixed_text(record_.head.library), "") << c.name;
  }
}

// More names than the list has rows: it scrolls, and every one can be
// reached and taken whole.
TEST_F(HostPickListsTest, LongRepliesScrollAndEveryNameCanBeTaken) {
  // The names run from LIB0 to LIB189, 1900 bytes in all, so END must land on LIB189.
  HostList many;
  for (int i = 0; i < 190; ++i) {  // what a full data area of the screen holds
    std::string name = "LIB" + std::to_string(i);
    name.resize(HOST_NAME_WIDTH, ' ');
    many.insert(many.end(), name.begin(), name.end());
  }
  host_.libraries = many;
  tk::push_keys({tk::K_END, tk::K_ENTER});
  EXPECT_EQ(pick_library(form_, LIBRARY, tk::K_ENTER, record_), 0);
  EXPECT_EQ(form_.text(LIBRARY), "LIB189");
  // The first choice left LIB189 in field and record, where the list would start again, so HOME
  // comes first. With 10 rows to a page, two PGDN then go from LIB0 over LIB10 to LIB20.
  tk::push_keys({tk::K_HOME, tk::K_PGDN, tk::K_PGDN, tk::K_ENTER});
  EXPECT_EQ(pick_library(form_, LIBRARY, tk::K_ENTER, record_), 0);
  EXPECT_EQ(form_.text(LIBRARY), "LIB20");
}

TEST_F(HostPickListsTest, FileFieldWithoutLibraryShows145BeforeAnyPrompt) {
  capture_on_f9();
  // Editing keys are refused as well as ENTER while the record has no library. The casts give the
  // braced list a single element type, which the loop needs.
  for (int key : {static_cast<int>(tk::K_ENTER), static_cast<int>('A')}) {
    screens_.clear();
    tk::push_keys({tk::K_F9});  // would be seen by a start-name box
    EXPECT_EQ(boxes_of([&] { EXPECT_EQ(pick_file(form_, FILE, key, record_), -1); }),
              "A Host Library Must First Be Specified\n");
    EXPECT_EQ(form_.text(FILE), "");
  }
  EXPECT_TRUE(host_.calls.empty());
  // The message box took the F9 before its ESC: no prompt ever opened.
  for (const auto& s : screens_) EXPECT_EQ(s.find("Enter Filename"), std::string::npos) << s;
}

TEST_F(HostPickListsTest, EscInTheStartNameBoxLeavesTheFieldWithStatus114) {
  // With a library set, ENTER gets past the check for message 145 and opens the box for the start
  // name.
  set_fixed_text(record_.head.library, "SALESLIB");
  form_.set_text(FILE, "CUSTMAST");
  capture_on_f9();
  // The 'O' is typed into the start name box and must be lost with ESC: the field keeps CUSTMAST
  // and is not marked as changed.
  tk::push_keys({'O', tk::K_F9, tk::K_ESC});
  EXPECT_EQ(pick_file(form_, FILE, tk::K_ENTER, record_), -1);
  EXPECT_EQ(form_.text(FILE), "CUSTMAST");
  EXPECT_FALSE(form_.changed());
  EXPECT_EQ(current_status_message(), Msg::STATUS_FORM);
  EXPECT_TRUE(host_.calls.empty());
  ASSERT_EQ(screens_.size(), 1u);
  EXPECT_EQ(statuses_[0], message_text(Msg::STATUS_TEXT_ENTRY));
  test::expect_screen(screens_[0], "file_start_name");
}

TEST_F(HostPickListsTest, MoreIndicatorEnablesArrowsAndSetsTheStatusLine) {
  set_fixed_text(record_.head.library, "ARCHLIB");
  struct Case {
    int more;
    Msg status;
    bool left;
    bool right;
  } cases[] = {
      {MORE_NONE, Msg::STATUS_LIST, false, false},
      {MORE_NEXT, Msg::STATUS_FILES_NEXT_GROUP, false, true},
      {MORE_PREVIOUS, Msg::STATUS_FILES_PREVIOUS_GROUP, true, false},
      {MORE_BOTH, Msg::STATUS_FILES_BOTH_GROUPS, true, true},
      {7, Msg::STATUS_LIST, false, false},  // outside 0-3: no paging
      {-1, Msg::STATUS_LIST, false, false},
  };
  capture_on_f9();
  for (const auto& c : cases) {
    host_.calls.clear();
    statuses_.clear();
    // The first group carries the indicator under test; the second answers the call that an
    // enabled arrow makes.
    host_.file_groups = {{reply({"ARC001", "ARC002"}), c.more}, {reply({"ARC003"}), MORE_NONE},
                         {reply({"ARC004"}), MORE_NONE}};
    // Each arrow either pages (a new list, whose ENTER ends the choice) or
    // is ignored by the list, which ESC then ends.
    tk::push_keys({tk::K_ENTER, tk::K_F9, tk::K_LEFT, tk::K_ESC});
    EXPECT_EQ(pick_file(form_, FILE, tk::K_ENTER, record_), 0);
    ASSERT_FALSE(statuses_.empty());
    EXPECT_EQ(statuses_[0], message_text(c.status)) << c.more;
    // The count of host calls tells whether the arrow was live: one call for the first list and a
    // second only if LEFT paged.
    EXPECT_EQ(host_.calls.size(), c.left ? 2u : 1u) << c.more;
    if (c.left) {
      // The recorded call holds the start name and then the direction: 1 for the first list, 2 for
      // the next group, 3 for the previous one. The two blanks in a row are the empty start name.
      EXPECT_EQ(host_.calls[1], "file_list  3") << c.more;
    }

    host_.calls.clear();
    // The replies are set up afresh for the RIGHT arrow, since the pick above has already used
    // them.
    host_.file_groups = {{reply({"ARC001", "ARC002"}), c.more}, {reply({"ARC003"}), MORE_NONE}};
    tk::push_keys({tk::K_ENTER, tk::K_RIGHT, tk::K_ESC});
    pick_file(form_, FILE, tk::K_ENTER, record_);
    EXPECT_EQ(host_.calls.size(), c.right ? 2u : 1u) << c.more;
    if (c.right) {
      EXPECT_EQ(host_.calls[1], "file_list  2") << c.more;
    }
  }
}

TEST_F(HostPickListsTest, FileListPagesBothWaysAndTakesTheNameCutAtItsBlank) {
  set_fixed_text(record_.head.library, "ARCHLIB");
  form_.set_text(FILE, "ARC013");
  // The groups are in the order of the calls, not of the names: the first list, RIGHT to ARC015,
  // LEFT back to ARC013, and LEFT again to ARC011 and ARC012, where DOWN and ENTER take the second
  // name.
  host_.file_groups = {
      {reply({"ARC013", "ARC014"}), MORE_BOTH},
      {reply({"ARC015"}), MORE_PREVIOUS},
      {reply({"ARC013", "ARC014"}), MORE_BOTH},
      {reply({"ARC011", "ARC012"}), MORE_NEXT},
  };
  capture_on_f9();
  tk::push_keys({'A', 'R', 'C', '0', '1', '3', tk::K_ENTER});  // the start name
  tk::push_keys({tk::K_F9, tk::K_RIGHT, tk::K_LEFT, tk::K_LEFT, tk::K_DOWN, tk::K_ENTER});
  EXPECT_EQ(pick_file(form_, FILE, tk::K_ENTER, record_), 0);
  // Every page request repeats the start name typed at the beginning, not the first name of the
  // group on show.
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"file_list ARC013 1", "file_list ARC013 2", "file_list ARC013 3",
                                                   "file_list ARC013 3"}));
  EXPECT_EQ(form_.text(FILE), "ARC012");
  EXPECT_EQ(fixed_text(record_.head.file), "ARC012");
  EXPECT_TRUE(form_.changed());
  EXPECT_EQ(current_status_message(), Msg::STATUS_FORM);
  // F9 was pressed once, on the first group, which has neighbours on both sides.
  ASSERT_EQ(screens_.size(), 1u);
  EXPECT_EQ(statuses_[0], message_text(Msg::STATUS_FILES_BOTH_GROUPS));
  test::expect_screen(screens_[0], "file_list_both_groups");
}

TEST_F(HostPickListsTest, FileListFailuresAndEditingKeys) {
  set_fixed_text(record_.head.library, "SALESLIB");
  form_.set_text(FILE, "CUSTMAST");
  struct Case {
    const char* name;
    ResultCode host;
    HostList files;
    std::string box;
  } cases[] = {
      {"host error", 4007, reply({"CUSTMAST"}), "Error Getting Host File List\n"},
      {"no files", RC_OK, {}, "No Host Files For This Library\n"},
      {"names that cannot be shown", RC_OK, reply({"CUST\xffMAST", "\t"}), "No Host Files For This Library\n"},
  };
  for (const auto& c : cases) {
    host_.catalogue_result = c.host;
    host_.files = c.files;
    // This ENTER accepts the start name box; the host is asked only after that.
    tk::push_keys({tk::K_ENTER});
    EXPECT_EQ(boxes_of([&] { EXPECT_EQ(pick_file(form_, FILE, tk::K_ENTER, record_), -1); }), c.box) << c.name;
    // A failed file list leaves the field's text alone, whereas a failed library list empties
    // field and record.
    EXPECT_EQ(form_.text(FILE), "CUSTMAST") << c.name;
    EXPECT_EQ(current_status_message(), Msg::STATUS_FORM) << c.name;
  }
  host_.calls.clear();
  EXPECT_EQ(pick_file(form_, FILE, tk::K_END, record_), 0);
  EXPECT_EQ(pick_file(form_, FILE, 'X', record_), 0);
  EXPECT_EQ(form_.text(FILE), "CUSTMASTX");
  EXPECT_EQ(fixed_text(record_.head.file), "CUSTMASTX");
  EXPECT_TRUE(host_.calls.empty());
}

TEST_F(HostPickListsTest, HandlersAsFormFields) {
  // A form of library and file fields, as the view editor builds it: ENTER
  // on each opens its list, and the file list asks for the chosen library.
  tk::Form form(tk::FormSpec{"View", tk::centred_on(16, 39), 13, 78});
  tk::FieldSpec library{"Library:", 2, 5, 2, 16, 11, 10, "", tk::FIELD_UPPER};
  // The handlers refer to record_, which belongs to the fixture and so outlives this local form.
  library.handler = library_field_handler(record_);
  tk::FieldSpec file{"File:", 4, 5, 4, 16, 11, 10, "", tk::FIELD_UPPER};
  file.handler = file_field_handler(record_);
  form.add_field(library);
  form.add_field(file);
  host_.libraries = reply({"SALESLIB", "DEVLIB"});
  host_.files = reply({"CUSTMAST", "ORDERS"});
  // ENTER, DOWN, ENTER take DEVLIB; TAB goes to the file field; there ENTER opens the start name
  // box, the next ENTER accepts it empty, DOWN and ENTER take ORDERS, and ESC leaves the form.
  tk::push_keys({tk::K_ENTER, tk::K_DOWN, tk::K_ENTER, tk::K_TAB, tk::K_ENTER, tk::K_ENTER, tk::K_DOWN, tk::K_ENTER,
                 tk::K_ESC});
  // The function passed in gives 0 for a changed form and 1 for an untouched one, so the 0 also
  // shows that the choices marked the form as changed.
  EXPECT_EQ(form.run([](tk::Form& f) { return f.changed() ? 0 : 1; }), 0);
  EXPECT_EQ(form.text(0), "DEVLIB");
  EXPECT_EQ(form.text(1), "ORDERS");
  EXPECT_EQ(fixed_text(record_.head.library), "DEVLIB");
  EXPECT_EQ(fixed_text(record_.head.file), "ORDERS");
  // The file list was requested once, after the library had been chosen; the handlers share the
  // record, which is how the second sees the first one's choice.
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"library_list", "file_list  1"}));
}

}  // namespace
}  // namespace fvx
