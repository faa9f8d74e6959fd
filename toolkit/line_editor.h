// The line editor of form fields and entry boxes: one line of text with a
// cursor, insert or overtype (Ins switches), at most max_length characters
// of printable ASCII (32-126; anything else is refused, since the host
// session cannot type it), optionally forced to upper case. When a field
// is entered its text is "fresh": the first character typed replaces it.
#pragma once

#include <string>

namespace fvx::tk {

class LineEditor {
 public:
  LineEditor(std::string text, int max_length, bool upper_case);

  // Applies one key; true when the key was an editing key (consumed),
  // whether or not it changed the text.
  bool apply(int key);

  const std::string& text() const { return text_; }
  void set_text(std::string text);
  int cursor() const { return cursor_; }
  bool insert_mode() const { return insert_; }
  // The first column of the text shown in a field `width` wide, so that
  // the cursor stays visible.
  int scroll(int width) const;
  // Entering a field: cursor behind the text, the next typed character
  // replaces the whole text.
  void enter();

 private:
  std::string text_;
  int max_length_;
  bool upper_;
  int cursor_ = 0;
  bool insert_ = true;
  bool fresh_ = false;
};

}  // namespace fvx::tk
