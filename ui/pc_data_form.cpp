// The PC data form.
#include "ui/pc_data_form.h"

#include <span>
#include <string>

#include "messages/messages.h"
#include "records/transfer_spec.h"
#include "toolkit/form.h"
#include "ui/choice_lists.h"
#include "ui/form_exit.h"
#include "ui/form_table.h"

namespace fvx {

namespace {


using SpecField = std::span<char> (*)(TransferSpec& spec);
using ListOf = ChoiceList (*)();

struct PcDataField {
  Msg label;
  int label_row;
  int label_col;
  int row;
  int col;
  int width;
  int max;
  unsigned flags;
  int help;
  ListOf list;  // nullptr: a text field
  SpecField spec_field;
};

ChoiceList skip_bad_records_list() { return yes_no_list(YesNoField::SKIP_BAD_RECORDS); }

// In field order, which is also the order of the form data image;
// positions counted from the form's outer corner (form_positions.h).
constexpr PcDataField PC_DATA_FIELDS[] = {
    {Msg::PC_FILENAME_LABEL, 2, 5, 2, 18, 28, 28, tk::FIELD_UPPER, HELP_PC_FILENAME, nullptr,
     [](TransferSpec& s) { return std::span<char>(s.pc_file_name); }},
    {Msg::FILE_OPERATION_LABEL, 4, 5, 4, 21, 19, 19, 0, HELP_PC_FILE_OPERATION, pc_file_operation_list,
     [](TransferSpec& s) { return std::span<char>(s.pc_file_operation); }},
    {Msg::FILE_FORMAT_LABEL, 7, 5, 7, 18, 27, 27, 0, HELP_FILE_FORMAT, file_format_list,
     [](TransferSpec& s) { return std::span<char>(s.file_format); }},
    {Msg::SKIP_BAD_RECORDS_LABEL, 9, 5, 9, 24, 3, 3, 0, HELP_SKIP_BAD_RECORDS, skip_bad_records_list,
     [](TransferSpec& s) { return std::span<char>(s.skip_bad_records); }},
};

constexpr std::size_t PC_DATA_IMAGE_SIZE = 81;
static_assert(form_image_size(PC_DATA_FIELDS) == PC_DATA_IMAGE_SIZE);

constexpr auto HELP_TOPICS = form_help_topics(PC_DATA_FIELDS);

}  // namespace

int pc_data_form() {
  tk::Form form(program_form(message_text(Msg::PC_DATA)));
  for (const auto& f : PC_DATA_FIELDS) {
    tk::FieldSpec spec = form_field_of(f, f.flags, current_spec);
    if (f.list != nullptr) {
      spec.handler = [list = f.list](tk::Form& on, int field, int) { choose_from_list(on, field, list()); };
    }
    form.add_field(std::move(spec));
  }

  if (!run_table_form(form, PC_DATA_FIELDS, form_exit_handler(), current_spec)) return -1;
  return 0;
}

std::span<const int> pc_data_form_help_topics() { return HELP_TOPICS; }

}  // namespace fvx
