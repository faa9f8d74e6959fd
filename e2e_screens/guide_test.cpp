// The user's guide explains every line that a batch run can write to the
// run log: each run-log message of the message table has a row of the
// guide's table, its text as the log shows it with a placeholder for each
// number and name the run fills in.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "e2e/text_files.h"
#include "messages/messages.h"

namespace fvx::screens {
namespace {

constexpr int FIRST_RUN_LOG_MESSAGE = 195;
constexpr int LAST_RUN_LOG_MESSAGE = 214;
// The request is no allocation of its own, so the runner never writes this.
constexpr Msg NEVER_WRITTEN = Msg::RUN_LOG_SPEC_MEMORY_ERROR;

// The row "| `TEXT` | ..." of the message: regular-expression characters
// escaped, each conversion a placeholder word, the line ends left out.
std::regex guide_row(const std::string& message) {
  static const std::regex SPECIAL(R"([.^$|()\[\]{}*+?\\])");
  static const std::regex CONVERSION("%l?[ds]");
  std::string text = std::regex_replace(message, std::regex("^\n+|\n+$"), "");
  text = std::regex_replace(text, SPECIAL, R"(\$&)");
  text = std::regex_replace(text, CONVERSION, "[A-Z]+");
  return std::regex("^\\| `" + text + "` \\|", std::regex::multiline);
}

TEST(Guide, ExplainsEveryLineOfTheRunLog) {
  const std::string guide = test::read_text(std::string(FERROVEX_TEST_SOURCE_DIR) + "/docs/guide.md");
  ASSERT_FALSE(guide.empty());
  for (int n = FIRST_RUN_LOG_MESSAGE; n <= LAST_RUN_LOG_MESSAGE; ++n) {
    if (Msg{n} == NEVER_WRITTEN) continue;
    const std::string text = message_text(Msg{n});
    EXPECT_TRUE(std::regex_search(guide, guide_row(text))) << n << ": " << text;
  }
}

TEST(Guide, RowPatternNeedsTheWholeTextWithItsPlaceholders) {
  const std::regex row = guide_row("Error %d Opening Transfer Specification File %s\n");
  EXPECT_TRUE(std::regex_search("| `Error E Opening Transfer Specification File NAME` | why |", row));
  EXPECT_FALSE(std::regex_search("| `Error E Opening Transfer Specification` | why |", row));
  EXPECT_FALSE(std::regex_search("| `Error 2 Opening Transfer Specification File NAME` | why |", row));
  EXPECT_FALSE(std::regex_search("Error E Opening Transfer Specification File NAME", row));
  EXPECT_TRUE(std::regex_search("| `< Strike Any Key to Return to Ferrovex ... >` | end |",
                                guide_row("\n\n< Strike Any Key to Return to Ferrovex ... >\n")));
}

}  // namespace
}  // namespace fvx::screens
