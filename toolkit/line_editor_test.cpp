// The line editor of fields and entry boxes, key by key.
#include "toolkit/line_editor.h"

#include <gtest/gtest.h>

#include <vector>

#include "toolkit/keys.h"

namespace fvx::tk {
namespace {

// Drives the editor with plain key codes and no toolkit running, comparing text and cursor after
// each sequence. The table covers typing, replacing, moving, erasing and the length limit; the
// other tests check the return value of apply(), which tells a caller whether the key is left for
// it, and the scroll position in a narrow field.
TEST(LineEditor, KeySequences) {
  struct Case {
    const char* name;
    const char* initial;
    int max;
    bool upper;
    bool enter;  // entered as a field (first character replaces)
    std::vector<int> keys;
    const char* text;
    // The cursor shows what the text alone cannot: a refused insert leaves it in place, while an
    // overtype in a full line still moves it on.
    int cursor;
  } cases[] = {
      {"typing", "", 10, false, false, {'a', 'b', 'c'}, "abc", 3},
      {"upper case", "", 10, true, false, {'a', 'B', '1'}, "AB1", 3},
      {"maximum length", "", 3, false, false, {'a', 'b', 'c', 'd'}, "abc", 3},
      {"outside printable ascii", "", 10, false, false, {'a', 0x7F, 0xE9, 0x80, 1, 'b'}, "ab", 2},
      {"first key replaces", "OLD", 10, false, true, {'n', 'e', 'w'}, "new", 3},
      {"a move keeps the text", "OLD", 10, false, true, {K_END, 'x'}, "OLDx", 4},
      {"backspace", "abc", 10, false, true, {K_BACKSPACE, K_BACKSPACE}, "a", 1},
      {"delete at cursor", "abc", 10, false, false, {K_HOME, K_DEL}, "bc", 0},
      {"insert in the middle", "ac", 10, false, false, {K_HOME, K_RIGHT, 'b'}, "abc", 2},
      {"overtype", "abc", 10, false, false, {K_HOME, K_INS, 'x', 'y'}, "xyc", 2},
      {"insert refused when full", "abc", 3, false, false, {K_HOME, 'x'}, "abc", 0},
      {"overtype when full", "abc", 3, false, false, {K_HOME, K_INS, 'x'}, "xbc", 1},
      {"cursor stays in the text", "ab", 10, false, false, {K_END, K_RIGHT, K_RIGHT, K_LEFT}, "ab", 1},
      {"initial text cut", "abcdef", 4, true, false, {}, "ABCD", 0},
  };
  for (const auto& c : cases) {
    LineEditor e(c.initial, c.max, c.upper);
    // Without enter() the cursor starts at 0 and the text is not fresh, so a typed character would
    // go in front of "abc" instead of replacing it.
    if (c.enter) e.enter();
    for (int k : c.keys) e.apply(k);
    EXPECT_EQ(e.text(), c.text) << c.name;
    EXPECT_EQ(e.cursor(), c.cursor) << c.name;
  }
}

TEST(LineEditor, OnlyEditingKeysAreConsumed) {
  LineEditor e("", 10, false);
  // Being consumed does not depend on an effect: Del comes with the cursor at the end of "a" and
  // erases nothing, yet returns true.
  for (int k : {int{'a'}, K_LEFT, K_RIGHT, K_HOME, K_END, K_INS, K_DEL, K_BACKSPACE}) EXPECT_TRUE(e.apply(k)) << k;
  // These keys change nothing in a single line and are left to the form or box around it.
  for (int k : {K_ENTER, K_ESC, K_TAB, K_UP, K_DOWN, K_F1, K_F5}) EXPECT_FALSE(e.apply(k)) << k;
}

TEST(LineEditor, ScrollKeepsTheCursorInAShortField) {
  LineEditor e("", 20, false);
  // Ten characters put the cursor at 10, and 10 - 5 + 1 is 6.
  for (char c : std::string("abcdefghij")) e.apply(c);
  EXPECT_EQ(e.scroll(5), 6);  // columns 6-9 and the cursor cell
  e.apply(K_HOME);
  // With the cursor at 0 the sum is -4, which is held at 0.
  EXPECT_EQ(e.scroll(5), 0);
}

}  // namespace
}  // namespace fvx::tk
