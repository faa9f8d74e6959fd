// Message, notice, info, question, entry and working boxes.
#include "toolkit/boxes.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "toolkit/line_editor.h"
#include "toolkit/toolkit.h"
#include "toolkit/toolkit_state.h"

namespace fvx::tk {

using detail::state;

namespace {

constexpr int MAX_TEXT_WIDTH = SCREEN_COLS - 6;

// Text broken into lines of at most `width`, at blanks where possible.
std::vector<std::string> wrap_text(std::string_view text, int width) {
  std::vector<std::string> lines;
  std::string rest(text);
  while (static_cast<int>(rest.size()) > width) {
    std::size_t cut = rest.rfind(' ', static_cast<std::size_t>(width));
    if (cut == std::string::npos || cut == 0) cut = static_cast<std::size_t>(width);
    lines.push_back(rest.substr(0, cut));
    rest.erase(0, cut);
    while (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
  }
  lines.push_back(rest);
  return lines;
}

int widest(const std::vector<std::string>& lines, std::size_t at_least) {
  std::size_t w = at_least;
  for (const auto& l : lines) w = std::max(w, l.size());
  return static_cast<int>(w);
}

void report(std::string_view text) {
  auto& s = state();
  if (s.started && s.headless != nullptr) s.backend->report(std::string(text));
}

// A box of text lines with `extra` rows below them.
Window open_text_box(const std::vector<std::string>& lines, std::string_view title, int extra,
                     std::size_t min_width, Placement place, Attr attr, Attr border_attr) {
  const int inner = std::max(widest(lines, min_width), static_cast<int>(title.size()) + 2);
  Window w = Window::open(WindowSpec{place, static_cast<int>(lines.size()) + extra + 2, inner + 4,
                                     std::string(title), BORDER_SINGLE, attr, border_attr, border_attr});
  for (std::size_t i = 0; i < lines.size(); ++i) w.write(static_cast<int>(i), 1, lines[i]);
  return w;
}

}  // namespace

int message_box(std::string_view text, std::string_view title) {
  report(text);
  auto lines = wrap_text(text, MAX_TEXT_WIDTH);
  const std::string invite = TEXT_CONTINUE;
  Window w = open_text_box(lines, title, 2, invite.size(), centred(), ATTR_MESSAGE, ATTR_MESSAGE_BORDER);
  const int row = static_cast<int>(lines.size()) + 1;
  w.write(row, (w.inner_cols() - static_cast<int>(invite.size())) / 2, invite, ATTR_MESSAGE_BORDER);
  hide_cursor();
  while (get_key() != K_ESC) {
  }
  return K_ESC;
}

Window notice_box(std::string_view text, std::string_view title, Placement place) {
  report(text);
  Window w = open_text_box(wrap_text(text, MAX_TEXT_WIDTH), title, 0, 0, place, ATTR_WINDOW, ATTR_BORDER);
  refresh();
  return w;
}

void show_info_box(std::string_view text, int seconds, std::string_view title) {
  Window w = notice_box(text, title);
  delay_seconds(seconds);
}

int ask_yes_no(std::string_view question, bool yes_preselected, Placement place) {
  auto lines = wrap_text(question, MAX_TEXT_WIDTH);
  const std::string yes = std::string(" ") + TEXT_YES + " ";
  const std::string no = std::string(" ") + TEXT_NO + " ";
  const int buttons = static_cast<int>(yes.size() + no.size()) + 4;
  Window w = open_text_box(lines, "", 2, static_cast<std::size_t>(buttons), place, ATTR_WINDOW, ATTR_BORDER);
  if (!w.is_open()) return ANSWER_ESC;
  const int row = static_cast<int>(lines.size()) + 1;
  const int start = (w.inner_cols() - buttons) / 2;
  bool on_yes = yes_preselected;
  hide_cursor();
  for (;;) {
    w.clear_row(row);
    w.write(row, start, yes, on_yes ? ATTR_HIGHLIGHT : ATTR_FIELD_DISPLAY_ONLY);
    w.write(row, start + static_cast<int>(yes.size()) + 4, no, on_yes ? ATTR_FIELD_DISPLAY_ONLY : ATTR_HIGHLIGHT);
    const int key = get_key();
    if (key == K_ESC) return ANSWER_ESC;
    if (key == K_ENTER) return on_yes ? ANSWER_YES : ANSWER_NO;
    if (key == 'y' || key == 'Y') return ANSWER_YES;
    if (key == 'n' || key == 'N') return ANSWER_NO;
    if (key == K_LEFT || key == K_RIGHT || key == K_TAB || key == K_BACKTAB || key == ' ') on_yes = !on_yes;
  }
}

bool ask_exit() {
  // No key can come to answer it: as when the box cannot be shown.
  if (keys_exhausted()) return true;
  const std::string name = program_name().empty() ? "the program" : program_name();
  return ask_yes_no("Do you really want to leave " + name + "?", true) == ANSWER_YES;
}

EntryResult entry_box(const EntryBoxSpec& spec) {
  const int width = spec.width > 0 ? spec.width : spec.max_length + 1;
  const int prompt_len = spec.prompt.empty() ? 0 : static_cast<int>(spec.prompt.size()) + 1;
  const int inner = std::max(prompt_len + width, static_cast<int>(spec.title.size()) + 2);
  Window w = Window::open(WindowSpec{spec.place, 3, inner + 4, spec.title, BORDER_SINGLE});
  if (!w.is_open()) return EntryResult{K_ESC, spec.initial};
  LineEditor editor(spec.initial, spec.max_length, spec.upper_case);
  editor.enter();
  if (!spec.prompt.empty()) w.write(0, 1, spec.prompt);
  const int col = 1 + prompt_len;
  for (;;) {
    const int first = editor.scroll(width);
    std::string shown = editor.text().substr(std::min<std::size_t>(first, editor.text().size()));
    if (spec.hidden) shown.assign(shown.size(), '*');
    shown.resize(static_cast<std::size_t>(width), ' ');
    w.write(0, col, shown, ATTR_FIELD_CURRENT);
    w.place_cursor(0, col + std::min(editor.cursor() - first, width - 1));
    const int key = get_key();
    if (key == K_ENTER || key == K_ESC) {
      hide_cursor();
      return EntryResult{key, editor.text()};
    }
    editor.apply(key);
  }
}

void show_working() {
  auto& s = state();
  if (!s.started || s.working_notice != 0) return;
  const std::string text = TEXT_WORKING;
  Window w = Window::open(WindowSpec{centred(), 3, static_cast<int>(text.size()) + 4, "", BORDER_SINGLE});
  w.write(0, 1, text);
  s.working_notice = w.release();
  refresh();
}

void hide_working() {
  auto& s = state();
  if (s.working_notice == 0) return;
  close_window(s.working_notice);
  s.working_notice = 0;
  refresh();
}

bool working_shown() { return state().working_notice != 0; }

}  // namespace fvx::tk
