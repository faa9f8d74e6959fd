// Golden screens: a missing or different file fails and names the rows,
// the switch writes the file, and a matching screen passes.
#include "testing/golden_screen.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "testing/temp_dir.h"

namespace fvx::test {
namespace {

// EXPECT_NONFATAL_FAILURE takes no local variables.
std::string fake_test_file;

TEST(GoldenScreen, MissingDifferentWrittenAndMatching) {
  ScopedWorkingDirectory dir;
  fake_test_file = (std::filesystem::current_path() / "screens_test.cpp").string();
  EXPECT_EQ(golden_path("menu", fake_test_file.c_str()),
            (std::filesystem::current_path() / "golden" / "menu.txt").string());

  unsetenv("FERROVEX_UPDATE_GOLDEN");
  EXPECT_NONFATAL_FAILURE(expect_screen("A\nB\n", "menu", fake_test_file.c_str()), "no golden screen");

  setenv("FERROVEX_UPDATE_GOLDEN", "1", 1);
  expect_screen("A\nB\n", "menu", fake_test_file.c_str());
  unsetenv("FERROVEX_UPDATE_GOLDEN");
  std::ifstream written(golden_path("menu", fake_test_file.c_str()));
  std::string first;
  std::getline(written, first);
  EXPECT_EQ(first, "A");

  expect_screen("A\nB\n", "menu", fake_test_file.c_str());
  EXPECT_NONFATAL_FAILURE(expect_screen("A\nC\n", "menu", fake_test_file.c_str()), "row 1\n  golden: B\n  screen: C");
}

}  // namespace
}  // namespace fvx::test
