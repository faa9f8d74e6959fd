// The run log: header, CR LF line ends, replaced logs and write failures.
#include "specs/run_log.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "dos/files.h"
#include "messages/messages.h"

namespace fvx {
namespace {

// Checks the log's header text and, through real files, its line ends, replacement of an old log
// and error numbers. The file tests share a fixture that gives them a directory of their own and
// removes it afterwards, and file_text reads a log back as raw bytes so that CR characters stay
// visible.
std::string file_text(const std::string& name) {
  auto bytes = dos::read_whole_file(name);
  EXPECT_TRUE(bytes.ok());
  return bytes.ok() ? std::string(bytes.value().begin(), bytes.value().end()) : "";
}

TEST(RunLogHeader, MediumDateAndTwelveHourTime) {
  // The rows cover the turns of the twelve-hour clock: hour 0 is 12am, hour 12 is 12pm and 23 is
  // 11pm. Year 2000 must keep both digits as "00".
  const struct {
    dos::LocalTime now;
    const char* header;
  } cases[] = {
      {{2026, 12, 30, 10, 5, 59}, "Dec 30, 26     10:05am\n\n"},
      {{2027, 1, 2, 0, 0, 0}, "Jan 2, 27     12:00am\n\n"},
      {{2000, 7, 14, 12, 30, 0}, "Jul 14, 00     12:30pm\n\n"},
      {{1999, 2, 28, 23, 59, 0}, "Feb 28, 99     11:59pm\n\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(run_log_header(c.now), c.header);
}

class RunLogTest : public testing::Test {
 protected:
  void SetUp() override {
    // The seed and the test's name go into the path so that tests of one run do not share a
    // directory.
    dir_ = std::filesystem::temp_directory_path() /
           ("run_log_test_" + std::to_string(testing::UnitTest::GetInstance()->random_seed()) + "_" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    path_ = (dir_ / RUN_LOG_FILE).string();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path dir_;
  std::string path_;
};

TEST_F(RunLogTest, LineEndsBecomeCarriageReturnLineFeedAndAnOldLogIsReplaced) {
  {
    // The old log's 500 bytes are longer than the new text, so a file not truncated would show
    // leftover x's. The inner block closes it before create opens the same path.
    auto old = dos::File::open(path_, dos::OpenMode::Create);
    ASSERT_TRUE(old.ok());
    ASSERT_TRUE(old.value().write_all(std::string(500, 'x')));
  }
  RunLog log;
  ASSERT_EQ(log.create(path_), 0);
  log.write(format_message(Msg::RUN_LOG_RUNNING_SPEC, "A.xfr"));
  log.write(format_message(Msg::RUN_LOG_RECORDS_AND_TIME, 125L, 2L, 10L));
  log.write(message_text(Msg::RUN_LOG_DONE_WITH_TRANSFERS));
  EXPECT_EQ(log.close(), 0);
  EXPECT_EQ(file_text(path_),
            "\r\nRunning Transfer Specification A.xfr\r\n\r\n"
            "125 Records Transferred, Elapsed Time: 2 Mins  10 Seconds\r\n"
            "\r\nDone With File Transfers\r\n");
}

TEST_F(RunLogTest, AFullDiskIsReportedByClose) {
  RunLog log;
  // This Linux device opens normally but fails writes with ENOSPC, which separates a write failure
  // from a failed create.
  ASSERT_EQ(log.create("/dev/full"), 0);
  log.write("Logging Onto Host\n");
  EXPECT_EQ(log.write_error(), ENOSPC);
  log.write("more\n");
  EXPECT_EQ(log.close(), ENOSPC);
}

TEST_F(RunLogTest, AnUncreatableLogGivesTheSystemErrorNumber) {
  RunLog log;
  // The parent directory does not exist, and create does not make it.
  EXPECT_EQ(log.create((dir_ / "missing" / RUN_LOG_FILE).string()), ENOENT);
  EXPECT_FALSE(log.is_open());
}

}  // namespace
}  // namespace fvx
