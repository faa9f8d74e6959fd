#include "dos/command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "dos/files.h"
#include "testing/temp_dir.h"

namespace fvx::dos {
namespace {

class CommandTest : public ::testing::Test {
 protected:
  fvx::testing::ScopedWorkingDirectory dir_{"fvx-cmd"};
};

TEST_F(CommandTest, CopyIsDoneInProcess) {
  std::ofstream("signon.400") << "AS/400\n";
  EXPECT_EQ(run_command_line("copy signon.400 signon.dat >NUL"), 0);
  auto bytes = read_whole_file("signon.dat");
  ASSERT_TRUE(bytes.ok());
  EXPECT_EQ(std::string(bytes.value().begin(), bytes.value().end()), "AS/400\n");
  EXPECT_NE(run_command_line("copy missing.file signon.dat >NUL"), 0);
}

TEST_F(CommandTest, PagerGetsTheFileAsStandardInput) {
  std::ofstream("ferrovex.log") << "log line\n";
  setenv("PAGER", "true", 1);
  EXPECT_EQ(run_command_line("more < ferrovex.log"), 0);
  setenv("PAGER", "false", 1);
  EXPECT_EQ(run_command_line("more < ferrovex.log"), 1);
  unsetenv("PAGER");
}

TEST_F(CommandTest, NoOtherCommandLineRuns) {
  for (const char* line : {"rm -rf x", "copy a b", "copy a b >NUL; touch pwned", "more errors.txt", ""}) {
    EXPECT_EQ(run_command_line(line), -1) << line;
  }
  EXPECT_FALSE(file_exists("pwned"));
}

}  // namespace
}  // namespace fvx::dos
