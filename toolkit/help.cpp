// The help-topic stack and the help window.
#include "toolkit/help.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "toolkit/toolkit.h"
#include "toolkit/toolkit_state.h"
#include "toolkit/window.h"

namespace fvx::tk {

using detail::state;

namespace {

constexpr int HELP_TEXT_ROWS = 16;
// Two border columns and a blank on either side of the text make 72 + 4 = 76 columns.
constexpr int HELP_WINDOW_COLS = static_cast<int>(HELP_LINE_WIDTH) + 4;
constexpr const char* HELP_KEYS = "ESC= Return   Arrows, PgUp, PgDn= Scroll";

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

void push_help(int topic) { state().help_stack.push_back(topic); }

// Popping an empty stack does nothing. Pushes and pops must still pair up, or a later screen is
// left with the wrong topic.
void pop_help() {
  auto& stack = state().help_stack;
  if (!stack.empty()) stack.pop_back();
}

int help_topic() {
  const auto& stack = state().help_stack;
  return stack.empty() ? NO_HELP : stack.back();
}

void show_current_help() {
  const auto& s = state();
  const auto& stack = s.help_stack;
  // A topic the file has no text for gives way to the one under it; with
  // none that has a text the window says so for the topmost.
  const auto with_text = std::find_if(stack.rbegin(), stack.rend(),
                                      [&s](int topic) { return s.help.find(topic) != nullptr; });
  // With 30 under 75 on the stack and a text only for 30, topic 30 is shown. An empty stack ends
  // up as NO_HELP.
  show_help(with_text != stack.rend() ? *with_text : help_topic());
}

const HelpFile& help_file() { return state().help; }
bool help_file_found() { return state().help_found; }

void show_help(int topic) {
  auto& s = state();
  // The in_help flag keeps a second help window from opening over the first while the loop below
  // waits for keys.
  if (!s.started || s.in_help) return;
  std::string title = "Help";
  std::vector<std::string> lines;
  const HelpTopic* t = s.help.find(topic);
  // The missing file is tested first, since without a file no topic would be found and the message
  // would blame the topic.
  if (!s.help_found) {
    lines = {"The help file " + upper(s.help_name) + " was not found in the current",
             "directory or beside the program."};
  } else if (topic == NO_HELP || t == nullptr) {
    lines = {"There is no help text for this screen" +
             (topic == NO_HELP ? std::string(".") : " (topic " + std::to_string(topic) + ").")};
  } else {
    if (!t->title.empty()) title = t->title;
    lines = t->lines;
    // A topic with a header but no text gets one blank line, so text_rows is at least 1.
    if (lines.empty()) lines.push_back("");
  }
  // The report holds every line, not just the rows that fit, and is made before the window opens.
  if (s.headless != nullptr) {
    std::string record = "Help: " + title;
    for (const auto& line : lines) record += "\n  " + line;
    s.backend->report(record);
  }
  // The four extra rows are two borders, a blank row and the key line.
  const int text_rows = std::min(HELP_TEXT_ROWS, static_cast<int>(lines.size()));
  Window w = Window::open(WindowSpec{centred(), text_rows + 4, HELP_WINDOW_COLS, title, BORDER_DOUBLE,
                                     ATTR_HELP, ATTR_HELP_BORDER, ATTR_HELP_BORDER});
  // Leaving here, before in_help is set, keeps a failed open from blocking later help.
  if (!w.is_open()) return;
  s.in_help = true;
  const int previous_cursor = s.cursor.visible;
  hide_cursor();
  // The highest first line that still fills the window: 40 lines in 16 rows give 24, so top + r
  // reaches 39 at most and stays inside lines.
  const int max_top = std::max(0, static_cast<int>(lines.size()) - text_rows);
  int top = 0;
  for (;;) {
    w.clear();
    for (int r = 0; r < text_rows; ++r) w.write(r, 1, lines[static_cast<std::size_t>(top + r)]);
    w.write(text_rows + 1, 1, HELP_KEYS, ATTR_HELP_BORDER);
    w.put_frame(1, w.cols() - 1, top > 0 ? GLYPH_UP_ARROW : GLYPH_DV, ATTR_HELP_BORDER);
    w.put_frame(text_rows, w.cols() - 1, top < max_top ? GLYPH_DOWN_ARROW : GLYPH_DV, ATTR_HELP_BORDER);
    int key = get_key();
    if (key == K_ESC || key == K_ENTER) break;
    if (key == K_UP) top = std::max(0, top - 1);
    if (key == K_DOWN) top = std::min(max_top, top + 1);
    if (key == K_PGUP) top = std::max(0, top - text_rows);
    if (key == K_PGDN) top = std::min(max_top, top + text_rows);
    if (key == K_HOME) top = 0;
    if (key == K_END) top = max_top;
  }
  s.in_help = false;
  s.cursor.visible = previous_cursor != 0;
  detail::mark_dirty();
}

}  // namespace fvx::tk
