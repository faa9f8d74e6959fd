// Reading the help file into topics.
#include "toolkit/help_file.h"

#include <cstdint>

namespace fvx::tk {

namespace {

constexpr std::string_view HEADER = "@topic";
constexpr std::size_t TAB_STOP = 4;

// A line made fit for the screen: printable ASCII only, cut to the width.
std::string clean_line(std::string_view raw) {
  std::string out;
  for (char c : raw) {
    if (out.size() >= HELP_LINE_WIDTH) break;
    auto u = static_cast<std::uint8_t>(c);
    if (c == '\t') {
      // A tab adds at least one blank and runs to the next multiple of 4: after "ab" it fills to
      // 4, after "abcd" to 8. The width limit can end it sooner.
      do out += ' '; while (out.size() % TAB_STOP != 0 && out.size() < HELP_LINE_WIDTH);
    } else {
      // This works byte by byte, so a UTF-8 character of two bytes leaves two blanks.
      out += (u >= 32 && u <= 126) ? c : ' ';
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The topic number and title of a header line; false when it is none.
bool parse_header(std::string_view line, int& number, std::string& title) {
  if (line.substr(0, HEADER.size()) != HEADER) return false;
  std::size_t pos = HEADER.size();
  // A blank must follow the word, so "@topics 5" is no header.
  if (pos >= line.size() || (line[pos] != ' ' && line[pos] != '\t')) return false;
  while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
  std::size_t digits = 0;
  number = 0;
  while (pos < line.size() && line[pos] >= '0' && line[pos] <= '9') {
    // Counting digits, leading zeros included, bounds the number before it can overflow; "00075"
    // is refused.
    if (++digits > 4) return false;
    number = number * 10 + (line[pos] - '0');
    ++pos;
  }
  if (digits == 0 || number > HELP_MAX_TOPIC) return false;
  if (pos < line.size() && line[pos] != ' ' && line[pos] != '\t') return false;
  while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
  title = clean_line(line.substr(pos));
  return true;
}

// Only empty strings are dropped, which is enough because clean_line has already cut lines of
// blanks down to nothing.
void trim_trailing_blank_lines(HelpTopic& topic) {
  while (!topic.lines.empty() && topic.lines.back().empty()) topic.lines.pop_back();
}

}  // namespace

HelpFile HelpFile::parse(std::string_view text) {
  HelpFile file;
  if (text.size() > HELP_MAX_FILE_SIZE) text = text.substr(0, HELP_MAX_FILE_SIZE);
  HelpTopic* current = nullptr;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // After a last line without a newline, start passes the end of the text and the loop stops.
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Comments are skipped before the header test and do not end the current topic.
    if (!line.empty() && line.front() == ';') continue;
    int number = 0;
    std::string title;
    if (parse_header(line, number, title)) {
      if (current != nullptr) trim_trailing_blank_lines(*current);
      // try_emplace leaves an existing topic alone. For a repeated number current becomes null, so
      // the second text is dropped instead of being added to the first. Map entries do not move on
      // insertion, so the pointer stays good.
      auto [it, fresh] = file.topics_.try_emplace(number, HelpTopic{number, title, {}});
      current = fresh ? &it->second : nullptr;
      continue;
    }
    if (line.substr(0, HEADER.size()) == HEADER) {
      // A header that does not parse: its lines belong to no topic.
      if (current != nullptr) trim_trailing_blank_lines(*current);
      current = nullptr;
      continue;
    }
    // Lines past the limit are dropped, while later headers are still read.
    if (current == nullptr || current->lines.size() >= HELP_MAX_LINES) continue;
    // Only blank lines before the first text are skipped; those between paragraphs are kept.
    if (current->lines.empty() && clean_line(line).empty()) continue;  // leading blank lines
    current->lines.push_back(clean_line(line));
  }
  if (current != nullptr) trim_trailing_blank_lines(*current);
  return file;
}

// The pointer refers into this object's map, so it must not outlive the HelpFile; null means the
// number has no topic.
const HelpTopic* HelpFile::find(int topic) const {
  auto it = topics_.find(topic);
  return it != topics_.end() ? &it->second : nullptr;
}

std::vector<int> HelpFile::topics() const {
  std::vector<int> numbers;
  for (const auto& [number, topic] : topics_) numbers.push_back(number);
  return numbers;
}

}  // namespace fvx::tk
