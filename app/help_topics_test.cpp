// The shipped help file against the program: every help topic a screen,
// list, question or start-up box can push has a text, and every text is
// one the program can reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "dos/files.h"
#include "toolkit/help_file.h"
#include "ui/help_topics.h"

namespace fvx {
namespace {

tk::HelpFile shipped_help_file() {
  auto bytes = dos::read_whole_file(std::string(FERROVEX_TEST_SOURCE_DIR) + "/data/frvexhlp.hlp");
  EXPECT_TRUE(bytes.ok()) << bytes.error().message;
  if (!bytes.ok()) return {};
  return tk::HelpFile::parse(std::string(bytes.value().begin(), bytes.value().end()));
}

TEST(HelpTopics, EveryTopicTheProgramCanPushHasAText) {
  const tk::HelpFile help = shipped_help_file();
  for (int topic : help_topics_pushed()) {
    const tk::HelpTopic* text = help.find(topic);
    ASSERT_NE(text, nullptr) << "help topic " << topic << " has no text in data/frvexhlp.hlp";
    EXPECT_FALSE(text->title.empty()) << topic;
    const bool written = std::any_of(text->lines.begin(), text->lines.end(),
                                     [](const std::string& line) { return line.find_first_not_of(' ') != std::string::npos; });
    EXPECT_TRUE(written) << "help topic " << topic << " is empty";
  }
}

// A text under a number the program never pushes is one nobody can read:
// a topic renumbered on one side only.
TEST(HelpTopics, EveryTextIsForATopicTheProgramPushes) {
  const std::vector<int> pushed = help_topics_pushed();
  for (int topic : shipped_help_file().topics()) {
    EXPECT_TRUE(std::find(pushed.begin(), pushed.end(), topic) != pushed.end())
        << "data/frvexhlp.hlp has a text for topic " << topic << ", which the program never pushes";
  }
}

}  // namespace
}  // namespace fvx
