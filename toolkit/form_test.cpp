// Headless tests of forms: movement by position, display-only fields, the
// exit handler, editing, hidden input, choice fields and the field data.
#include "toolkit/form.h"

#include <gtest/gtest.h>

#include <vector>

#include "toolkit/help.h"
#include "toolkit/toolkit_test_fixture.h"

namespace fvx::tk {
namespace {

using FormTest = test::ToolkitTest;

// A form like the log-on form: two columns of fields.
//   0 (2,16) | 3 (2,57)
//   1 (4,16) | 4 (4,57)
//   2 (6,16)
struct Layout {
  Form form{FormSpec{"Test Form", centred_on(16, 0), 13, 78}};
  Layout() {
    const int at[5][2] = {{2, 16}, {4, 16}, {6, 16}, {2, 57}, {4, 57}};
    for (int i = 0; i < 5; ++i) {
      FieldSpec f;
      f.label = "F" + std::to_string(i) + ":";
      f.label_row = at[i][0];
      f.label_col = at[i][1] - 4;
      f.row = at[i][0];
      f.col = at[i][1];
      f.width = 8;
      f.max_length = 6;
      f.text = "v" + std::to_string(i);
      f.help = 30 + i;
      form.add_field(f);
    }
  }
};

// Runs the form, noting the current field at every F9, and leaves it with
// ESC through an exit handler that ends the form.
std::vector<int> fields_visited(Form& form, std::vector<int> keys) {
  std::vector<int> seen;
  bind_hot_key(K_F9, [&] { seen.push_back(form.current_field()); });
  for (int k : keys) {
    push_keys({k});
    push_keys({K_F9});
  }
  push_keys({K_ESC});
  form.run([](Form&) { return 0; });
  unbind_hot_key(K_F9);
  return seen;
}

TEST_F(FormTest, MovementFollowsScreenPositions) {
  struct Case {
    const char* name;
    std::vector<int> keys;
    std::vector<int> fields;
  } cases[] = {
      {"tab in reading order", {K_TAB, K_TAB, K_TAB, K_TAB, K_TAB}, {3, 1, 4, 2, 0}},
      {"shift-tab backwards", {K_BACKTAB, K_BACKTAB}, {2, 4}},
      {"down stays in the column", {K_DOWN, K_DOWN}, {1, 2}},
      {"down from the right column", {K_TAB, K_DOWN}, {3, 4}},
      {"up from the bottom", {K_DOWN, K_DOWN, K_UP}, {1, 2, 1}},
      {"enter moves on", {K_ENTER}, {3}},
  };
  for (const auto& c : cases) {
    Layout l;
    EXPECT_EQ(fields_visited(l.form, c.keys), c.fields) << c.name;
  }
}

TEST_F(FormTest, DisplayOnlyFieldsAreSkippedAndCanBeSwitchedWhileRunning) {
  Layout l;
  l.form.set_display_only(1, true);
  l.form.set_display_only(3, true);
  EXPECT_EQ(fields_visited(l.form, {K_TAB, K_TAB, K_TAB}), (std::vector<int>{4, 2, 0}));

  // A choice on field 0 switches field 1 on and off, as the system type
  // choice does with the fields a System/38 has no use for.
  Form form(FormSpec{"T", centred(), 11, 40});
  form.add_field(FieldSpec{"", 0, 0, 2, 16, 8, 6, "", 0, NO_HELP,
                           [](Form& f, int, int key) {
                             if (key == K_ENTER) f.set_display_only(1, !f.display_only(1));
                           }});
  form.add_field(FieldSpec{"", 0, 0, 4, 16, 8, 6, ""});
  form.add_field(FieldSpec{"", 0, 0, 6, 16, 8, 6, ""});
  EXPECT_EQ(fields_visited(form, {K_ENTER, K_DOWN, K_UP, K_ENTER, K_DOWN}), (std::vector<int>{0, 2, 0, 0, 1}));
}

TEST_F(FormTest, ExitHandlerKeepsTheFormWhileItReturnsStay) {
  Layout l;
  int calls = 0;
  push_keys({K_ESC, K_ESC, K_ESC});
  int r = l.form.run([&](Form&) { return ++calls < 3 ? FORM_STAY : 7; });
  EXPECT_EQ(r, 7);
  EXPECT_EQ(calls, 3);
}

TEST_F(FormTest, EditingMarksTheFormChangedOnlyWhenTheTextChanges) {
  struct Case {
    std::vector<int> keys;
    const char* text;
    bool changed;
  } cases[] = {
      {{'a', 'b'}, "AB", true},  // upper-case field: the first key replaced "V0"
      {{K_END, K_LEFT, K_RIGHT}, "V0", false},
      {{K_BACKSPACE, '0'}, "V0", true},  // changed and changed back still counts
      {{0xE4, 0x7F, 200}, "V0", false},  // nothing outside printable ASCII
      {{'1', '2', '3', '4', '5', '6', '7', '8'}, "123456", true},
  };
  for (const auto& c : cases) {
    Form form(FormSpec{"T", centred(), 5, 40});
    form.add_field(FieldSpec{"Name:", 1, 1, 1, 8, 8, 6, "v0", FIELD_UPPER});
    EXPECT_EQ(form.text(0), "V0");
    for (int k : c.keys) push_keys({k});
    push_keys({K_ESC});
    form.run([](Form&) { return 0; });
    EXPECT_EQ(form.text(0), c.text);
    EXPECT_EQ(form.changed(), c.changed) << c.text;
  }
}

TEST_F(FormTest, HiddenFieldsShowStars) {
  Form form(FormSpec{"T", at(5, 5), 5, 40});
  form.add_field(FieldSpec{"Password:", 1, 1, 1, 12, 11, 10, "", FIELD_HIDDEN});
  std::string row;
  bind_hot_key(K_F9, [&] { row = screen_row(7); });
  push_keys({'s', 'e', 'c', 'r', 'e', 't', K_F9, K_ESC});
  form.run([](Form&) { return 0; });
  EXPECT_EQ(row.substr(6, 24), " Password:  ******      ");
  EXPECT_EQ(form.text(0), "secret");
}

TEST_F(FormTest, FieldDataImageHasOneSlotPerFieldInFieldOrder) {
  Form form(FormSpec{"Numeric Options", centred(), 15, 60});
  form.add_field(FieldSpec{"", 0, 0, 2, 48, 1, 1, "."});
  form.add_field(FieldSpec{"", 0, 0, 4, 48, 1, 1, ","});
  form.add_field(FieldSpec{"", 0, 0, 6, 48, 3, 3, "Yes"});
  form.add_field(FieldSpec{"", 0, 0, 8, 48, 3, 3, "No"});
  form.add_field(FieldSpec{"", 0, 0, 11, 35, 15, 15, "123,456.78", FIELD_DISPLAY_ONLY | FIELD_NO_DATA});
  const std::vector<char> data = form.field_data();
  const char expected[] = {'.', 0, ',', 0, 'Y', 'e', 's', 0, 'N', 'o', 0, 0};
  EXPECT_EQ(data, std::vector<char>(expected, expected + 12));
}

TEST_F(FormTest, HandlerFieldsGetEnterAndEditingKeys) {
  Form form(FormSpec{"T", centred(), 7, 40});
  std::vector<int> keys;
  form.add_field(FieldSpec{"Kind:", 1, 1, 1, 8, 10, 10, "Read", 0, NO_HELP,
                           [&](Form& f, int field, int key) {
                             keys.push_back(key);
                             if (key != K_ENTER) f.edit_field(field, key);
                           }});
  form.add_field(FieldSpec{"Text:", 2, 1, 2, 8, 10, 10, ""});
  push_keys({K_ENTER, 'x', K_TAB, K_F5, 'y', K_ESC});
  form.run([](Form&) { return 0; });
  EXPECT_EQ(keys, (std::vector<int>{K_ENTER, 'x'}));
  EXPECT_EQ(form.text(0), "x");
  EXPECT_EQ(form.text(1), "y");
}

TEST_F(FormTest, TheCurrentFieldShowsItsTextWhole) {
  Form form(FormSpec{"T", at(3, 1), 5, 30});
  form.add_field(FieldSpec{"A:", 0, 1, 0, 4, 3, 3, "Yes", 0, NO_HELP, [](Form&, int, int) {}});
  form.add_field(FieldSpec{"B:", 1, 1, 1, 4, 4, 3, "abc"});
  std::vector<std::string> seen;
  bind_hot_key(K_F9, [&] { seen.push_back(screen_row(4).substr(2, 10) + "|" + screen_row(5).substr(2, 10)); });
  push_keys({K_F9, K_TAB, K_F9, K_ESC});
  form.run([](Form&) { return 0; });
  // A text field keeps a column for the cursor behind its text.
  EXPECT_EQ(seen, (std::vector<std::string>{" A: Yes   | B: abc   ", " A: Yes   | B: abc   "}));
}

TEST_F(FormTest, ChoiceListSetsTheValueAndTheChangedFlag) {
  struct Case {
    const char* initial;
    std::vector<int> keys;
    const char* result;
    bool changed;
  } cases[] = {
      {"No", {K_ENTER}, "No", false},            // the current value is highlighted
      {"No", {K_UP, K_ENTER}, "Yes", true},
      {"Maybe", {K_ENTER}, "Yes", true},         // not in the list: the first one
      {"No", {K_UP, K_ESC}, "No", false},
      {"No", {K_UP, K_TAB}, "No", false},
  };
  for (const auto& c : cases) {
    Form form(FormSpec{"T", centred(), 7, 40});
    form.add_field(FieldSpec{"Force Log On:", 1, 1, 1, 16, 4, 4, c.initial, 0, NO_HELP,
                             [](Form& f, int field, int key) {
                               if (key != K_ENTER) return;
                               choose_for_field(f, field, {"Yes", "No"},
                                                PickListSpec{"", centred_on(15, 67), 2, 3,
                                                             END_ESC | END_ENTER | END_TAB});
                             }});
    push_keys({K_ENTER});
    for (int k : c.keys) push_keys({k});
    push_keys({K_ESC});
    form.run([](Form&) { return 0; });
    EXPECT_EQ(form.text(0), c.result) << c.initial;
    EXPECT_EQ(form.changed(), c.changed) << c.initial;
  }
}

// The hook sees every change the user makes, edit or choice, and may
// rebuild another field from it; keys that change nothing do not call it.
TEST_F(FormTest, TheChangedHookRebuildsAFieldAfterEveryChange) {
  Form form(FormSpec{"T", centred(), 7, 40});
  form.add_field(FieldSpec{"Point:", 1, 1, 1, 10, 2, 1, ".", 0, NO_HELP, {}});
  form.add_field(FieldSpec{"Lead:", 2, 1, 2, 10, 4, 3, "No", 0, NO_HELP,
                           [](Form& f, int field, int key) {
                             if (key != K_ENTER) return;
                             choose_for_field(f, field, {"Yes", "No"},
                                              PickListSpec{"", centred_on(15, 67), 2, 3, END_ESC | END_ENTER});
                           }});
  const int example = form.add_field(FieldSpec{"Example:", 3, 1, 3, 10, 12, 12, "", FIELD_DISPLAY_ONLY});
  std::vector<int> seen;
  form.on_field_changed([&](Form& f, int field) {
    seen.push_back(field);
    f.set_text(example, (f.text(1) == "Yes" ? "0012" : "12") + f.text(0) + "50");
  });
  // A cursor move, then "," over "."; TAB, the list, Up to "Yes", ENTER.
  push_keys({K_END, K_BACKSPACE, ',', K_TAB, K_ENTER, K_UP, K_ENTER});
  push_keys({K_ESC});
  form.run([](Form&) { return 0; });
  EXPECT_EQ(seen, (std::vector<int>{0, 0, 1})) << "backspace, the comma, the choice";
  EXPECT_EQ(form.text(example), "0012,50");
  EXPECT_TRUE(form.changed());
}

// The field's topic is current while the form waits on it and while its
// handler runs (a list or box it opens has that help), not while the form
// is being left.
TEST_F(FormTest, CurrentFieldsHelpTopicIsPushed) {
  std::vector<int> topics;
  Form form(FormSpec{"Test Form", centred_on(16, 0), 13, 78});
  form.add_field(FieldSpec{"F0:", 2, 12, 2, 16, 8, 6, "v0", 0, 30});
  FieldSpec listed{"F1:", 2, 53, 2, 57, 8, 6, "v1", 0, 33};
  listed.handler = [&](Form&, int, int) { topics.push_back(help_topic()); };
  form.add_field(listed);
  bind_hot_key(K_F9, [&] { topics.push_back(help_topic()); });
  push_keys({K_F9, K_TAB, K_F9, K_ENTER, K_ESC});
  form.run([&](Form&) {
    topics.push_back(help_topic());
    return 0;
  });
  EXPECT_EQ(topics, (std::vector<int>{30, 33, 33, NO_HELP}));
  EXPECT_EQ(help_topic(), NO_HELP);
}

TEST_F(FormTest, LabelsAndFieldsAreDrawnAtFormPositions) {
  Form form(FormSpec{"Log onto host system", centred_on(16, 0), 13, 78});
  form.add_field(FieldSpec{"User ID:", 7, 5, 7, 16, 11, 10, "QSECOFR", FIELD_UPPER});
  ASSERT_TRUE(form.open());
  // Centre row 16, 13 rows: rows 10-22, interior from row 11, column 2.
  EXPECT_EQ(screen_row(10).substr(0, 40), " +" + std::string(27, '-') + " Log onto h");
  EXPECT_EQ(screen_row(18).substr(0, 30), " |     User ID:   QSECOFR     ");
  EXPECT_EQ(screen_image().at(18, 18).attr, ATTR_FIELD);
}

// The cursor of a field with a handler stays on its first column: a value
// as wide as the field shows whole while the field is current, where a
// text field scrolls to keep its cursor behind the text.
TEST_F(FormTest, AFullChoiceFieldShowsItsWholeValueWhileCurrent) {
  Form form(FormSpec{"T", centred(), 7, 40});
  form.add_field(FieldSpec{"Skip:", 1, 1, 1, 8, 3, 3, "Yes", 0, NO_HELP, [](Form&, int, int) {}});
  form.add_field(FieldSpec{"Text:", 2, 1, 2, 8, 3, 3, "abc"});
  std::vector<std::string> shown;
  bind_hot_key(K_F9, [&] { shown.push_back(screen_row(form.window().top() + 2 + form.current_field())); });
  push_keys({K_F9, K_TAB, K_END, K_F9, K_ESC});
  form.run([](Form&) { return 0; });
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[0].find("Skip:  Yes"), std::string::npos) << shown[0];
  EXPECT_NE(shown[1].find("Text:  bc "), std::string::npos) << shown[1];
}

}  // namespace
}  // namespace fvx::tk
