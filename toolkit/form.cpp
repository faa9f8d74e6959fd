// Forms: field layout, movement by screen position, editing, choice
// fields and the collected field data.
#include "toolkit/form.h"

#include <algorithm>
#include <cstdlib>

#include "toolkit/help.h"
#include "toolkit/toolkit.h"

namespace fvx::tk {

namespace {

bool is_editing_key(int key) {
  switch (key) {
    case K_BACKSPACE: case K_DEL: case K_INS: case K_LEFT: case K_RIGHT: case K_HOME: case K_END:
      return true;
    default: return is_printable_key(key);
  }
}

}  // namespace

Form::Form(FormSpec spec) : spec_(std::move(spec)) {}

int Form::add_field(FieldSpec field) {
  LineEditor editor(field.text, field.max_length, (field.flags & FIELD_UPPER) != 0);
  fields_.push_back(Field{std::move(field), std::move(editor)});
  if (window_.is_open()) redraw();
  return field_count() - 1;
}

const std::string& Form::text(int field) const {
  static const std::string none;
  return valid(field) ? fields_[field].editor.text() : none;
}

void Form::set_text(int field, std::string text) {
  if (!valid(field)) return;
  fields_[field].editor.set_text(std::move(text));
  if (field == current_) fields_[field].editor.enter();
  draw_field(field);
}

void Form::field_text_changed(int field) {
  changed_ = true;
  if (field_changed_) field_changed_(*this, field);
}

bool Form::edit_field(int field, int key) {
  if (!valid(field)) return false;
  LineEditor& editor = fields_[field].editor;
  const std::string before = editor.text();
  const bool consumed = editor.apply(key);
  const bool text_changed = editor.text() != before;
  if (text_changed) changed_ = true;
  draw_field(field);
  if (text_changed && field_changed_) field_changed_(*this, field);
  return consumed;
}

void Form::set_display_only(int field, bool on) {
  if (!valid(field)) return;
  unsigned& flags = fields_[field].spec.flags;
  flags = on ? (flags | FIELD_DISPLAY_ONLY) : (flags & ~FIELD_DISPLAY_ONLY);
  draw_field(field);
}

bool Form::display_only(int field) const {
  return valid(field) && (fields_[field].spec.flags & FIELD_DISPLAY_ONLY) != 0;
}

bool Form::editable(int field) const { return valid(field) && !display_only(field); }

std::vector<int> Form::reading_order() const {
  std::vector<int> order(fields_.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
    const auto& fa = fields_[a].spec;
    const auto& fb = fields_[b].spec;
    return fa.row != fb.row ? fa.row < fb.row : fa.col < fb.col;
  });
  return order;
}

void Form::go_to(int field) {
  const int previous = current_;
  current_ = field;
  if (valid(current_)) fields_[current_].editor.enter();
  if (valid(previous)) draw_field(previous);
  if (valid(current_)) draw_field(current_);
}

void Form::move_tab(int direction) {
  const auto order = reading_order();
  const int n = static_cast<int>(order.size());
  if (n == 0) return;
  auto pos = std::find(order.begin(), order.end(), current_);
  int at = pos == order.end() ? (direction > 0 ? -1 : 0) : static_cast<int>(pos - order.begin());
  for (int step = 1; step <= n; ++step) {
    const int candidate = order[((at + direction * step) % n + n) % n];
    if (editable(candidate)) {
      go_to(candidate);
      return;
    }
  }
}

void Form::move_vertical(int direction) {
  if (!valid(current_)) return move_tab(direction);
  const auto& here = fields_[current_].spec;
  int best = -1;
  int best_row_distance = 0;
  int best_col_distance = 0;
  for (int i = 0; i < field_count(); ++i) {
    if (!editable(i) || i == current_) continue;
    const auto& f = fields_[i].spec;
    const int row_distance = (f.row - here.row) * direction;
    if (row_distance <= 0) continue;
    const int col_distance = std::abs(f.col - here.col);
    if (best < 0 || row_distance < best_row_distance ||
        (row_distance == best_row_distance && col_distance < best_col_distance)) {
      best = i;
      best_row_distance = row_distance;
      best_col_distance = col_distance;
    }
  }
  if (best >= 0) go_to(best);
  else move_tab(direction);  // no field further that way: wrap in reading order
}

void Form::settle_current() {
  if (!editable(current_)) move_tab(1);
  if (!editable(current_)) current_ = -1;
}

void Form::draw_field(int index) {
  if (!window_.is_open() || !valid(index)) return;
  const Field& f = fields_[index];
  const FieldSpec& s = f.spec;
  const Attr a = display_only(index) ? ATTR_FIELD_DISPLAY_ONLY
                                     : (index == current_ ? ATTR_FIELD_CURRENT : ATTR_FIELD);
  const int width = std::max(1, s.width);
  // A field with a handler keeps its cursor on its first column, so it
  // never scrolls: a choice as wide as the field is shown whole.
  const int first = index == current_ && !s.handler ? f.editor.scroll(width) : 0;
  std::string shown = f.editor.text().substr(std::min<std::size_t>(first, f.editor.text().size()));
  if ((s.flags & FIELD_HIDDEN) != 0) shown.assign(shown.size(), '*');
  shown.resize(static_cast<std::size_t>(width), ' ');
  window_.write(s.row, s.col, shown, a);
}

bool Form::open() {
  if (window_.is_open()) return true;
  window_ = Window::open(WindowSpec{spec_.place, spec_.rows, spec_.cols, spec_.title, spec_.border});
  if (window_.is_open()) redraw();
  return window_.is_open();
}

void Form::close() { window_.close(); }

void Form::redraw() {
  if (!window_.is_open()) return;
  window_.clear();
  for (const auto& f : fields_) {
    if (!f.spec.label.empty()) window_.write(f.spec.label_row, f.spec.label_col, f.spec.label);
  }
  for (int i = 0; i < field_count(); ++i) draw_field(i);
}

int Form::run(const FormExitHandler& on_exit) {
  if (!open()) return -1;
  window_.raise();
  if (!editable(current_)) {
    current_ = -1;
    move_tab(1);
  }
  redraw();
  for (;;) {
    settle_current();
    if (valid(current_)) {
      const auto& f = fields_[current_];
      const int width = std::max(1, f.spec.width);
      const int column = f.spec.handler ? 0 : f.editor.cursor() - f.editor.scroll(width);
      window_.place_cursor(f.spec.row, f.spec.col + std::min(column, width - 1));
    } else {
      hide_cursor();
    }
    const int help = valid(current_) ? fields_[current_].spec.help : NO_HELP;
    if (help != NO_HELP) push_help(help);
    const int key = get_key();
    if (help != NO_HELP) pop_help();

    if (key == K_ESC) {
      hide_cursor();
      const int result = on_exit ? on_exit(*this) : 1;
      if (result != FORM_STAY) {
        hide_cursor();
        return result;
      }
      window_.raise();
      redraw();
      continue;
    }
    if (key == K_TAB) { move_tab(1); continue; }
    if (key == K_BACKTAB) { move_tab(-1); continue; }
    if (key == K_DOWN) { move_vertical(1); continue; }
    if (key == K_UP) { move_vertical(-1); continue; }
    if (!valid(current_)) continue;
    const FieldHandler& handler = fields_[current_].spec.handler;
    if (handler && (key == K_ENTER || is_editing_key(key))) {
      hide_cursor();
      // The field's topic stays current under the list or box its handler
      // opens, for those that have no topic of their own.
      const HelpScope field_help(help);
      handler(*this, current_, key);
      window_.raise();
      redraw();
      continue;
    }
    if (key == K_ENTER) {
      move_tab(1);
      continue;
    }
    if (is_editing_key(key)) edit_field(current_, key);
  }
}

std::vector<char> Form::field_data() const {
  std::vector<char> data;
  for (const auto& f : fields_) {
    if ((f.spec.flags & FIELD_NO_DATA) != 0) continue;
    std::vector<char> slot(static_cast<std::size_t>(std::max(0, f.spec.max_length)) + 1, '\0');
    const std::string& t = f.editor.text();
    std::copy_n(t.begin(), std::min(t.size(), slot.size() - 1), slot.begin());
    data.insert(data.end(), slot.begin(), slot.end());
  }
  return data;
}

PickResult choose_for_field(Form& form, int field, const std::vector<std::string>& choices, PickListSpec spec) {
  const auto at = std::find(choices.begin(), choices.end(), form.text(field));
  const int start = at == choices.end() ? 0 : static_cast<int>(at - choices.begin());
  return choose_for_field(form, field, choices, std::move(spec), start);
}

PickResult choose_for_field(Form& form, int field, const std::vector<std::string>& choices, PickListSpec spec,
                            int start) {
  ItemList items;
  int value = 1;
  for (const auto& c : choices) items.push_back(Item{c, value++, NO_HELP, "", false});
  spec.start = start;
  PickResult result = pick_from_list(items, spec);
  if (result.key == K_ENTER && result.index >= 0) {
    const std::string& chosen = items[static_cast<std::size_t>(result.index)].text;
    if (chosen != form.text(field)) {
      form.set_text(field, chosen);
      form.field_text_changed(field);
    }
  }
  form.redraw();
  return result;
}

}  // namespace fvx::tk
