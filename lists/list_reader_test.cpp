// The line reader: line ends, dropped characters, long lines, read errors.
#include "lists/list_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace fvx {
namespace {

// Collects lines until the reader returns 0 or less and hands that last result back, so a test can
// check both the lines and how reading stopped. An empty line stops it just as the end of the
// input does, which is why "TWO" is missing after one.
std::vector<std::string> lines_of(const std::string& text, int& last) {
  MemoryLineSource source({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  std::vector<std::string> lines;
  ListLine line;
  // The limit ends the loop even if the reader never reports an end.
  for (int i = 0; i < 20; ++i) {
    last = read_list_line(source, line);
    if (last <= 0) break;
    EXPECT_EQ(std::strlen(line), static_cast<std::size_t>(last));
    lines.emplace_back(line);
  }
  return lines;
}

TEST(ListReader, LineEndsAndDroppedCharacters) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"ONE\r\nTWO\r\n", {"ONE", "TWO"}},
      {"ONE\fTWO\x1aTHREE", {"ONE", "TWO", "THREE"}},
      {"A\tB\x01" "C\n", {"ABC"}},
      {"\xe9t\xe9\n", {"\xe9t\xe9"}},     // codes of 128 and above are kept
      {"ONE\n\nTWO\n", {"ONE"}},          // an empty line reads as 0
      {"ONE\n\r\nTWO\n", {"ONE"}},        // so does a line of control codes only
      {"", {}},
  };
  for (const auto& c : cases) {
    int last = 0;
    EXPECT_EQ(lines_of(c.text, last), c.lines) << c.text;
    EXPECT_EQ(last, 0);
  }
}

TEST(ListReader, LongLineIsCutAndItsRestSkipped) {
  // The first line just fits; the second has 203 characters, of which 124 must be skipped.
  std::string text = std::string(79, 'a') + "\n" + std::string(200, 'b') + "XYZ\nNEXT\n";
  int last = 0;
  auto lines = lines_of(text, last);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], std::string(79, 'a'));
  EXPECT_EQ(lines[1], std::string(79, 'b'));
  EXPECT_EQ(lines[2], "NEXT");
}

TEST(ListReader, ReadErrorGivesMinusOne) {
  class Failing final : public LineSource {
   public:
    int n = 0;
    // Two characters arrive before the failure, so the test shows that a partly read line still
    // gives -1.
    int next_byte() override { return n++ < 2 ? 'A' : READ_FAILED; }
  } source;
  ListLine line;
  EXPECT_EQ(read_list_line(source, line), -1);
}

}  // namespace
}  // namespace fvx
