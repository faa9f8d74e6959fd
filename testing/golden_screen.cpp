// Golden screen files: read, compared row by row, or rewritten on request.
#include "testing/golden_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "toolkit/screen.h"
#include "toolkit/toolkit.h"

namespace fvx::test {

namespace {

// The line ends are dropped and a final one opens no further row, so "A\nB\n" and "A\nB" both give
// two rows.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

// Only the exact value "1" switches to rewriting; an unset variable or any other text leaves
// expect_screen comparing.
bool golden_update_requested() {
  const char* value = std::getenv("FERROVEX_UPDATE_GOLDEN");
  return value != nullptr && std::string(value) == "1";
}

std::string screen_difference(const std::string& golden, const std::string& screen) {
  if (golden == screen) return "";
  const std::vector<std::string> want = lines_of(golden);
  const std::vector<std::string> got = lines_of(screen);
  std::ostringstream diff;
  // Runs to the longer text's end, so a surplus row on either side is reported against "(none)"
  // instead of being ignored.
  for (std::size_t row = 0; row < std::max(want.size(), got.size()); ++row) {
    const std::string w = row < want.size() ? want[row] : "(none)";
    const std::string g = row < got.size() ? got[row] : "(none)";
    if (w != g) diff << "row " << row << "\n  golden: " << w << "\n  screen: " << g << "\n";
  }
  // Equal rows, yet not equal: the texts differ in their last line end.
  return diff.str().empty() ? "the last line end differs\n" : diff.str();
}

std::string screen_for_golden() {
  std::string out;
  for (int row = 0; row < tk::SCREEN_ROWS; ++row) {
    std::string text = tk::screen_row(row);
    // In a row of blanks find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole row
    // is erased and only its line end remains.
    text.erase(text.find_last_not_of(' ') + 1);
    out += text + "\n";
  }
  return out;
}

std::string golden_path(const std::string& name, const char* test_file) {
  return (std::filesystem::path(test_file).parent_path() / "golden" / (name + ".txt")).string();
}

void expect_screen(const std::string& screen, const std::string& name, const char* test_file) {
  const std::string path = golden_path(name, test_file);
  if (golden_update_requested()) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Written and read in binary mode, so the comparison sees the exact bytes, line ends included.
    std::ofstream out(path, std::ios::binary);
    out << screen;
    if (!out) ADD_FAILURE() << "cannot write " << path;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "no golden screen " << path << " (FERROVEX_UPDATE_GOLDEN=1 writes it)";
    return;
  }
  std::stringstream expected;
  // An empty golden file sets the stream's fail bit here, yet str() still gives an empty text and
  // the comparison goes on as usual.
  expected << in.rdbuf();
  const std::string diff = screen_difference(expected.str(), screen);
  if (diff.empty()) return;
  ADD_FAILURE() << "the screen differs from " << path << " (FERROVEX_UPDATE_GOLDEN=1 rewrites it)\n" << diff;
}

}  // namespace fvx::test
