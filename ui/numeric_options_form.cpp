// The numeric options form. Its data image is 12 bytes: the decimal point
// and a zero, the separator and a zero, "Yes" or "No" in 4 bytes for the
// leading zeros and the same for the trailing zeros; the example is shown
// only and is not part of it.
#include "ui/numeric_options_form.h"

#include <optional>
#include <vector>

#include "messages/messages.h"
#include "records/transfer_spec.h"
#include "toolkit/boxes.h"
#include "toolkit/form.h"
#include "ui/choice_lists.h"
#include "ui/form_exit.h"
#include "ui/form_positions.h"
#include "ui/form_table.h"
#include "ui/screen_frame.h"

namespace fvx {

namespace {

constexpr std::size_t FORM_DATA_SIZE = 12;
constexpr int ENTRY_COL = 48;
constexpr int EXAMPLE_COL = 35;
constexpr int EXAMPLE_WIDTH = 15;
constexpr int YES_NO_WIDTH = 3;

enum Field : int { DECIMAL_POINT, SEPARATOR, LEADING_ZEROS, TRAILING_ZEROS, EXAMPLE };

std::string yes_no(const Le16& flag) { return flag.get() == 1 ? YES : NO; }

std::string one_character(char c) { return c == '\0' ? std::string() : std::string(1, c); }

// The four option fields in field order, which is also the order of the
// form data image; rows and columns counted from the form's corner
// (form_positions.h).
struct OptionField {
  Msg label;
  int row;
  int label_col;
  int max_length;
  int help;
  std::optional<YesNoField> list;  // a Yes/No field opens its list on ENTER
  std::string (*value)(const TransferSpec& spec);
};

constexpr OptionField OPTION_FIELDS[] = {
    {Msg::DECIMAL_POINT_LABEL, 2, 5, 1, HELP_DECIMAL_POINT_FIELD, std::nullopt,
     [](const TransferSpec& s) { return one_character(s.decimal_point); }},
    {Msg::THOUSANDS_SEPARATOR_LABEL, 4, 5, 1, HELP_THOUSANDS_SEPARATOR_FIELD, std::nullopt,
     [](const TransferSpec& s) { return one_character(s.thousands_separator); }},
    {Msg::LEADING_ZEROS_LABEL, 6, 32, YES_NO_WIDTH, HELP_LEADING_ZEROS_FIELD, YesNoField::LEADING_ZEROS,
     [](const TransferSpec& s) { return yes_no(s.leading_zeros); }},
    {Msg::TRAILING_ZEROS_LABEL, 8, 31, YES_NO_WIDTH, HELP_TRAILING_ZEROS_FIELD, YesNoField::TRAILING_ZEROS,
     [](const TransferSpec& s) { return yes_no(s.trailing_zeros); }},
};

constexpr auto HELP_TOPICS = form_help_topics(OPTION_FIELDS);

tk::FieldHandler yes_no_handler(YesNoField which) {
  return [which](tk::Form& form, int field, int key) {
    if (key == tk::K_ENTER) choose_from_list(form, field, yes_no_list(which));
  };
}

// A field at its label's row; rows and columns counted from the form's
// corner (form_positions.h).
tk::FieldSpec text_field(Msg label, int label_row, int label_col, int max_length, std::string text, int help,
                         int col = ENTRY_COL) {
  tk::FieldSpec f;
  f.label = message_text(label);
  place_field(f, label_row, label_col, label_row, col);
  f.width = max_length + 1;  // room for the cursor behind the text
  f.max_length = max_length;
  f.text = std::move(text);
  f.help = help;
  return f;
}

void show_example(tk::Form& form) {
  form.set_text(EXAMPLE, numeric_example(form.text(DECIMAL_POINT), form.text(SEPARATOR), form.text(LEADING_ZEROS),
                                         form.text(TRAILING_ZEROS)));
}

}  // namespace

std::span<const int> numeric_options_help_topics() { return HELP_TOPICS; }

std::string numeric_example(std::string_view decimal_point, std::string_view separator, std::string_view leading,
                            std::string_view trailing) {
  std::string example;
  if (leading.starts_with('Y')) example += "00";
  example += "123";
  example += separator;
  example += "456";
  example += decimal_point;
  example += "78";
  if (trailing.starts_with('Y')) example += "00";
  return example;
}

int edit_numeric_options() {
  // The program's standard form: its Yes/No lists then open beside their
  // fields.
  tk::Form form(program_form(message_text(Msg::NUMERIC_OPTIONS)));
  for (const auto& option : OPTION_FIELDS) {
    tk::FieldSpec f = text_field(option.label, option.row, option.label_col, option.max_length,
                                 option.value(current_spec), option.help);
    if (option.list) f.handler = yes_no_handler(*option.list);
    form.add_field(std::move(f));
  }
  tk::FieldSpec example = text_field(Msg::EXAMPLE_LABEL, 11, 25, EXAMPLE_WIDTH, "", tk::NO_HELP, EXAMPLE_COL);
  example.width = EXAMPLE_WIDTH;
  example.flags = tk::FIELD_DISPLAY_ONLY | tk::FIELD_NO_DATA;
  form.add_field(example);
  show_example(form);
  form.on_field_changed([](tk::Form& f, int field) {
    if (field == EXAMPLE) return;
    show_example(f);
    f.redraw();
  });

  show_status(Msg::STATUS_FORM);
  const int ended = form.run(form_exit_handler());
  if (ended != FORM_EXIT_SAVE) return -1;
  const std::vector<char> data = form.field_data();
  if (data.size() != FORM_DATA_SIZE) {
    tk::message_box(message_text(Msg::FORM_DATA_SIZE_MISMATCH));
    return -1;
  }
  current_spec.decimal_point = data[0];
  current_spec.thousands_separator = data[2];
  current_spec.leading_zeros.set(data[4] == 'Y' ? 1 : 0);
  current_spec.trailing_zeros.set(data[8] == 'Y' ? 1 : 0);
  return 0;
}

}  // namespace fvx
