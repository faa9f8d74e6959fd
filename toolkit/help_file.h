// The help file: numbered topics of plain text. The format is the
// toolkit's own; it is read at start and never written by the program.
//
//   ; a line that starts with a semicolon is a comment
//   @topic 75 Emulation Not Running
//   The topic's text, one screen line per file line. Lines are cut at
//   HELP_LINE_WIDTH characters; tabs become blanks, other control and
//   non-ASCII characters become blanks.
//   @topic 74 Default Host System Type
//   ...
//
// A header is "@topic", blanks, a number 0-9999, and the title (may be
// empty). Lines before the first header, and the lines of a header that
// does not parse, are skipped. A number given twice keeps the first topic.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fvx::tk {

inline constexpr std::size_t HELP_LINE_WIDTH = 72;
inline constexpr std::size_t HELP_MAX_LINES = 400;      // per topic
inline constexpr std::size_t HELP_MAX_FILE_SIZE = 1 << 20;
inline constexpr int HELP_MAX_TOPIC = 9999;

struct HelpTopic {
  int number = 0;
  std::string title = {};
  std::vector<std::string> lines = {};
};

class HelpFile {
 public:
  static HelpFile parse(std::string_view text);
  const HelpTopic* find(int topic) const;
  std::size_t size() const { return topics_.size(); }
  // The numbers that have a topic, in ascending order.
  std::vector<int> topics() const;

 private:
  std::map<int, HelpTopic> topics_;
};

}  // namespace fvx::tk
