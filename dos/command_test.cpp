// The command runner: the in-process copy, the pager on a file, and no
// other command line.
#include "dos/command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "dos/files.h"
#include "testing/temp_dir.h"

namespace fvx::dos {
namespace {

class CommandTest : public testing::Test {
 protected:
  fvx::test::ScopedWorkingDirectory dir_{"fvx-cmd"};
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
  // Options of the pager are its arguments, not part of its name.
  setenv("PAGER", "cp /dev/stdin paged.txt", 1);
  EXPECT_EQ(run_command_line("more < ferrovex.log"), 0);
  auto paged = read_whole_file("paged.txt");
  ASSERT_TRUE(paged.ok());
  EXPECT_EQ(std::string(paged.value().begin(), paged.value().end()), "log line\n");
  unsetenv("PAGER");
}

// The user sees why nothing was paged or run instead of an empty screen.
TEST_F(CommandTest, WhatCannotBeRunIsSaidOnStandardError) {
  setenv("PAGER", "true", 1);
  testing::internal::CaptureStderr();
  EXPECT_NE(run_command_line("more < errors.txt"), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("errors.txt: No such file or directory"),
            std::string::npos);
  setenv("PAGER", "/nonexistent/pager", 1);
  std::ofstream("errors.txt") << "x\n";
  testing::internal::CaptureStderr();
  EXPECT_EQ(run_command_line("more < errors.txt"), 127);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("/nonexistent/pager: No such file or directory"),
            std::string::npos);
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
