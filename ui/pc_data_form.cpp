// The PC data form.
#include "ui/pc_data_form.h"

#include <string_view>
#include <vector>

#include "messages/messages.h"
#include "records/transfer_spec.h"
#include "toolkit/boxes.h"
#include "toolkit/form.h"
#include "ui/choice_lists.h"
#include "ui/form_exit.h"
#include "ui/screen_frame.h"

namespace fvx {

namespace {

constexpr int FORM_CENTRE_ROW = 16;

enum PcDataField { PC_FILE_NAME, PC_FILE_OPERATION, FILE_FORMAT, SKIP_BAD_RECORDS };

// Each value in a slot of max + 1 bytes, in field order.
constexpr std::size_t FORM_DATA_SIZE = sizeof(TransferSpec::pc_file_name) + sizeof(TransferSpec::pc_file_operation) +
                                       sizeof(TransferSpec::file_format) + sizeof(TransferSpec::skip_bad_records);
static_assert(FORM_DATA_SIZE == 81);

tk::FieldHandler list_handler(ChoiceList (*list)()) {
  return [list](tk::Form& form, int field, int) { choose_from_list(form, field, list()); };
}

// The slot of `field` in the collected data.
std::string_view slot(const std::vector<char>& data, std::size_t& at, std::size_t size) {
  const std::string_view text(data.data() + at, strnlen(data.data() + at, size));
  at += size;
  return text;
}

}  // namespace

int pc_data_form() {
  tk::Form form(tk::FormSpec{message_text(Msg::PC_DATA), tk::centred_on(FORM_CENTRE_ROW, 0), 13, 78});
  tk::FieldSpec name{message_text(Msg::PC_FILENAME_LABEL), 2, 5, 2, 18, 28, 28,
                     std::string(fixed_text(current_spec.pc_file_name)), tk::FIELD_UPPER, 44};
  tk::FieldSpec operation{message_text(Msg::FILE_OPERATION_LABEL), 4, 5, 4, 21, 19, 19,
                          std::string(fixed_text(current_spec.pc_file_operation)), 0, 45};
  operation.handler = list_handler(pc_file_operation_list);
  tk::FieldSpec format{message_text(Msg::FILE_FORMAT_LABEL), 7, 5, 7, 18, 27, 27,
                       std::string(fixed_text(current_spec.file_format)), 0, 46};
  format.handler = list_handler(file_format_list);
  tk::FieldSpec skip{message_text(Msg::SKIP_BAD_RECORDS_LABEL), 9, 5, 9, 24, 3, 3,
                     std::string(fixed_text(current_spec.skip_bad_records)), 0, 53};
  skip.handler = [](tk::Form& f, int field, int) {
    choose_from_list(f, field, yes_no_list(YesNoField::SKIP_BAD_RECORDS));
  };
  form.add_field(std::move(name));
  form.add_field(std::move(operation));
  form.add_field(std::move(format));
  form.add_field(std::move(skip));

  show_status(Msg::STATUS_FORM);
  if (form.run(form_exit_handler()) != FORM_EXIT_SAVE) return -1;
  const std::vector<char> data = form.field_data();
  if (data.size() != FORM_DATA_SIZE) {
    tk::message_box(message_text(Msg::FORM_DATA_SIZE_MISMATCH));
    return -1;
  }
  std::size_t at = 0;
  set_fixed_text(current_spec.pc_file_name, slot(data, at, sizeof current_spec.pc_file_name));
  set_fixed_text(current_spec.pc_file_operation, slot(data, at, sizeof current_spec.pc_file_operation));
  set_fixed_text(current_spec.file_format, slot(data, at, sizeof current_spec.file_format));
  set_fixed_text(current_spec.skip_bad_records, slot(data, at, sizeof current_spec.skip_bad_records));
  return 0;
}

}  // namespace fvx
