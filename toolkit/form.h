// Forms: labelled fields in a boxed window. Positions are interior
// coordinates of the form window. Each field has an entry area `width`
// wide that takes at most `max_length` characters through the line editor
// (line_editor.h). Options: upper case, hidden input (shown as '*'),
// display only (shown, but the cursor skips it; switchable while the form
// runs), no data (an output field left out of the field-data image).
//
// Keys while the form runs: TAB / Shift-Tab go to the next / previous
// field in reading order, Down / Up to the nearest field on a lower /
// higher row; editing keys edit the current text field; ENTER moves on,
// or, on a field with a handler (choice fields, pick fields), ENTER and
// the editing keys go to the handler instead. ESC calls the exit handler:
// the form keeps running while it returns -1 and ends with any other
// value, which run() returns. F1 shows the current field's help topic,
// also under the list or box its handler opens.
//
//   Form form(spec); form.add_field(...); int r = form.run(exit_handler);
//   text / set_text / edit_field / set_display_only / changed / set_changed
//   on_field_changed(hook)  called after each change the user makes
//   field_data()   every field's text NUL-terminated in a slot of
//                  max_length + 1 bytes, in field order
//   choose_for_field(form, field, choices, spec)  a choice list for a field
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/item_list.h"
#include "toolkit/line_editor.h"
#include "toolkit/pick_list.h"
#include "toolkit/window.h"

namespace fvx::tk {

enum FieldFlags : unsigned {
  FIELD_UPPER = 1u << 0,
  FIELD_HIDDEN = 1u << 1,
  FIELD_DISPLAY_ONLY = 1u << 2,
  FIELD_NO_DATA = 1u << 3,
};

class Form;
// Called with the key (ENTER or an editing key) on a field that has one.
using FieldHandler = std::function<void(Form& form, int field, int key)>;
using FormExitHandler = std::function<int(Form& form)>;
// Called after the user changed a field's text (an edit, or a choice from
// its list), with the field; a form that shows what follows from its
// fields (an example line) rebuilds it here. Not called for set_text.
using FieldChangedHook = std::function<void(Form& form, int field)>;

inline constexpr int FORM_STAY = -1;

struct FieldSpec {
  std::string label = {};
  int label_row = 0;
  int label_col = 0;
  int row = 0;
  int col = 0;
  int width = 10;
  int max_length = 10;
  std::string text = {};
  unsigned flags = 0;
  int help = NO_HELP;
  FieldHandler handler = {};  // empty for a text field
};

struct FormSpec {
  std::string title = {};
  Placement place = centred();
  int rows = 13;  // outer size
  int cols = 78;
  int border = BORDER_SINGLE;
};

class Form {
 public:
  explicit Form(FormSpec spec);

  int add_field(FieldSpec field);
  // The exit handler's result; -1 when the window cannot be opened.
  int run(const FormExitHandler& on_exit);
  bool open();
  void close();

  int field_count() const { return static_cast<int>(fields_.size()); }
  const std::string& text(int field) const;
  // Sets a field's text (the form's changed flag is left alone).
  void set_text(int field, std::string text);
  // The line editor on a field for one key; a change marks the form
  // changed. What a pick field does with keys other than ENTER.
  bool edit_field(int field, int key);
  void set_display_only(int field, bool display_only);
  bool display_only(int field) const;
  bool changed() const { return changed_; }
  void set_changed(bool changed = true) { changed_ = changed; }
  void on_field_changed(FieldChangedHook hook) { field_changed_ = std::move(hook); }
  // The user changed the field's text: marks the form changed and calls the
  // hook.
  void field_text_changed(int field);
  int current_field() const { return current_; }
  const FieldSpec& field(int index) const { return fields_[index].spec; }

  void redraw();
  std::vector<char> field_data() const;
  Window& window() { return window_; }

 private:
  struct Field {
    FieldSpec spec;
    LineEditor editor;
  };

  bool valid(int field) const { return field >= 0 && field < field_count(); }
  bool editable(int field) const;
  std::vector<int> reading_order() const;
  void go_to(int field);
  void move_tab(int direction);
  void move_vertical(int direction);
  void settle_current();
  void draw_field(int index);

  FormSpec spec_;
  std::vector<Field> fields_;
  Window window_;
  int current_ = -1;
  bool changed_ = false;
  FieldChangedHook field_changed_;
};

// A list of choices for a form field, the field's value highlighted (the
// first choice when the value is not among them). ENTER puts the chosen
// text into the field, marking the form changed when it differs; other
// ending keys leave the value. The list is closed again.
PickResult choose_for_field(Form& form, int field, const std::vector<std::string>& choices,
                            PickListSpec spec);
// The same, opening on item `start`: for lists that highlight by their own
// rule (a first letter, a digit) rather than by the whole value.
PickResult choose_for_field(Form& form, int field, const std::vector<std::string>& choices, PickListSpec spec,
                            int start);

}  // namespace fvx::tk
