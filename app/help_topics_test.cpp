// The shipped help file against the program: every help topic a screen,
// list, question or start-up box can push has a text.
#include <gtest/gtest.h>

#include <string>

#include "app/entry.h"
#include "dos/files.h"
#include "toolkit/help_file.h"

namespace fvx {
namespace {

TEST(HelpTopics, EveryTopicTheProgramCanPushHasAText) {
  auto bytes = dos::read_whole_file(std::string(FERROVEX_TEST_SOURCE_DIR) + "/data/frvexhlp.hlp");
  ASSERT_TRUE(bytes.ok()) << bytes.error().message;
  const tk::HelpFile help = tk::HelpFile::parse(std::string(bytes.value().begin(), bytes.value().end()));
  for (int topic : program_help_topics()) {
    const tk::HelpTopic* text = help.find(topic);
    ASSERT_NE(text, nullptr) << "help topic " << topic << " has no text in data/frvexhlp.hlp";
    EXPECT_FALSE(text->title.empty()) << topic;
    bool written = false;
    for (const auto& line : text->lines) written = written || line.find_first_not_of(' ') != std::string::npos;
    EXPECT_TRUE(written) << "help topic " << topic << " is empty";
  }
}

}  // namespace
}  // namespace fvx
