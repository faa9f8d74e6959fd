// Whole screens of the headless screen tests against golden files: the
// virtual screen's text is compared with NAME.txt in the golden/ folder
// beside the test's source file, and FERROVEX_UPDATE_GOLDEN=1 rewrites the
// file instead, for review in the diff.
#pragma once

#include <string>

namespace fvx::test {

// The 25 rows of the virtual screen, each cut of its trailing blanks.
std::string screen_for_golden();

// A test failure that names each row that differs, unless the screen
// matches the golden file (or the switch rewrote it). `test_file` is the
// calling test's source file, whose folder holds golden/.
void expect_screen(const std::string& screen, const std::string& name, const char* test_file = __builtin_FILE());

// Where expect_screen looks: FOLDER/golden/NAME.txt for a test in FOLDER.
std::string golden_path(const std::string& name, const char* test_file);

// Whether FERROVEX_UPDATE_GOLDEN=1 asks for golden files to be rewritten.
bool golden_update_requested();

// The rows in which two screens differ, each as "row N", the golden row and
// the screen's row; empty when they are equal.
std::string screen_difference(const std::string& golden, const std::string& screen);

}  // namespace fvx::test
