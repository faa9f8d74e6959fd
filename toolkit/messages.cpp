// The program's message table: every numbered text that a screen, box,
// status line or run-log line shows, and its printf-style formatting.
#include "toolkit/messages.h"

#include <cstdarg>
#include <cstdio>
#include <iterator>
#include <string_view>
#include <vector>

namespace fvx::tk {

namespace {

// Keeps a fixed table of texts and hands one out by its number, either as it stands or with its
// conversions filled in. The table never changes at run time, and three compile-time checks tie it
// together: its length, its order and its conversions. Because of them message_text can use the
// number as a plain array index, and format_message can give the text to vsnprintf. The range
// check sits in message_text alone, and format_message fetches its text through it, so a number
// outside the table formats to an empty string.
struct Message {
  // Read by the compile-time order check and by no lookup: message_text goes by position, so this
  // number exists to prove that the position is right.
  int number;
  // Points to a string literal, which lives as long as the program, so a pointer handed out by
  // message_text never goes stale and must not be freed.
  const char* text;
};

// One line per number, 0 to MESSAGE_COUNT - 1; numbers the program never
// shows hold "". Run-log lines carry their own line ends.
constexpr Message MESSAGES[] = {
    {0, "Ferrovex File Transfer"},
    {1, "ERROR on FormData - Size Mismatch"},
    {2, "Host Log-On Parameters"},
    {3, "V2.00"},
    {4, "Ferrovex"},
    {5, "No Selection Criteria Entries"},
    {6, ""},
    {7, ""},
    {8, ""},
    {9, "View:"},
    {10, ""},
    {11, "ERROR on CreatePortal"},
    {12, "Selection Criteria"},
    {13, "Log On"},
    {14, "Log onto host system"},
    {15, "Run Transfer"},
    {16, "Execute File Transfer(s)"},
    {17, "Host Systems"},
    {18, "Log On Failed: Error Code = %d"},
    {19, "Edit Transfer Spec"},
    {20, ""},
    {21, "Create/Load Transfer Spec"},
    {22, "A File Member Must Be Specified"},
    {23, ""},
    {24, "Create, or load new transfer specification"},
    {25, "Host System Type:"},
    {26, "User ID:"},
    {27, "Password:"},
    {28, "User Menu:"},
    {29, "Library:"},
    {30, "Procedure:"},
    {31, "Host Session:"},
    {32, "Force Log On:"},
    {33, "Ferrovex ID:"},
    {34, "Ferrovex Password:"},
    {35, "Host Data"},
    {36, "PC Data"},
    {37, "Select View"},
    {38, "Edit View"},
    {39, "Delete View"},
    {40, "Create View"},
    {41, "F1= Help   ESC= Cancel   F5= Mark/Unmark Item   ENTER= Run Marked Items"},
    {42, "Numeric Options"},
    {43, "Error %d Writing File %s"},
    {44, "File Formats"},
    {45, "File Operation:"},
    {46, "Load Transfer Specification"},
    {47, "Create Transfer Specification"},
    {48, "Delete Transfer Specification"},
    {49, "Arrows= Position  INS= Insert  DEL= Delete  ENTER= Edit  ESC= Exit  F1= Help"},
    {50, "Cannot Insert in Front of First Entry"},
    {51, "Save Changes to Selection Criteria?"},
    {52, "Exit Ferrovex"},
    {53, "Exit Ferrovex and return to DOS"},
    {54, "View Name:"},
    {55, "View Type:"},
    {56, "File:"},
    {57, "Member:"},
    {58, "PC Filename:"},
    {59, "File Format:"},
    {60, ""},
    {61, ""},
    {62, "Error %d Opening File %s"},
    {63, "Error %d Reading File %s"},
    {64, "You Must Specify The Logged On Session Number."},
    {65, "No Transfer Spec. Files"},
    {66, "Delete Transfer Specification %s ?"},
    {67, "No Host Views Available"},
    {68, ""},
    {69, ""},
    {70, ""},
    {71, "Memory Error on NewHandle Call"},
    {72, ""},
    {73, "Send Or Receive File Via Library View %s"},
    {74, "Receive File Via Library View %s"},
    {75, "Send File Via Library View %s"},
    {76, "Record Length:"},
    {77, "No Members in This View"},
    {78, "Members"},
    {79, "Member Type"},
    {80, "Member Type:"},
    {81, "Description:"},
    {82, "Change the current transfer specification"},
    {83, "Edit Existing or Create New Host View"},
    {84, "Host Log On Parameters"},
    {85, "Update Host File List"},
    {86, "Create/Edit View"},
    {87, "View %s Exists on Host: Overwrite?"},
    {88, "Library Not Found on Host"},
    {89, "File Not Found on Host"},
    {90, "Error %d Saving View to Host"},
    {91, ""},
    {92, "Edit View Description"},
    {93, ""},
    {94, ""},
    {95, ""},
    {96, ""},
    {97, "ERROR %d Getting Host Field List"},
    {98, "No Fields In This File"},
    {99, "Edit View Options"},
    {100, "EXIT NOW? (All Changes Will Be Lost!)"},
    {101, "Exit or Continue?"},
    {102, "Log On or Continue"},
    {103, "Name (up to 8 characters):"},
    {104, "Create Transfer Specification"},
    {105, "A Host File Must First Be Specified"},
    {106, "Error %d Deleting View"},
    {107, "Delete View %s From Host?"},
    {108, "File Fields"},
    {109, "View Fields"},
    {110, "Field Already Exists in View"},
    {111, "Add All File Fields to View ?"},
    {112, "No Fields In This View"},
    {113, "F1= Help   ESC= Cancel Menu   ENTER= Select Menu Item   Arrow Keys= Hilight Item"},
    {114, "F1= Help    ESC= Exit/Save    ENTER= Edit Field   TAB= Next Field"},
    {115, "F1= Help   ESC= Cancel List   ENTER= Select From List"},
    {116, "Enter text followed by ENTER key.   F1= Help   ESC= Cancel"},
    {117, "Arrows= Position to Field   ENTER= Select Field   F1= Help   ESC= Cancel Lists"},
    {118, "Arrows= Position to Field   INS= Insert Field   F1= Help   ESC= Cancel Lists"},
    {119, "Arrows= Position to Field   DEL= Delete Field   F1= Help   ESC= Cancel List"},
    {120, "Display List of Host Libraries?"},
    {121, "Skip Bad Records:"},
    {122, "Enter Library Name"},
    {123, "Error Getting Host Library List"},
    {124, "No Host Libraries"},
    {125, "Host Libraries"},
    {126, ""},
    {127, "Error Getting Host File List"},
    {128, "No Host Files For This Library"},
    {129, "Host Files"},
    {130, "Terminate Host Ferrovex Application"},
    {131, "Emulation Not Running - Press F1 For Help"},
    {132, "No Active Display Sessions Running"},
    {133, "Program Initialization Error"},
    {134, "Host Ferrovex Failed: Error Code = %d"},
    {135, "Log Off Failed: Error Code = %d"},
    {136, "F1= Help    ESC= Exit/Log-On    ENTER= Edit Field    TAB= Next Field"},
    {137, "Error: CFS File Not in Proper Format"},
    {138, "Error: No .CFS Files Are Loaded"},
    {139, "Select the Desired Scan Code Table"},
    {140, "Error Getting Host View List: Error Code = %d"},
    {141, "Error %d Getting View From Host"},
    {142, "Error %d Getting Member List From Host"},
    {143, ""},
    {144, "Enter Filename to Start List From:"},
    {145, "A Host Library Must First Be Specified"},
    {146, "F1= HELP  ESC= Cancel  R-Arrow= Next Group of Files  ENTER= Select File"},
    {147, "F1= HELP  ESC= Cancel  L-Arrow= Prev. Group of Files  ENTER= Select File"},
    {148, "F1= Help  ESC= Cancel  L-Arrow= Prev Group  R-Arrow= Next Group  ENTER= Select"},
    {149, "You must first Create or Load a Transfer Specification"},
    {150, "Option Not Currently Supported on System 36"},
    {151, "Opening View %s"},
    {152, "Opening PC File %s"},
    {153, "Executing Download to file %s"},
    {154, "DOWNLOAD COMPLETED %s"},
    {155, "Executing Transfer Specification %s"},
    {156, "Executing Upload from file %s"},
    {157, "Upload Completed %s"},
    {158, "Transfer Specification %s Successfully Completed"},
    {159, "Error %d Occurred During Transfer Specification %s"},
    {160, "Transfer Specification %s Exists: Overwrite?"},
    {161, "Logging Off Host ... Please Wait %s"},
    {162, "Logging Onto Host ... Please Wait %s"},
    {163, "Terminating Host Ferrovex ... Please Wait %s"},
    {164, "Starting Host Ferrovex ... Please Wait %s"},
    {165, "PC File:"},
    {166, ""},
    {167, ""},
    {168, ""},
    {169, ""},
    {170, "Current Transfer Specification: %s   Transfer Type: %s"},
    {171, ""},
    {172, "Selection Criteria Allowed For READ View Only."},
    {173, "Host Library %s Not Found"},
    {174, "Error Updating File List for Library %s"},
    {175, "File List Update Submitted for Library %s"},
    {176, "Add Library %s to Ferrovex Library List?"},
    {177, "ERROR: SIGNON.DAT Not in Proper Format"},
    {178, "Select View Field"},
    {179, "Select Comparison"},
    {180, "Relationship to Previous Criteria"},
    {181, "Compare To (Numeric):"},
    {182, "Character Used for Decimal Point:"},
    {183, "Character Used for Thousands Separator:"},
    {184, "Leading Zeros:"},
    {185, "Trailing Zeros:"},
    {186, "Example:"},
    {187, "Compare To (Text):"},
    {188, "Save View %s to Host"},
    {189, "%ld Records Sent To Host ..."},
    {190, "%ld Records Received From Host ..."},
    {191, "Ferrovex ID and Password MUST be specified."},
    {192, "Log Off Host (Return to Sign On Screen)"},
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

// The array takes its length from its rows, so a row added or dropped without changing
// MESSAGE_COUNT stops the build here. message_text tests its argument against MESSAGE_COUNT and
// not against the array, so the two must agree for its index to stay inside.
static_assert(std::size(MESSAGES) == MESSAGE_COUNT, "one line per message number");

// Compares each row's number with its position. Since the positions run from 0 without a gap,
// passing also rules out duplicate and missing numbers. If rows 12 and 13 changed places, the loop
// would find 13 at i = 12 and return false.
constexpr bool numbered_in_order() {
  for (int i = 0; i < MESSAGE_COUNT; ++i) {
    if (MESSAGES[i].number != i) return false;
  }
  return true;
}
// Without this, a row in the wrong place would still compile, and message_text would show the
// wrong text for its number.
static_assert(numbered_in_order(), "line i of the table must be message i");

// Callers pass an int for %d, a long for %ld and a C string for %s; any other
// conversion would read an argument no caller supplies.
constexpr bool conversions_known(std::string_view text) {
  // Looks at one '%' after another, starting each search where the last conversion ended. In
  // "Error %d Writing File %s" the first is at 6 and moves the search to 8; the second is at 22
  // and moves it to 24, the end of the text, where find returns npos and the loop stops.
  for (auto at = text.find('%'); at != std::string_view::npos; at = text.find('%', at)) {
    // Keeps the '%' at the front of the rest. A '%' that is the last character leaves just "%",
    // which matches none of the three forms and is refused.
    const auto rest = text.substr(at);
    if (rest.starts_with("%d") || rest.starts_with("%s")) {
      // Steps over the whole conversion; if the position stayed on the '%', the next search would
      // find the same one again without end.
      at += 2;
    } else if (rest.starts_with("%ld")) {
      // One more than for the other two, as "%ld" is three characters long.
      at += 3;
    } else {
      // Also refuses "%%" and forms with a width such as "%5d", so a text in this table cannot
      // show a literal percent sign unless this function learns to accept one.
      return false;
    }
  }
  // Reached at once by a text without any '%', so the "" rows pass.
  return true;
}

// Runs over the unused "" rows as well, so a number that is given a text later is checked without
// further work.
constexpr bool all_conversions_known() {
  for (const auto& m : MESSAGES) {
    if (!conversions_known(m.text)) return false;
  }
  return true;
}
// Fixes the kinds of conversion, not how a call fills them: the compiler gets no help here in
// matching the arguments of format_message to the text, so a change to the count, kind or order of
// conversions in a row means changing its callers too.
static_assert(all_conversions_known(), "a message uses a conversion other than %d, %ld or %s");

}  // namespace

// Returns the text with its conversions still unfilled. The result is never null, which
// format_message relies on when it passes it to vsnprintf.
const char* message_text(int n) {
  // The number is signed, so both ends need a test: -1 and 215 both give "", while 0 and 214 are
  // the outermost rows.
  if (n < 0 || n >= MESSAGE_COUNT) return "";
  return MESSAGES[n].text;
}

// Formats in two passes: the first measures the finished text, the second writes it into a buffer
// of just that size, so no length limit applies to the arguments. They travel through "...", so a
// std::string has to be passed as its c_str().
std::string format_message(int n, ...) {
  // For a number outside the table this is "", so the passes below read no argument, whatever the
  // caller supplied.
  const char* format = message_text(n);
  va_list args;
  va_start(args, n);
  va_list copy;
  // vsnprintf uses up the list it is given. The measuring pass therefore works on a copy, which
  // leaves args at the first argument for the writing pass.
  va_copy(copy, args);
  // With a null buffer of size 0 nothing is written, and the result is the length the text would
  // have, without its terminator. Message 18 with 2011 gives 32: 28 characters of fixed text and 4
  // digits.
  int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string out;
  // Zero means an empty text and a negative value means that formatting failed; in both cases the
  // caller gets an empty string.
  if (length > 0) {
    // The extra char is for the terminator that vsnprintf writes: 33 for a length of 32. Without
    // it the last character would be cut off.
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    // Copies by length, so the terminator in the buffer does not become part of the string.
    out.assign(buffer.data(), static_cast<std::size_t>(length));
  }
  // Stands after the if so that both paths reach it; a return added between va_start and here
  // would have to call va_end itself.
  va_end(args);
  return out;
}

}  // namespace fvx::tk
