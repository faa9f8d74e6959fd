// Keys through the toolkit: hot keys, the keyboard test of the session
// layer, the end of a headless queue, whole-screen save and restore, the
// title and status lines.
#include <gtest/gtest.h>

#include <vector>

#include "toolkit/boxes.h"
#include "toolkit/date_time.h"
#include "toolkit/pick_list.h"
#include "toolkit/toolkit_state.h"
#include "toolkit/toolkit_test_fixture.h"

namespace fvx::tk {
namespace {

using KeysTest = test::ToolkitTest;

// Runs the toolkit headless and checks what happens to a key between the queue and the code that
// waits for it. Keys are queued first, then read by get_key, a pick list or an external command's
// wait; a bound hot key is taken out on the way, and an empty queue reads as ESC. The later tests
// compare the screen itself, by cells or by row text, against the fixture's clock, which they move
// by hand.
TEST_F(KeysTest, HotKeysActWhereverKeysAreReadAndDoNotReachTheScreen) {
  int runs = 0;
  bind_hot_key(K_F8, [&] { ++runs; });
  push_keys({K_F8, K_DOWN, K_F8, K_ENTER});
  ItemList items = make_items({"a", "b", "c"});
  PickResult r = pick_from_list(items, PickListSpec{});
  EXPECT_EQ(runs, 2);
  // The highlight starts at index 0 and the one Down between the two hot keys moves it to 1.
  EXPECT_EQ(r.index, 1);
  unbind_hot_key(K_F8);
  push_keys({K_F8});
  EXPECT_EQ(get_key(), K_F8);
}

TEST_F(KeysTest, AHotKeyIsNotRunAgainFromInsideItself) {
  int depth = 0, max_depth = 0;
  bind_hot_key(K_F10, [&] {
    ++depth;
    max_depth = std::max(max_depth, depth);
    // The handler reads both of these keys itself; if F10 ran the hot key again here, each run
    // would queue another F10 without end. The 'z' queued afterwards is for the outer get_key,
    // which goes on waiting once the handler returns.
    push_keys({K_F10, 'k'});
    EXPECT_EQ(get_key(), K_F10);  // inside: an ordinary key
    EXPECT_EQ(get_key(), 'k');
    push_keys({'z'});
    --depth;
  });
  push_keys({K_F10});
  EXPECT_EQ(get_key(), 'z');
  EXPECT_EQ(max_depth, 1);
}

TEST_F(KeysTest, HeadlessKeyboardTestNeverHasAKeyAndWaitsEndAsEscape) {
  push_keys({K_ESC, 'a'});
  EXPECT_FALSE(dos::keyboard().key_waiting());  // the queue is for the screens only
  EXPECT_EQ(get_key(), K_ESC);
  EXPECT_EQ(get_key(), 'a');
  EXPECT_TRUE(keys_exhausted());
  EXPECT_EQ(get_key(), K_ESC);
  EXPECT_EQ(wait_key_event(), K_ESC);
}

TEST_F(KeysTest, EndingTheToolkitPutsTheKeyboardTestBack) {
  // The objects are compared by address: while the toolkit runs, its own keyboard is installed in
  // place of no_keyboard().
  EXPECT_NE(&dos::keyboard(), &dos::no_keyboard());
  end();
  EXPECT_EQ(&dos::keyboard(), &dos::no_keyboard());
}

TEST_F(KeysTest, AScreenThatWaitsForEverOnAnEmptyQueueIsStopped) {
  int stopped = 0;
  // The replacement only counts and returns, so get_key comes back and the loop can see the
  // change. 5000 is an upper bound that keeps a failing test from hanging.
  detail::state().headless->on_runaway = [&] { ++stopped; };
  for (int i = 0; i < 5000 && stopped == 0; ++i) get_key();
  EXPECT_EQ(stopped, 1);
}

TEST_F(KeysTest, WholeScreenSaveBlankAndRestore) {
  Window w = Window::open(WindowSpec{centred(), 5, 30, "Menu"});
  set_status_line("F1= Help");
  const ScreenImage saved = save_screen();
  // Rows 0 to 24 and columns 0 to 79 make 2000 cells, so 4000 bytes means two bytes for each cell.
  EXPECT_EQ(sizeof(Cell) * SCREEN_CELLS, 4000u);
  EXPECT_EQ(screen_last_row(), 24);
  EXPECT_EQ(screen_last_col(), 79);
  // Blanking the screen first gives restore_screen something to undo; otherwise the comparison
  // below would hold even if it did nothing.
  fill_screen(' ', ATTR_BLANK);
  EXPECT_EQ(screen_image(), ScreenImage(Cell{' ', ATTR_BLANK}));
  bool ran = false;
  run_external([&] { ran = true; });
  EXPECT_TRUE(ran);
  restore_screen(saved);
  EXPECT_EQ(screen_image(), saved);
  EXPECT_NE(screen_text().find("Menu"), std::string::npos);
}

// After the command the toolkit asks for a key below its output and takes
// that key itself, whatever it is (no help, no hot key).
TEST_F(KeysTest, AnExternalCommandThatWaitsAsksForTheKeyAndTakesIt) {
  bool hot_key_ran = false;
  bind_hot_key(K_F9, [&] { hot_key_ran = true; });
  // An ordinary key, the help key and a bound hot key: each must be swallowed by the wait, leaving
  // 'z' as the next key.
  for (int key : {int{'x'}, K_F1, K_F9}) {
    push_keys({key, 'z'});
    bool ran = false;
    testing::internal::CaptureStderr();
    run_external_then_wait([&] { ran = true; });
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ran);
    EXPECT_EQ(err, "Press any key to return to Ferrovex\n") << key;
    EXPECT_EQ(get_key(), 'z') << key;
  }
  EXPECT_FALSE(hot_key_ran);
}

TEST_F(KeysTest, TitleLineAndStatusLine) {
  // 30 columns of title, 31 blanks and 19 columns of date and time fill the 80 columns exactly.
  EXPECT_EQ(screen_row(0), " Ferrovex File Transfer  V2.00" + std::string(31, ' ') + "Dec 30, 26  2:05pm ");
  set_status_line("F1= Help   ESC= Cancel Menu");
  EXPECT_EQ(screen_row(24).substr(0, 28), "F1= Help   ESC= Cancel Menu ");
  EXPECT_EQ(status_line(), "F1= Help   ESC= Cancel Menu");
  // Column 60 lies well behind the 27 characters of text, so this shows that the attribute covers
  // the row and not just the text.
  EXPECT_EQ(screen_image().at(24, 60).attr, ATTR_STATUS_LINE);
}

TEST_F(KeysTest, TheClockOnTheTitleLineMovesWithTheMinute) {
  clock_.now.minute = 6;
  get_key();  // a wait looks at the clock
  EXPECT_NE(screen_row(0).find("2:06pm"), std::string::npos);
  clock_.now.hour = 0;
  get_key();
  EXPECT_NE(screen_row(0).find("12:06am"), std::string::npos);
}

TEST(DateTime, MediumDateAndTime) {
  struct Case {
    // The cases sit on the edges of the 12-hour clock: hour 0 is 12am, 12 is 12pm and 14 is 2pm.
    // Minutes and the year keep two digits, days and hours are not padded, and seconds are
    // ignored.
    dos::LocalTime t;
    const char* date;
    const char* time;
  } cases[] = {
      {{2026, 12, 30, 14, 5, 0}, "Dec 30, 26", "2:05pm"},
      {{2027, 1, 2, 0, 0, 0}, "Jan 2, 27", "12:00am"},
      {{2000, 6, 15, 12, 30, 59}, "Jun 15, 00", "12:30pm"},
      {{2009, 7, 4, 11, 59, 0}, "Jul 4, 09", "11:59am"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(format_date_medium(c.t), c.date);
    EXPECT_EQ(format_time_hm(c.t), c.time);
  }
}

TEST(Toolkit, BannerLinesAreShownOnTheDesktop) {
  StartOptions options;
  options.backend = BackendChoice::Headless;
  options.banner = {"Ferrovex File Transfer", "for the midrange host"};
  ASSERT_EQ(start(options), 0);
  // Each line is centred by itself: (80 - 22) / 2 is 29, and (80 - 21) / 2 rounds down to 29 as
  // well.
  EXPECT_EQ(screen_row(11).substr(29, 22), "Ferrovex File Transfer");
  EXPECT_EQ(screen_row(12).substr(29, 21), "for the midrange host");
  // This test has no fixture to end the toolkit for it.
  end();
}

}  // namespace
}  // namespace fvx::tk
