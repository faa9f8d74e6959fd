// Headless tests of menu bars and pull-downs: keys to handler values,
// layout, descriptions and help topics.
#include "toolkit/menu.h"

#include <gtest/gtest.h>

#include <vector>

#include "toolkit/help.h"
#include "toolkit/toolkit_test_fixture.h"

namespace fvx::tk {
namespace {

using MenuTest = test::ToolkitTest;

ItemList bar_items() {
  return {Item{"Log On", 1, 0, "Log onto host system"}, Item{"Run Transfer", 2, 1, "Execute File Transfer(s)"},
          Item{"Exit Ferrovex", 3, 2, "Exit Ferrovex and return to DOS"}};
}

TEST_F(MenuTest, BarKeysReachTheHandlerAsValues) {
  struct Case {
    const char* name;
    std::vector<int> keys;
    std::vector<int> values;  // what the handler saw; it ends on the last
  } cases[] = {
      {"enter on the first item", {K_ENTER}, {1}},
      {"right then enter", {K_RIGHT, K_ENTER}, {2}},
      {"left wraps to the last", {K_LEFT, K_ENTER}, {3}},
      {"end and home", {K_END, K_HOME, K_ENTER}, {1}},
      {"escape", {K_ESC}, {MENU_ESCAPE}},
      {"other keys do nothing", {'x', K_DOWN, K_ENTER}, {1}},
  };
  for (const auto& c : cases) {
    for (int k : c.keys) push_keys({k});
    std::vector<int> seen;
    const std::size_t want = c.values.size();
    int r = run_menu_bar(bar_items(), MenuBarSpec{}, [&](int v) {
      seen.push_back(v);
      return seen.size() == want ? MENU_END : MENU_CONTINUE;
    });
    EXPECT_EQ(r, 0) << c.name;
    EXPECT_EQ(seen, c.values) << c.name;
  }
}

TEST_F(MenuTest, BarStaysWhileTheHandlerAsksToGoOn) {
  push_keys({K_ENTER, K_RIGHT, K_ENTER, K_ESC});
  std::vector<int> seen;
  run_menu_bar(bar_items(), MenuBarSpec{}, [&](int v) {
    seen.push_back(v);
    return v == MENU_ESCAPE ? MENU_END : MENU_CONTINUE;
  });
  EXPECT_EQ(seen, (std::vector<int>{1, 2, MENU_ESCAPE}));
}

TEST_F(MenuTest, BarShowsLabelsWithGapsAndTheHighlightedDescription) {
  std::string row3, row4;
  push_keys({K_RIGHT, K_ENTER});
  run_menu_bar(bar_items(), MenuBarSpec{}, [&](int) {
    row3 = screen_row(3);
    row4 = screen_row(4);
    return MENU_END;
  });
  EXPECT_EQ(row3.substr(0, 39), " Log On   Run Transfer   Exit Ferrovex ");
  EXPECT_EQ(row4.substr(0, 26), " Execute File Transfer(s) ");
  EXPECT_EQ(screen_image().at(3, 10).attr, ATTR_HIGHLIGHT);  // "Run Transfer"
  EXPECT_EQ(screen_image().at(3, 1).attr, ATTR_MENU_BAR);
}

// The item's topic stays current while its action runs (a box it shows
// has that help), but not for ESC, which leaves the menu.
TEST_F(MenuTest, HighlightedItemsHelpTopicIsCurrentWhileTheMenuWaitsAndWhileItsActionRuns) {
  std::vector<int> topics;
  bind_hot_key(K_F9, [&] { topics.push_back(help_topic()); });
  push_help(99);
  push_keys({K_F9, K_RIGHT, K_ENTER, K_F9, K_RIGHT, K_F9, K_ESC});
  run_menu_bar(bar_items(), MenuBarSpec{}, [&](int value) {
    topics.push_back(help_topic());
    return value == MENU_ESCAPE ? MENU_END : MENU_CONTINUE;
  });
  EXPECT_EQ(topics, (std::vector<int>{0, 1, 1, 2, 99}));
  EXPECT_EQ(help_topic(), 99);
}

TEST_F(MenuTest, PulldownAroundItsCentreWithEscapeToTheHandler) {
  ItemList items = {Item{"Host Data", 1}, Item{"PC Data", 2}, Item{"Host Log On Parameters", 3}};
  std::string shown;
  std::vector<int> seen;
  push_keys({K_DOWN, K_ENTER, K_UP, K_UP, K_ENTER, K_ESC, K_ESC});
  int r = run_pulldown(items, PulldownSpec{centred_on(8, 22)}, [&](int v) {
    seen.push_back(v);
    if (shown.empty()) shown = rows(6, 10);
    // ESC once stays (a handler that asks first), ESC twice ends.
    return v == MENU_ESCAPE && seen.size() == 4 ? MENU_END : MENU_CONTINUE;
  });
  EXPECT_EQ(r, 0);
  EXPECT_EQ(seen, (std::vector<int>{2, 3, MENU_ESCAPE, MENU_ESCAPE}));
  // 3 items, 22 label columns + 2 blanks + border: 5 rows by 26 around (8, 22).
  EXPECT_EQ(shown,
            "         +========================+\n"
            "         | Host Data              |\n"
            "         | PC Data                |\n"
            "         | Host Log On Parameters |\n"
            "         +========================+\n");
  EXPECT_EQ(rows(6, 10), "\n\n\n\n\n");
}

}  // namespace
}  // namespace fvx::tk
