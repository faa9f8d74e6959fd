// The numbered message texts and their formatting.
#include "toolkit/messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>
#include <regex>
#include <string>

namespace fvx::tk {
namespace {

// Texts exactly as the screens, boxes and the run log show them; spacing,
// case and conversions matter.
struct Quoted {
  int number;
  // Compared with conversions unfilled, so "%d" and "%s" are expected to appear here literally.
  const char* text;
};

// Written out a second time rather than taken from the table, so that an accidental edit of a text
// shows up as a difference. A deliberate change to one of these texts has to be made in both
// places. Not all numbers are listed: 12 and 15, for example, have a text that this list does not
// pin down.
constexpr Quoted kQuotedTexts[] = {
    {0, "Ferrovex File Transfer"},
    {1, "ERROR on FormData - Size Mismatch"},
    {2, "Host Log-On Parameters"},
    {3, "V2.00"},
    {4, "Ferrovex"},
    {5, "No Selection Criteria Entries"},
    {11, "ERROR on CreatePortal"},
    {13, "Log On"},
    {14, "Log onto host system"},
    {16, "Execute File Transfer(s)"},
    {18, "Log On Failed: Error Code = %d"},
    {24, "Create, or load new transfer specification"},
    {34, "Ferrovex Password:"},
    {41, "F1= Help   ESC= Cancel   F5= Mark/Unmark Item   ENTER= Run Marked Items"},
    {43, "Error %d Writing File %s"},
    {49, "Arrows= Position  INS= Insert  DEL= Delete  ENTER= Edit  ESC= Exit  F1= Help"},
    {53, "Exit Ferrovex and return to DOS"},
    {62, "Error %d Opening File %s"},
    {63, "Error %d Reading File %s"},
    {64, "You Must Specify The Logged On Session Number."},
    {65, "No Transfer Spec. Files"},
    {66, "Delete Transfer Specification %s ?"},
    {73, "Send Or Receive File Via Library View %s"},
    {87, "View %s Exists on Host: Overwrite?"},
    {97, "ERROR %d Getting Host Field List"},
    {100, "EXIT NOW? (All Changes Will Be Lost!)"},
    {103, "Name (up to 8 characters):"},
    {111, "Add All File Fields to View ?"},
    {113, "F1= Help   ESC= Cancel Menu   ENTER= Select Menu Item   Arrow Keys= Hilight Item"},
    {114, "F1= Help    ESC= Exit/Save    ENTER= Edit Field   TAB= Next Field"},
    {115, "F1= Help   ESC= Cancel List   ENTER= Select From List"},
    {116, "Enter text followed by ENTER key.   F1= Help   ESC= Cancel"},
    {117, "Arrows= Position to Field   ENTER= Select Field   F1= Help   ESC= Cancel Lists"},
    {119, "Arrows= Position to Field   DEL= Delete Field   F1= Help   ESC= Cancel List"},
    {131, "Emulation Not Running - Press F1 For Help"},
    {132, "No Active Display Sessions Running"},
    {133, "Program Initialization Error"},
    {134, "Host Ferrovex Failed: Error Code = %d"},
    {136, "F1= Help    ESC= Exit/Log-On    ENTER= Edit Field    TAB= Next Field"},
    {138, "Error: No .CFS Files Are Loaded"},
    {140, "Error Getting Host View List: Error Code = %d"},
    {144, "Enter Filename to Start List From:"},
    {146, "F1= HELP  ESC= Cancel  R-Arrow= Next Group of Files  ENTER= Select File"},
    {147, "F1= HELP  ESC= Cancel  L-Arrow= Prev. Group of Files  ENTER= Select File"},
    {148, "F1= Help  ESC= Cancel  L-Arrow= Prev Group  R-Arrow= Next Group  ENTER= Select"},
    {151, "Opening View %s"},
    {152, "Opening PC File %s"},
    {154, "DOWNLOAD COMPLETED %s"},
    {155, "Executing Transfer Specification %s"},
    {157, "Upload Completed %s"},
    {159, "Error %d Occurred During Transfer Specification %s"},
    {162, "Logging Onto Host ... Please Wait %s"},
    {170, "Current Transfer Specification: %s   Transfer Type: %s"},
    {172, "Selection Criteria Allowed For READ View Only."},
    {177, "ERROR: SIGNON.DAT Not in Proper Format"},
    {181, "Compare To (Numeric):"},
    {183, "Character Used for Thousands Separator:"},
    {189, "%ld Records Sent To Host ..."},
    {190, "%ld Records Received From Host ..."},
    {191, "Ferrovex ID and Password MUST be specified."},
    {193, "Not on Host Sign On Screen (Press F1 for Help)"},
    {194, "Select Default System Type"},
    {195, "Error %d Opening Transfer Specification File %s\n"},
    {196, "Error %d Reading Transfer Specification File %s\n"},
    {197, "Memory Allocation Error: Transfer Specification %s\n"},
    {198, "Selection Criteria Records vs File Size Mismatch: File %s\n"},
    {199, "Memory Reallocation Error: Transfer Spec. %s\n"},
    {200, "Error %d Reading Selection Criteria: File %s\n"},
    {201, "Memory Allocation Error for Criteria Records\n"},
    {202, "\nRunning Transfer Specification %s\n\n"},
    {203, "Forcing Log On\n"},
    {204, "Error %d Terminating Host Ferrovex\n"},
    {205, "Error %d Logging Off Host\n"},
    {206, "Logging Onto Host\n"},
    {207, "Error %d Logging Onto Host\n"},
    {208, "Error %d Starting Host Ferrovex\n"},
    {209, "Transfer Specification %s Successfully Completed\n"},
    {210, "Error %d Occurred During Transfer for %s\n"},
    {211, "%ld Records Transferred, Elapsed Time: %ld Mins  %ld Seconds\n"},
    {212, "\nDone With File Transfers\n"},
    {213, "\n\nWarning: Ferrovex Logged Off Host\n"},
    {214, "\n\n< Strike Any Key to Return to Ferrovex ... >\n"},
};

TEST(MessageText, ShowsEachTextExactly) {
  for (const auto& quoted : kQuotedTexts) {
    // Adds the message number to a failure report, as the texts alone would not tell which row of
    // the loop went wrong.
    SCOPED_TRACE(quoted.number);
    // Compares the characters; EXPECT_EQ on two const char* would compare addresses.
    EXPECT_STREQ(message_text(quoted.number), quoted.text);
  }
}

TEST(MessageText, NumbersOutsideTheTableAreEmpty) {
  // Covers the first number past each end, one further on, and the extremes of int, where an index
  // computed before the range check would do the most damage.
  for (int n : {-1, MESSAGE_COUNT, MESSAGE_COUNT + 1, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(n);
    // EXPECT_STREQ tells a null pointer from "", so this also holds message_text to returning a
    // real string.
    EXPECT_STREQ(message_text(n), "");
    // Passing no arguments is fine here because the format is empty and asks for none.
    EXPECT_EQ(format_message(n), "");
  }
}

// format_message hands the text to vsnprintf: a conversion other than the
// three that callers supply would read a missing or mistyped argument.
TEST(MessageText, EveryConversionIsOneThatCallersSupply) {
  // Matches the same three forms as the compile-time check in messages.cpp, but by a separate
  // route, so a mistake in one scan does not hide in the other.
  const std::regex supplied("%(ld|d|s)");
  for (int n = 0; n < MESSAGE_COUNT; ++n) {
    SCOPED_TRACE(n);
    const std::string text = message_text(n);
    const auto percents = std::count(text.begin(), text.end(), '%');
    // Counts the matches by the distance between the first and the end iterator. Each '%' must
    // start a match for the two counts to agree: message 211 has three of both, whereas "%%" would
    // give two percent signs and no match.
    const auto conversions =
        std::distance(std::sregex_iterator(text.begin(), text.end(), supplied), std::sregex_iterator());
    EXPECT_EQ(percents, conversions) << text;
  }
}

// The run log writes each message as it stands, so every line of it must
// bring its own line end.
TEST(MessageText, RunLogLinesEndWithTheirOwnLineEnd) {
  // The bounds are fixed numbers, so a run-log message added outside 195 to 214 is not covered
  // until they are moved.
  for (int n = 195; n <= 214; ++n) {
    SCOPED_TRACE(n);
    const std::string text = message_text(n);
    // An ASSERT and not an EXPECT, because back() on an empty string is undefined; the test has to
    // stop before it gets there.
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
  }
}

// Status-line texts are written on the 80-column bottom row.
TEST(MessageText, StatusLinesFitTheScreenWidth) {
  // A hand-kept list: a new status-line text has to be added here to have its width checked.
  for (int n : {41, 49, 113, 114, 115, 116, 117, 118, 119, 136, 146, 147, 148}) {
    SCOPED_TRACE(n);
    // An empty text would pass the width check below, so a status line that lost its text is
    // caught here.
    EXPECT_GT(std::strlen(message_text(n)), 0u);
    // The limit is inclusive, and message 113 uses it up: it is exactly 80 characters long, so it
    // cannot grow by even one.
    EXPECT_LE(std::strlen(message_text(n)), 80u);
  }
}

// Expected values include text on both sides of the conversions, so arguments taken in the wrong
// order or characters lost at either end would show.
TEST(FormatMessage, FillsConversionsFromTheArguments) {
  EXPECT_EQ(format_message(62, 2, "SIGNON.DAT"), "Error 2 Opening File SIGNON.DAT");
  EXPECT_EQ(format_message(43, 28, "logon.dat"), "Error 28 Writing File logon.dat");
  EXPECT_EQ(format_message(18, 2011), "Log On Failed: Error Code = 2011");
  EXPECT_EQ(format_message(159, 3006, "DAILY.xfr"),
            "Error 3006 Occurred During Transfer Specification DAILY.xfr");
  EXPECT_EQ(format_message(170, "DAILY", "Receive"),
            "Current Transfer Specification: DAILY   Transfer Type: Receive");
  // The text ends in a space before its %s and the argument is another space, hence two at the end
  // of the result.
  EXPECT_EQ(format_message(162, " "), "Logging Onto Host ... Please Wait  ");
  EXPECT_EQ(format_message(202, "DAILY.xfr"), "\nRunning Transfer Specification DAILY.xfr\n\n");
  // The L suffixes matter: %ld reads a long, and through "..." nothing converts a plain int to
  // one.
  EXPECT_EQ(format_message(211, 125L, 2L, 10L),
            "125 Records Transferred, Elapsed Time: 2 Mins  10 Seconds\n");
}

TEST(FormatMessage, CarriesWideValuesWhole) {
  // 4000000000 lies above 2147483647, the largest signed 32-bit value, so a count squeezed through
  // a 32-bit int on its way would come out wrong.
  EXPECT_EQ(format_message(190, 4000000000L), "4000000000 Records Received From Host ...");
  EXPECT_EQ(format_message(18, -1), "Log On Failed: Error Code = -1");
}

TEST(FormatMessage, TextsWithoutConversionsComeBackUnchanged) {
  // No arguments are needed: both passes of vsnprintf run, but neither meets a conversion.
  EXPECT_EQ(format_message(133), "Program Initialization Error");
  EXPECT_EQ(format_message(214), "\n\n< Strike Any Key to Return to Ferrovex ... >\n");
}

// Guards the measured buffer: the result is 21 characters of fixed text plus 3000, or 3021, which
// a fixed buffer of a usual size would cut short.
TEST(FormatMessage, LongArgumentsAreNotCut) {
  const std::string name(3000, 'N');
  const std::string out = format_message(62, 5, name.c_str());
  EXPECT_EQ(out, "Error 5 Opening File " + name);
}

}  // namespace
}  // namespace fvx::tk
