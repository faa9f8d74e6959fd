// The numbered message texts and their formatting.
#include "messages/messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <regex>
#include <string>

namespace fvx {
namespace {

// Texts exactly as the screens, boxes and the run log show them; spacing,
// case and conversions matter.
struct Quoted {
  // The enumerator goes to message_text, while the number beside it is written out by hand, so a
  // renumbered enumerator is caught even when its text moves along with it.
  Msg id;
  int number;
  const char* text;
};

// The table is a selection with gaps in the numbering, for example from 5 to 11. The loop in
// ShowsEachTextExactly walks every row, so a new row is checked as soon as it is added, and the
// order of rows does not affect the result.
constexpr Quoted kQuotedTexts[] = {
    {Msg::FERROVEX_FILE_TRANSFER, 0, "Ferrovex File Transfer"},
    {Msg::FORM_DATA_SIZE_MISMATCH, 1, "ERROR on FormData - Size Mismatch"},
    {Msg::HOST_LOG_ON_PARAMETERS_TITLE, 2, "Host Log-On Parameters"},
    {Msg::VERSION, 3, "V2.00"},
    {Msg::FERROVEX, 4, "Ferrovex"},
    {Msg::NO_SELECTION_CRITERIA_ENTRIES, 5, "No Selection Criteria Entries"},
    {Msg::CREATE_PORTAL_ERROR, 11, "ERROR on CreatePortal"},
    {Msg::LOG_ON, 13, "Log On"},
    {Msg::LOG_ONTO_HOST_SYSTEM, 14, "Log onto host system"},
    {Msg::EXECUTE_FILE_TRANSFERS, 16, "Execute File Transfer(s)"},
    {Msg::LOG_ON_FAILED, 18, "Log On Failed: Error Code = %d"},
    {Msg::CREATE_OR_LOAD_NEW_SPECIFICATION, 24, "Create, or load new transfer specification"},
    {Msg::FERROVEX_PASSWORD_LABEL, 34, "Ferrovex Password:"},
    {Msg::STATUS_MARK_AND_RUN, 41, "F1= Help   ESC= Cancel   F5= Mark/Unmark Item   ENTER= Run Marked Items"},
    {Msg::ERROR_WRITING_FILE, 43, "Error %d Writing File %s"},
    {Msg::STATUS_CRITERIA_LIST, 49, "Arrows= Position  INS= Insert  DEL= Delete  ENTER= Edit  ESC= Exit  F1= Help"},
    {Msg::EXIT_FERROVEX_TO_DOS, 53, "Exit Ferrovex and return to DOS"},
    {Msg::ERROR_OPENING_FILE, 62, "Error %d Opening File %s"},
    {Msg::ERROR_READING_FILE, 63, "Error %d Reading File %s"},
    {Msg::LOGGED_ON_SESSION_REQUIRED, 64, "You Must Specify The Logged On Session Number."},
    {Msg::NO_TRANSFER_SPEC_FILES, 65, "No Transfer Spec. Files"},
    {Msg::DELETE_SPECIFICATION_QUESTION, 66, "Delete Transfer Specification %s ?"},
    {Msg::SEND_OR_RECEIVE_VIA_LIBRARY_VIEW, 73, "Send Or Receive File Via Library View %s"},
    {Msg::VIEW_EXISTS_OVERWRITE_QUESTION, 87, "View %s Exists on Host: Overwrite?"},
    {Msg::ERROR_GETTING_FIELD_LIST, 97, "ERROR %d Getting Host Field List"},
    {Msg::EXIT_NOW_CHANGES_LOST_QUESTION, 100, "EXIT NOW? (All Changes Will Be Lost!)"},
    {Msg::SPEC_NAME_PROMPT, 103, "Name (up to 8 characters):"},
    {Msg::ADD_ALL_FIELDS_QUESTION, 111, "Add All File Fields to View ?"},
    {Msg::STATUS_MENU, 113, "F1= Help   ESC= Cancel Menu   ENTER= Select Menu Item   Arrow Keys= Hilight Item"},
    {Msg::STATUS_FORM, 114, "F1= Help    ESC= Exit/Save    ENTER= Edit Field   TAB= Next Field"},
    {Msg::STATUS_LIST, 115, "F1= Help   ESC= Cancel List   ENTER= Select From List"},
    {Msg::STATUS_TEXT_ENTRY, 116, "Enter text followed by ENTER key.   F1= Help   ESC= Cancel"},
    {Msg::STATUS_SELECT_FIELD, 117, "Arrows= Position to Field   ENTER= Select Field   F1= Help   ESC= Cancel Lists"},
    {Msg::STATUS_DELETE_FIELD, 119, "Arrows= Position to Field   DEL= Delete Field   F1= Help   ESC= Cancel List"},
    {Msg::EMULATION_NOT_RUNNING, 131, "Emulation Not Running - Press F1 For Help"},
    {Msg::NO_ACTIVE_DISPLAY_SESSIONS, 132, "No Active Display Sessions Running"},
    {Msg::PROGRAM_INITIALIZATION_ERROR, 133, "Program Initialization Error"},
    {Msg::HOST_FERROVEX_FAILED, 134, "Host Ferrovex Failed: Error Code = %d"},
    {Msg::STATUS_LOG_ON_FORM, 136, "F1= Help    ESC= Exit/Log-On    ENTER= Edit Field    TAB= Next Field"},
    {Msg::NO_CFS_FILES_LOADED, 138, "Error: No .CFS Files Are Loaded"},
    {Msg::ERROR_GETTING_VIEW_LIST, 140, "Error Getting Host View List: Error Code = %d"},
    {Msg::START_FILE_LIST_FROM_PROMPT, 144, "Enter Filename to Start List From:"},
    {Msg::STATUS_FILES_NEXT_GROUP, 146, "F1= HELP  ESC= Cancel  R-Arrow= Next Group of Files  ENTER= Select File"},
    {Msg::STATUS_FILES_PREVIOUS_GROUP, 147, "F1= HELP  ESC= Cancel  L-Arrow= Prev. Group of Files  ENTER= Select File"},
    {Msg::STATUS_FILES_BOTH_GROUPS, 148, "F1= Help  ESC= Cancel  L-Arrow= Prev Group  R-Arrow= Next Group  ENTER= Select"},
    {Msg::OPENING_VIEW, 151, "Opening View %s"},
    {Msg::OPENING_PC_FILE, 152, "Opening PC File %s"},
    {Msg::DOWNLOAD_COMPLETED, 154, "DOWNLOAD COMPLETED %s"},
    {Msg::EXECUTING_TRANSFER_SPECIFICATION, 155, "Executing Transfer Specification %s"},
    {Msg::UPLOAD_COMPLETED, 157, "Upload Completed %s"},
    {Msg::ERROR_DURING_SPECIFICATION, 159, "Error %d Occurred During Transfer Specification %s"},
    {Msg::LOGGING_ONTO_HOST, 162, "Logging Onto Host ... Please Wait %s"},
    {Msg::CURRENT_SPECIFICATION_LINE, 170, "Current Transfer Specification: %s   Transfer Type: %s"},
    {Msg::CRITERIA_FOR_READ_VIEW_ONLY, 172, "Selection Criteria Allowed For READ View Only."},
    {Msg::SIGNON_DAT_FORMAT_ERROR, 177, "ERROR: SIGNON.DAT Not in Proper Format"},
    {Msg::COMPARE_TO_NUMERIC_LABEL, 181, "Compare To (Numeric):"},
    {Msg::THOUSANDS_SEPARATOR_LABEL, 183, "Character Used for Thousands Separator:"},
    {Msg::RECORDS_SENT, 189, "%ld Records Sent To Host ..."},
    {Msg::RECORDS_RECEIVED, 190, "%ld Records Received From Host ..."},
    {Msg::FERROVEX_ID_AND_PASSWORD_REQUIRED, 191, "Ferrovex ID and Password MUST be specified."},
    {Msg::NOT_ON_SIGNON_SCREEN, 193, "Not on Host Sign On Screen (Press F1 for Help)"},
    {Msg::SELECT_DEFAULT_SYSTEM_TYPE, 194, "Select Default System Type"},
    {Msg::RUN_LOG_ERROR_OPENING_SPEC, 195, "Error %d Opening Transfer Specification File %s\n"},
    {Msg::RUN_LOG_ERROR_READING_SPEC, 196, "Error %d Reading Transfer Specification File %s\n"},
    {Msg::RUN_LOG_SPEC_MEMORY_ERROR, 197, "Memory Allocation Error: Transfer Specification %s\n"},
    {Msg::RUN_LOG_CRITERIA_SIZE_MISMATCH, 198, "Selection Criteria Records vs File Size Mismatch: File %s\n"},
    {Msg::RUN_LOG_SPEC_REALLOCATION_ERROR, 199, "Memory Reallocation Error: Transfer Spec. %s\n"},
    {Msg::RUN_LOG_ERROR_READING_CRITERIA, 200, "Error %d Reading Selection Criteria: File %s\n"},
    {Msg::RUN_LOG_CRITERIA_MEMORY_ERROR, 201, "Memory Allocation Error for Criteria Records\n"},
    {Msg::RUN_LOG_RUNNING_SPEC, 202, "\nRunning Transfer Specification %s\n\n"},
    {Msg::RUN_LOG_FORCING_LOG_ON, 203, "Forcing Log On\n"},
    {Msg::RUN_LOG_ERROR_TERMINATING_HOST, 204, "Error %d Terminating Host Ferrovex\n"},
    {Msg::RUN_LOG_ERROR_LOGGING_OFF, 205, "Error %d Logging Off Host\n"},
    {Msg::RUN_LOG_LOGGING_ONTO_HOST, 206, "Logging Onto Host\n"},
    {Msg::RUN_LOG_ERROR_LOGGING_ON, 207, "Error %d Logging Onto Host\n"},
    {Msg::RUN_LOG_ERROR_STARTING_HOST, 208, "Error %d Starting Host Ferrovex\n"},
    {Msg::RUN_LOG_SPEC_COMPLETED, 209, "Transfer Specification %s Successfully Completed\n"},
    {Msg::RUN_LOG_ERROR_DURING_TRANSFER, 210, "Error %d Occurred During Transfer for %s\n"},
    {Msg::RUN_LOG_RECORDS_AND_TIME, 211, "%ld Records Transferred, Elapsed Time: %ld Mins  %ld Seconds\n"},
    {Msg::RUN_LOG_DONE_WITH_TRANSFERS, 212, "\nDone With File Transfers\n"},
    {Msg::RUN_LOG_LOGGED_OFF_WARNING, 213, "\n\nWarning: Ferrovex Logged Off Host\n"},
    {Msg::RUN_LOG_STRIKE_ANY_KEY, 214, "\n\n< Strike Any Key to Return to Ferrovex ... >\n"},
};

// Two independent checks are made per row: the enumerator's numeric value and the text it yields.
// Both are EXPECTs, so one bad row does not hide the rows after it.
TEST(MessageText, ShowsEachTextExactly) {
  for (const auto& quoted : kQuotedTexts) {
    // Without the trace a failure would point at the shared loop body and not say which row it
    // came from.
    SCOPED_TRACE(quoted.number);
    EXPECT_EQ(static_cast<int>(quoted.id), quoted.number);
    // STREQ compares characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(message_text(quoted.id), quoted.text);
  }
}

// Msg{n} with a run-time int compiles only because the enum's underlying type takes every int
// without narrowing, which is what lets INT_MIN and INT_MAX be tried here.
TEST(MessageText, NumbersOutsideTheTableAreEmpty) {
  // Valid numbers run from 0 to MESSAGE_COUNT - 1, so -1 and MESSAGE_COUNT are the nearest misses
  // on either side. The int extremes exercise a range check at the limits of its type.
  for (int n : {-1, MESSAGE_COUNT, MESSAGE_COUNT + 1, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(n);
    // A null pointer would fail here too, since STREQ treats null and "" as different. Callers can
    // rely on getting a string.
    EXPECT_STREQ(message_text(Msg{n}), "");
  }
  // The same numbers go through format_message, which must return an empty string when there is no
  // text to format.
  EXPECT_EQ(format_message(Msg{-1}), "");
  EXPECT_EQ(format_message(Msg{MESSAGE_COUNT}), "");
  EXPECT_EQ(format_message(Msg{MESSAGE_COUNT + 1}), "");
  EXPECT_EQ(format_message(Msg{INT_MIN}), "");
  EXPECT_EQ(format_message(Msg{INT_MAX}), "");
}

// format_message fills only %d, %ld and %s: a conversion other than the
// three that callers supply would read a missing or mistyped argument.
TEST(MessageText, EveryConversionIsOneThatCallersSupply) {
  // The pattern allows no flags, width or precision, so "%5d" or "%-8s" is not counted as a
  // conversion. The same goes for "%%": it adds two percent signs and no match, so a literal
  // percent sign in a text fails this test as well.
  const std::regex supplied("%(ld|d|s)");
  // This runs over the whole number range, including messages that kQuotedTexts does not list. A
  // number with an empty text passes with 0 on both sides.
  for (int n = 0; n < MESSAGE_COUNT; ++n) {
    SCOPED_TRACE(n);
    // The regex iterators below point into this string, so it has to be a named object that
    // outlives them.
    const std::string text = message_text(Msg{n});
    const auto percents = std::count(text.begin(), text.end(), '%');
    // A default-constructed sregex_iterator is the end marker, so the distance is the number of
    // matches. "Error %d Opening File %s" gives 2 matches for 2 percent signs; a text with "%x"
    // would give one match too few.
    const auto conversions =
        std::distance(std::sregex_iterator(text.begin(), text.end(), supplied), std::sregex_iterator());
    EXPECT_EQ(percents, conversions) << text;
  }
}

// The run log writes each message as it stands, so every line of it must
// bring its own line end.
TEST(MessageText, RunLogLinesEndWithTheirOwnLineEnd) {
  // 195 to 214 are the numbers of the RUN_LOG_ messages, as the rows of kQuotedTexts pin them. The
  // bounds are literals, so a run-log message numbered outside them is not covered until they are
  // changed.
  for (int n = 195; n <= 214; ++n) {
    SCOPED_TRACE(n);
    const std::string text = message_text(Msg{n});
    // This must be an ASSERT: back() on an empty string is undefined. It ends the whole test, not
    // just this pass of the loop.
    ASSERT_FALSE(text.empty());
    // Only the last character is checked, so texts that also start with line ends or finish with
    // two, such as RUN_LOG_RUNNING_SPEC, pass.
    EXPECT_EQ(text.back(), '\n');
  }
}

// Status-line texts are written on the 80-column bottom row.
TEST(MessageText, StatusLinesFitTheScreenWidth) {
  // The list is kept by hand, so a new status text has to be added here to have its width checked.
  // STATUS_INSERT_FIELD has no row in kQuotedTexts; its presence and length are checked here, but
  // not its wording.
  for (Msg m : {Msg::STATUS_MARK_AND_RUN, Msg::STATUS_CRITERIA_LIST, Msg::STATUS_MENU, Msg::STATUS_FORM, Msg::STATUS_LIST, Msg::STATUS_TEXT_ENTRY, Msg::STATUS_SELECT_FIELD, Msg::STATUS_INSERT_FIELD, Msg::STATUS_DELETE_FIELD, Msg::STATUS_LOG_ON_FORM, Msg::STATUS_FILES_NEXT_GROUP, Msg::STATUS_FILES_PREVIOUS_GROUP, Msg::STATUS_FILES_BOTH_GROUPS}) {
    SCOPED_TRACE(static_cast<int>(m));
    // An empty text would meet the width limit below, so a missing entry has to be caught
    // separately.
    EXPECT_GT(std::strlen(message_text(m)), 0u);
    // A text may fill the row completely: STATUS_MENU is exactly 80 characters long, so adding
    // even one blank to it fails here.
    EXPECT_LE(std::strlen(message_text(m)), 80u);
  }
}

// Arguments are taken in the order of the conversions, and everything around them, including runs
// of blanks and line ends, must come through as the message text has it.
TEST(FormatMessage, FillsConversionsFromTheArguments) {
  EXPECT_EQ(format_message(Msg::ERROR_OPENING_FILE, 2, "SIGNON.DAT"), "Error 2 Opening File SIGNON.DAT");
  EXPECT_EQ(format_message(Msg::ERROR_WRITING_FILE, 28, "logon.dat"), "Error 28 Writing File logon.dat");
  EXPECT_EQ(format_message(Msg::LOG_ON_FAILED, 2011), "Log On Failed: Error Code = 2011");
  EXPECT_EQ(format_message(Msg::ERROR_DURING_SPECIFICATION, 3006, "DAILY.xfr"),
            "Error 3006 Occurred During Transfer Specification DAILY.xfr");
  EXPECT_EQ(format_message(Msg::CURRENT_SPECIFICATION_LINE, "DAILY", "Receive"),
            "Current Transfer Specification: DAILY   Transfer Type: Receive");
  // The message has its own blank before %s, so a blank argument leaves two blanks at the end of
  // the result.
  EXPECT_EQ(format_message(Msg::LOGGING_ONTO_HOST, " "), "Logging Onto Host ... Please Wait  ");
  EXPECT_EQ(format_message(Msg::RUN_LOG_RUNNING_SPEC, "DAILY.xfr"), "\nRunning Transfer Specification DAILY.xfr\n\n");
  // The three %ld conversions are filled with long values here; the two blanks before the seconds
  // belong to the message text.
  EXPECT_EQ(format_message(Msg::RUN_LOG_RECORDS_AND_TIME, 125L, 2L, 10L),
            "125 Records Transferred, Elapsed Time: 2 Mins  10 Seconds\n");
}

TEST(FormatMessage, CarriesWideValuesWhole) {
  // 4000000000 is above the largest 32-bit int, 2147483647. If the value were cut to 32 bits on
  // the way, it would print as -294967296.
  EXPECT_EQ(format_message(Msg::RECORDS_RECEIVED, 4000000000L), "4000000000 Records Received From Host ...");
  EXPECT_EQ(format_message(Msg::LOG_ON_FAILED, -1), "Log On Failed: Error Code = -1");
}

// Calling with no arguments at all must be accepted for a text that has no conversions, and the
// leading and trailing line ends must survive.
TEST(FormatMessage, TextsWithoutConversionsComeBackUnchanged) {
  EXPECT_EQ(format_message(Msg::PROGRAM_INITIALIZATION_ERROR), "Program Initialization Error");
  EXPECT_EQ(format_message(Msg::RUN_LOG_STRIKE_ANY_KEY), "\n\n< Strike Any Key to Return to Ferrovex ... >\n");
}

// The check behind format_message: a message converts to a checked one
// only when the kinds of the arguments fit its conversions, in order.
TEST(FormatMessage, AcceptsOnlyTheKindsTheConversionsName) {
  using K = MessageArg;
  struct Case {
    Msg id;
    // An initializer_list does not own its elements. Here they live as long as `cases`, because
    // the array is initialized in place; a Case copied out of this test would refer to elements
    // that are gone.
    std::initializer_list<MessageArg> kinds;
    bool fits;
  };
  // The ERROR_OPENING_FILE rows vary one thing at a time: order, too few arguments, too many, and
  // width. The RECORDS_SENT rows show that widening is one-way, with Int accepted for %ld but Long
  // refused for %d.
  const Case cases[] = {
      {Msg::ERROR_OPENING_FILE, {K::Int, K::Text}, true},
      {Msg::ERROR_OPENING_FILE, {K::Text, K::Int}, false},
      {Msg::ERROR_OPENING_FILE, {K::Int}, false},
      {Msg::ERROR_OPENING_FILE, {K::Int, K::Text, K::Text}, false},
      {Msg::ERROR_OPENING_FILE, {K::Long, K::Text}, false},  // %d takes no long
      {Msg::RECORDS_SENT, {K::Long}, true},
      {Msg::RECORDS_SENT, {K::Int}, true},  // a long holds every int
      {Msg::RECORDS_SENT, {K::Text}, false},
      {Msg::PROGRAM_INITIALIZATION_ERROR, {}, true},
      {Msg::PROGRAM_INITIALIZATION_ERROR, {K::Int}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(message_text(c.id));
    // Asking message_args_fit directly gives a misfit as a plain false, so the refused
    // combinations can be listed next to the accepted ones.
    EXPECT_EQ(message_args_fit(message_text(c.id), c.kinds), c.fits);
  }
  // These two formats are passed as literals because no message may contain them. A percent sign
  // at the very end has no conversion letter and is refused even with no arguments; %x is refused
  // although an Int is supplied.
  EXPECT_FALSE(message_args_fit("100%", {}));
  EXPECT_FALSE(message_args_fit("%x", {K::Int}));
  // The kinds of the argument types, as the compiler sees them.
  static_assert(message_arg_kind<int>() == K::Int);
  // Every 16-bit value, signed or unsigned, fits an int, so both types can fill %d as well as %ld.
  static_assert(message_arg_kind<std::uint16_t>() == K::Int);
  static_assert(message_arg_kind<std::int16_t>() == K::Int);
  // Values up to 4294967295 do not fit a 32-bit int, so this type counts as Long and is refused
  // for %d.
  static_assert(message_arg_kind<std::uint32_t>() == K::Long);
  static_assert(message_arg_kind<long>() == K::Long);
  static_assert(message_arg_kind<const char*>() == K::Text);
  // An array type is what a string literal has when it is taken by reference; "abc" is a char[4]
  // with its terminator.
  static_assert(message_arg_kind<char[4]>() == K::Text);
  static_assert(message_arg_kind<std::string>() == K::Text);
  static_assert(message_arg_kind<std::string_view>() == K::Text);
  // Unsigned counts fill %ld without a cast, and texts come in any form.
  const std::uint32_t count = 4000000000u;
  EXPECT_EQ(format_message(Msg::RECORDS_SENT, count), "4000000000 Records Sent To Host ...");
  EXPECT_EQ(format_message(Msg::ERROR_READING_FILE, 5, std::string("A.xfr")), "Error 5 Reading File A.xfr");
  EXPECT_EQ(format_message(Msg::ERROR_READING_FILE, 5, std::string_view("A.xfr")), "Error 5 Reading File A.xfr");
  // The length 7 is given because the constructor would otherwise stop at the embedded NUL. The
  // result still ends there, as %s does with a C string, so the 'B' is dropped.
  EXPECT_EQ(format_message(Msg::ERROR_READING_FILE, 5, std::string("A.xfr\0B", 7)), "Error 5 Reading File A.xfr");
}

// The expected result is 3021 characters, 21 of fixed text plus the name, so a formatter limited
// to a modest fixed buffer would fail here.
TEST(FormatMessage, LongArgumentsAreNotCut) {
  const std::string name(3000, 'N');
  const std::string out = format_message(Msg::ERROR_OPENING_FILE, 5, name.c_str());
  EXPECT_EQ(out, "Error 5 Opening File " + name);
}

}  // namespace
}  // namespace fvx
