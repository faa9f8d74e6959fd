// The library view form.
#include "ui/library_view_form.h"

#include <string>
#include <string_view>
#include <vector>

#include "messages/messages.h"
#include "records/transfer_spec.h"
#include "toolkit/boxes.h"
#include "toolkit/form.h"
#include "ui/choice_lists.h"
#include "ui/form_exit.h"
#include "ui/host_list_items.h"
#include "ui/host_pick_lists.h"
#include "ui/screen_frame.h"

namespace fvx {

namespace {

constexpr int FORM_CENTRE_ROW = 16;
constexpr tk::Placement MEMBER_LIST_CENTRE = tk::centred_on(17, 31);

enum LibraryViewField { MEMBER, MEMBER_TYPE, HOST_FILE_OPERATION, RECORD_LENGTH };

constexpr std::size_t FORM_DATA_SIZE = sizeof(TransferSpec::member) + sizeof(TransferSpec::member_type) +
                                       sizeof(TransferSpec::host_file_operation) +
                                       sizeof(TransferSpec::record_length);
static_assert(FORM_DATA_SIZE == 45);

std::string_view slot(const std::vector<char>& data, std::size_t& at, std::size_t size) {
  const std::string_view text(data.data() + at, strnlen(data.data() + at, size));
  at += size;
  return text;
}

// A member type chosen with ENTER proposes the host's record length for it
// at once.
void choose_member_type(tk::Form& form, int field) {
  if (!choose_from_list(form, field, member_type_list())) return;
  const std::string length = default_record_length(fixed_text(current_spec.system_type), form.text(field));
  if (length == form.text(RECORD_LENGTH)) return;
  form.set_text(RECORD_LENGTH, length);
  form.field_text_changed(RECORD_LENGTH);
}

}  // namespace

int library_view_form(bool receive, const ViewRecord& record) {
  const std::string view = cut_at_blank(fixed_text(record.head.view_name).substr(0, VIEW_NAME_WIDTH));
  const std::string title = receive ? format_message(Msg::RECEIVE_VIA_LIBRARY_VIEW, view.c_str())
                                    : format_message(Msg::SEND_VIA_LIBRARY_VIEW, view.c_str());
  const bool system_36 = spec_is_system_36(current_spec);
  const unsigned send_only = receive ? tk::FIELD_DISPLAY_ONLY : 0u;

  tk::Form form(tk::FormSpec{title, tk::centred_on(FORM_CENTRE_ROW, 0), 13, 78});
  tk::FieldSpec member{message_text(Msg::MEMBER_LABEL), 2, 5, 2, 13, 11, 10,
                       std::string(fixed_text(current_spec.member)), tk::FIELD_UPPER, 47};
  // A System/36 library has no member list to offer.
  if (!system_36) member.handler = member_field_handler(record, MEMBER_LIST_CENTRE);
  tk::FieldSpec type{message_text(Msg::MEMBER_TYPE_LABEL), 2, 38, 2, 54, 10, 9,
                     std::string(fixed_text(current_spec.member_type)), 0, 48};
  type.handler = [](tk::Form& f, int field, int) { choose_member_type(f, field); };
  tk::FieldSpec operation{message_text(Msg::FILE_OPERATION_LABEL), 4, 38, 4, 54, 20, 19,
                          std::string(fixed_text(current_spec.host_file_operation)), send_only, 49};
  operation.handler = [](tk::Form& f, int field, int) { choose_from_list(f, field, host_file_operation_list()); };
  tk::FieldSpec length{message_text(Msg::RECORD_LENGTH_LABEL), 6, 38, 6, 54, 4, 3,
                       std::string(fixed_text(current_spec.record_length)), send_only, 50};
  form.add_field(std::move(member));
  form.add_field(std::move(type));
  form.add_field(std::move(operation));
  form.add_field(std::move(length));

  show_status(Msg::STATUS_FORM);
  if (form.run(form_exit_handler(FormKind::HOST_DATA)) != FORM_EXIT_SAVE) return -1;
  const std::vector<char> data = form.field_data();
  if (data.size() != FORM_DATA_SIZE) {
    tk::message_box(message_text(Msg::FORM_DATA_SIZE_MISMATCH));
    return -1;
  }
  std::size_t at = 0;
  set_fixed_text(current_spec.member, slot(data, at, sizeof current_spec.member));
  set_fixed_text(current_spec.member_type, slot(data, at, sizeof current_spec.member_type));
  set_fixed_text(current_spec.host_file_operation, slot(data, at, sizeof current_spec.host_file_operation));
  set_fixed_text(current_spec.record_length, slot(data, at, sizeof current_spec.record_length));
  set_fixed_text(current_spec.direction, receive ? "Receive" : "Send");
  set_fixed_text(current_spec.host_library, system_36 ? "" : fixed_text(record.head.library));
  set_fixed_text(current_spec.host_file, system_36 ? "" : fixed_text(record.head.file));
  return 0;
}

}  // namespace fvx
