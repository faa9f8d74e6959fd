// The help file's format and the F1 help window over the topic stack.
#include "toolkit/help.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "dos/files.h"
#include "toolkit/toolkit_test_fixture.h"

namespace fvx::tk {
namespace {

// Checks help text from parsing to display. The HelpFile tests parse strings and the shipped file
// directly and look topics up by number. The window tests write a small help file, start the
// headless toolkit on it, push topics and queue keys before get_key runs, because the help window
// reads from that same queue. A hot key on F9 copies the screen while the window is open, since
// the window is gone again by the time get_key returns.
TEST(HelpFile, Parsing) {
  struct Case {
    const char* name;
    const char* text;
    int topic;
    bool found;
    const char* title;
    std::vector<std::string> lines;
  } cases[] = {
      {"one topic", "@topic 75 Not Running\nline one\r\nline two\n", 75, true, "Not Running", {"line one", "line two"}},
      {"lines before the first header are skipped", "junk\n@topic 1 T\nx\n", 1, true, "T", {"x"}},
      {"comments are skipped", "@topic 2 T\n; hidden\nshown\n", 2, true, "T", {"shown"}},
      {"leading and trailing blank lines go", "@topic 3\n\n\ntext\n\n\n@topic 4 X\n", 3, true, "", {"text"}},
      {"the first of two equal numbers wins", "@topic 5 A\na\n@topic 5 B\nb\n", 5, true, "A", {"a"}},
      {"a bad header's lines belong to nobody", "@topic 6 A\na\n@topic x B\nb\n", 6, true, "A", {"a"}},
      {"number too large", "@topic 10000 A\na\n", 10000, false, "", {}},
      {"number glued to text", "@topic 7A\na\n", 7, false, "", {}},
      {"no blank after the keyword", "@topic7 A\na\n", 7, false, "", {}},
      {"tabs and control characters", "@topic 8 T\n\tx\x01y\xE9z\n", 8, true, "T", {"    x y z"}},
      {"no final line end", "@topic 9 T\nlast", 9, true, "T", {"last"}},
  };
  for (const auto& c : cases) {
    HelpFile f = HelpFile::parse(c.text);
    const HelpTopic* t = f.find(c.topic);
    ASSERT_EQ(t != nullptr, c.found) << c.name;
    // Cases that expect no topic end here, because there is no title or line to compare.
    if (t == nullptr) continue;
    EXPECT_EQ(t->title, c.title) << c.name;
    EXPECT_EQ(t->lines, c.lines) << c.name;
  }
}

TEST(HelpFile, LongLinesAreCutToTheWindow) {
  // HELP_LINE_WIDTH has to stay below 200 for this to test a cut; the line must then come out
  // exactly that wide, not merely no wider.
  std::string text = "@topic 1 T\n" + std::string(200, 'x') + "\n";
  EXPECT_EQ(HelpFile::parse(text).find(1)->lines[0].size(), HELP_LINE_WIDTH);
}

// The shipped help file has a real text for every topic the start-up and
// the main menu push.
TEST(HelpFile, ShippedFileCoversTheStartUpTopics) {
  const char* from_ctest = std::getenv("FERROVEX_SOURCE_DIR");
  const std::string here = __FILE__;
  // Without the environment variable the source root is taken from this file's own path:
  // /src/toolkit/help_test.cpp gives /src.
  const std::string source = from_ctest != nullptr ? from_ctest : here.substr(0, here.rfind("/toolkit/"));
  auto bytes = dos::read_whole_file(source + "/data/frvexhlp.hlp");
  ASSERT_TRUE(bytes.ok());
  HelpFile f = HelpFile::parse(std::string(bytes.value().begin(), bytes.value().end()));
  for (int topic : {0, 1, 2, 20, 74, 75}) {
    const HelpTopic* t = f.find(topic);
    ASSERT_NE(t, nullptr) << topic;
    EXPECT_FALSE(t->title.empty()) << topic;
    // The parser drops blank lines at both ends of a topic, so padding there cannot bring a short
    // text up to five lines.
    EXPECT_GE(t->lines.size(), 5u) << topic;
  }
}

// Fixture with its own help file: topic 75 has one line, topic 9 has thirty so that it needs
// scrolling, and other numbers serve as topics without text.
class HelpWindowTest : public test::ToolkitTest {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time from overwriting each other's
    // file.
    path_ = testing::TempDir() + "help_window_test_" + std::to_string(getpid()) + ".hlp";
    std::ofstream(path_) << "@topic 75 Emulation Not Running\nStart the emulator first.\n"
                         << "@topic 9 Long\n";
    // Each pass opens the file for appending and closes it again, so the lines land under topic 9,
    // the last header, and are on disk before start() gets the path.
    for (int i = 1; i <= 30; ++i) std::ofstream(path_, std::ios::app) << "line " << i << "\n";
    dos::set_clock(&clock_);
    StartOptions options;
    options.backend = BackendChoice::Headless;
    options.help_file = path_;
    ASSERT_EQ(start(options), 0);
  }
  void TearDown() override {
    // This override hides the fixture's own TearDown, which therefore has to be called by name.
    test::ToolkitTest::TearDown();
    std::remove(path_.c_str());
  }
  std::string path_;
};

TEST_F(HelpWindowTest, F1ShowsTheTopicOnTopOfTheStack) {
  push_help(75);
  push_keys({K_F1, K_ESC, 'z'});
  // ESC closes help; the key after it reaches the caller.
  EXPECT_EQ(get_key(), 'z');
  pop_help();
  push_keys({K_F1});
  // With the queue empty the help window ends as if ESC was pressed.
  push_help(75);
  EXPECT_EQ(get_key(), K_ESC);
  pop_help();
  EXPECT_EQ(screen_text().find("Emulation Not Running"), std::string::npos);
}

TEST_F(HelpWindowTest, TheHelpWindowShowsTheTextAndScrolls) {
  // Look at the window while it is open, from inside a hot key bound to a
  // key the help window passes on.
  std::string seen;
  bind_hot_key(K_F9, [&] { seen = screen_text(); });
  push_help(75);
  // F1 opens the help window, F9 takes the copy, ESC closes the window and ENTER is left to end
  // get_key.
  push_keys({K_F1, K_F9, K_ESC, K_ENTER});
  get_key();
  EXPECT_NE(seen.find("Emulation Not Running"), std::string::npos);
  EXPECT_NE(seen.find("Start the emulator first."), std::string::npos);
  pop_help();

  push_help(9);
  push_keys({K_F1, K_PGDN, K_F9, K_ESC, K_ENTER});
  get_key();
  EXPECT_EQ(seen.find("line 1 "), std::string::npos);
  EXPECT_NE(seen.find("line 17"), std::string::npos);
  EXPECT_NE(seen.find("line 30"), std::string::npos);
  pop_help();

  // The earlier topics have been popped, so nothing with a text lies under 12345 and the window
  // has to name the missing number.
  push_help(12345);
  push_keys({K_F1, K_F9, K_ESC, K_ENTER});
  get_key();
  EXPECT_NE(seen.find("no help text for this screen (topic 12345)"), std::string::npos);
}

// F1 shows the topmost topic that has a text: a box that pushes nothing, or
// a topic the file lacks, shows the help of the screen under it.
TEST_F(HelpWindowTest, F1FallsBackToTheTopicUnderATopicWithoutText) {
  struct Case {
    const char* name;
    // Topics from the bottom of the stack to the top: in {9, 12345, 4321} the search starts at
    // 4321, passes 12345 and ends at 9.
    std::vector<int> stack;
    const char* shown;
  } cases[] = {
      {"the top has a text", {9, 75}, "Start the emulator first."},
      {"the top has none: the one under it", {75, 12345}, "Start the emulator first."},
      {"two without text over one with", {9, 12345, 4321}, "line 1 "},
      {"none has a text: said for the top", {12345, 4321}, "no help text for this screen (topic 4321)"},
      {"nothing pushed", {}, "no help text for this screen."},
  };
  std::string seen;
  bind_hot_key(K_F9, [&] { seen = screen_text(); });
  for (const auto& c : cases) {
    for (int topic : c.stack) push_help(topic);
    push_keys({K_F1, K_F9, K_ESC, K_ENTER});
    get_key();
    EXPECT_NE(seen.find(c.shown), std::string::npos) << c.name << "\n" << seen;
    // Popping as many topics as were pushed gives the next case an empty stack, which the last
    // case depends on.
    for (std::size_t i = 0; i < c.stack.size(); ++i) pop_help();
  }
}

using MissingHelpFileTest = test::ToolkitTest;

TEST_F(MissingHelpFileTest, F1SaysTheFileIsMissing) {
  std::string seen;
  bind_hot_key(K_F9, [&] { seen = screen_text(); });
  push_help(75);
  // A topic is pushed here as well, yet the message must name the file and not the topic number.
  push_keys({K_F1, K_F9, K_ESC, K_ENTER});
  get_key();
  EXPECT_NE(seen.find("NO-SUCH-HELP-FILE.HLP was not found"), std::string::npos);
}

}  // namespace
}  // namespace fvx::tk
