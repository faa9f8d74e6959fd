// One-line text editing.
#include "toolkit/line_editor.h"

#include <algorithm>
#include <cctype>

#include "toolkit/keys.h"

namespace fvx::tk {

// Edits one line of text through apply(), which takes a key and reports whether it was an editing
// key. Between calls the text holds at most max_length_ characters and the cursor lies between 0
// and the text's length, so the inserts and erases stay in range. enter() marks the text as fresh,
// and the next key given to apply() ends that state, replacing the text if it is printable.
LineEditor::LineEditor(std::string text, int max_length, bool upper_case)
    : max_length_(std::max(0, max_length)), upper_(upper_case) {
  set_text(std::move(text));
}

void LineEditor::set_text(std::string text) {
  std::string clean;
  for (char c : text) {
    if (static_cast<int>(clean.size()) >= max_length_) break;
    // The text ends at the first character that cannot be typed; it is not skipped, so "ab\tcd"
    // becomes "ab".
    if (!is_printable_key(static_cast<unsigned char>(c))) break;
    clean += upper_ ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
  }
  text_ = std::move(clean);
  // The cursor is only pulled back, never moved to the end; a new editor therefore starts at 0
  // even with text.
  cursor_ = std::min(cursor_, static_cast<int>(text_.size()));
  fresh_ = false;
}

void LineEditor::enter() {
  cursor_ = static_cast<int>(text_.size());
  fresh_ = true;
}

// In a field 5 wide a cursor at 4 still gives 0, and a cursor at 5 gives 1.
int LineEditor::scroll(int width) const {
  if (width <= 0) return 0;
  // Keep one column for the cursor behind the last character.
  return std::max(0, cursor_ - width + 1);
}

bool LineEditor::apply(int key) {
  const int length = static_cast<int>(text_.size());
  if (is_printable_key(key)) {
    char c = static_cast<char>(key);
    if (upper_) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (fresh_) {
      text_.clear();
      cursor_ = 0;
      fresh_ = false;
    }
    const int now = static_cast<int>(text_.size());
    if (insert_ || cursor_ >= now) {
      // A full line refuses the character but still consumes the key, so the caller does not take
      // it for a command.
      if (now >= max_length_) return true;
      text_.insert(text_.begin() + cursor_, c);
    } else {
      text_[cursor_] = c;
    }
    cursor_ = std::min(cursor_ + 1, max_length_);
    return true;
  }
  // Even a key that is not an editing key ends the fresh state, so typing after it adds to the old
  // text.
  fresh_ = false;
  switch (key) {
    case K_LEFT: cursor_ = std::max(0, cursor_ - 1); return true;
    case K_RIGHT: cursor_ = std::min(length, cursor_ + 1); return true;
    case K_HOME: cursor_ = 0; return true;
    case K_END: cursor_ = length; return true;
    case K_INS: insert_ = !insert_; return true;
    case K_BACKSPACE:
      if (cursor_ > 0) {
        text_.erase(text_.begin() + cursor_ - 1);
        --cursor_;
      }
      return true;
    case K_DEL:
      if (cursor_ < length) text_.erase(text_.begin() + cursor_);
      return true;
    default: return false;
  }
}

}  // namespace fvx::tk
