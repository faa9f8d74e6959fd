// Headless tests of pick lists: ending keys, drawing, marking, scrolling.
#include "toolkit/pick_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "toolkit/toolkit_test_fixture.h"

namespace fvx::tk {
namespace {

using PickListTest = test::ToolkitTest;

// Drives pick lists without a user: keys are queued first, then run consumes them, and the tests
// check the returned key and index, the marks or the text on the virtual screen. Since the queue
// has to hold an ending key for run to return, the key sequences finish with one that is enabled.
// These three items serve several tests, with two that share a first letter and one that does not.
ItemList systems() { return make_items({"System 36", "System 38", "AS/400"}); }

TEST_F(PickListTest, EndingKeysAndTheItemTheyEndOn) {
  struct Case {
    const char* name;
    unsigned end_keys;
    int start;
    std::vector<int> keys;
    int key;
    int index;
  } cases[] = {
      {"enter on the start item", END_ESC | END_ENTER, 1, {K_ENTER}, K_ENTER, 1},
      {"down then enter", END_ESC | END_ENTER, 0, {K_DOWN, K_ENTER}, K_ENTER, 1},
      {"up wraps round", END_ESC | END_ENTER, 0, {K_UP, K_ENTER}, K_ENTER, 2},
      {"escape", END_ESC | END_ENTER, 2, {K_ESC}, K_ESC, 2},
      {"tab only when enabled", END_ESC | END_ENTER, 0, {K_TAB, K_DOWN, K_ENTER}, K_ENTER, 1},
      {"tab enabled", END_ESC | END_ENTER | END_TAB, 0, {K_TAB}, K_TAB, 0},
      {"ins and del", END_ESC | END_INS | END_DEL, 0, {K_ENTER, K_DEL}, K_DEL, 0},
      {"f3", END_F3, 0, {K_ESC, K_END, K_F3}, K_F3, 2},
      {"arrows sideways", END_LEFT | END_RIGHT, 1, {K_RIGHT}, K_RIGHT, 1},
      {"typed letter jumps", END_ENTER, 0, {'a', K_ENTER}, K_ENTER, 2},
      {"start beyond the end", END_ENTER, 9, {K_ENTER}, K_ENTER, 2},
  };
  for (const auto& c : cases) {
    for (int k : c.keys) push_keys({k});
    // Made afresh for each case, as pick_from_list moves the items out and back.
    ItemList items = systems();
    PickListSpec spec;
    spec.rows = 3;
    spec.width = 12;
    spec.end_keys = c.end_keys;
    spec.start = c.start;
    PickResult r = pick_from_list(items, spec);
    EXPECT_EQ(r.key, c.key) << c.name;
    EXPECT_EQ(r.index, c.index) << c.name;
  }
}

TEST_F(PickListTest, DrawnWithTitleHighlightAndCloses) {
  std::string seen;
  // The list is gone by the time pick_from_list returns, so the hot key copies the rows while it
  // is still waiting for keys.
  bind_hot_key(K_F9, [&] { seen = rows(10, 14); });
  push_keys({K_DOWN, K_F9, K_ESC});
  ItemList items = systems();
  pick_from_list(items, PickListSpec{"Host Systems", centred(), 3, 12});
  EXPECT_EQ(seen,
            "                                + Host Systems +\n"
            "                                | System 36    |\n"
            "                                | System 38    |\n"
            "                                | AS/400       |\n"
            "                                +--------------+\n");
  EXPECT_EQ(rows(10, 14), "\n\n\n\n\n");
}

TEST_F(PickListTest, F5MarksOnlyWhenMarkingIsOn) {
  for (bool marking : {true, false}) {
    // The first item gets one F5 and the third gets three; both counts are odd, so both end up
    // marked when marking is on.
    push_keys({K_F5, K_DOWN, K_DOWN, K_F5, K_F5, K_F5, K_ENTER});
    ItemList items = systems();
    PickListSpec spec;
    spec.marking = marking;
    pick_from_list(items, spec);
    EXPECT_EQ(items[0].marked, marking);
    EXPECT_FALSE(items[1].marked);
    EXPECT_EQ(items[2].marked, marking);  // marked, unmarked, marked again
  }
}

TEST_F(PickListTest, MarkedItemsShowAStar) {
  ItemList items = systems();
  items[1].marked = true;
  PickList list(items, PickListSpec{"", at(5, 5), 3, 12});
  ASSERT_TRUE(list.open());
  // The window starts at row 5 with its frame, which puts item 0 on row 6 and the marked item 1 on
  // row 7.
  EXPECT_EQ(screen_row(7).substr(5, 16), "|*System 38    |");
}

TEST_F(PickListTest, ScrollsToKeepTheCursorVisible) {
  ItemList items;
  for (int i = 1; i <= 20; ++i) items.push_back(Item{"item " + std::to_string(i), i});
  PickList list(items, PickListSpec{"", at(2, 2), 5, 10});
  // Two pages of 5 take the cursor from 0 to 10, and the top follows to 6, so items 7 to 11 by
  // name are on show.
  push_keys({K_PGDN, K_PGDN, K_ENTER});
  PickResult r = list.run();
  EXPECT_EQ(r.index, 10);
  std::string shown = rows(3, 7);
  EXPECT_NE(shown.find("item 11"), std::string::npos);
  // The space after the 1 keeps "item 10" and "item 11" from matching.
  EXPECT_EQ(shown.find("item 1 "), std::string::npos);
  // The right edge is column 15: the window starts at 2 and is 10 + 4 wide.
  EXPECT_EQ(screen_image().at(3, 15).ch, GLYPH_UP_ARROW);  // more above
  EXPECT_EQ(screen_image().at(7, 15).ch, GLYPH_DOWN_ARROW);  // and below
  push_keys({K_END, K_ENTER});
  EXPECT_EQ(list.run().index, 19);
}

TEST_F(PickListTest, AListThatStaysOpenIsEditedInPlace) {
  PickList list(make_items({"A", "B", "    "}), PickListSpec{"Selection Criteria", at(8, 10), 10, 56, END_ESC | END_INS | END_DEL | END_ENTER});
  push_keys({K_DOWN, K_DEL});
  PickResult r = list.run();
  ASSERT_EQ(r.key, K_DEL);
  // The index can be used directly because the list is not empty, so run did not return -1.
  list.items().erase(list.items().begin() + r.index);
  list.redraw();
  EXPECT_TRUE(list.is_open());
  // The blank third item has moved up into the place of "B".
  EXPECT_EQ(screen_row(10).substr(11, 56), std::string(56, ' '));  // "B" is gone
  EXPECT_EQ(screen_row(9).substr(10, 3), "| A");
  push_keys({K_ENTER});
  EXPECT_EQ(list.run().index, 1);  // the cursor stayed in range
}

TEST_F(PickListTest, EmptyListEndsWithNoItem) {
  ItemList items;
  // Moving and marking must do no harm without items: the cursor stays at 0 and F5 is skipped, as
  // there is nothing to mark.
  push_keys({K_DOWN, K_F5, K_ENTER});
  PickListSpec spec;
  spec.marking = true;
  EXPECT_EQ(pick_from_list(items, spec).index, -1);
}

}  // namespace
}  // namespace fvx::tk
