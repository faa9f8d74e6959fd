// The library view form.
#include "ui/library_view_form.h"

#include <span>
#include <string>

#include "messages/messages.h"
#include "records/transfer_spec.h"
#include "toolkit/form.h"
#include "ui/choice_lists.h"
#include "ui/form_exit.h"
#include "ui/form_table.h"
#include "ui/host_list_items.h"
#include "ui/host_pick_lists.h"

namespace fvx {

namespace {

constexpr tk::Placement MEMBER_LIST_CENTRE = tk::centred_on(17, 31);

// The values double as the form's field indexes, as in form.text(RECORD_LENGTH), so they must
// match the order in which the table's rows are added. FIELD_COUNT stays last.
enum Field : int { MEMBER, MEMBER_TYPE, HOST_FILE_OPERATION, RECORD_LENGTH, FIELD_COUNT };
// What ENTER and the editing keys do on a field.
enum class Kind { MEMBER_LIST, MEMBER_TYPES, FILE_OPERATIONS, TEXT };

using SpecField = std::span<char> (*)(TransferSpec& spec);

// One table row describes a field completely: its label and place, what its keys do, its help
// topic, and through spec_field the characters of the transfer spec that belong to it.
struct LibraryViewField {
  Field field;
  Msg label;
  int label_row;
  int label_col;
  int row;
  int col;
  int width;
  int max;
  unsigned flags;
  Kind kind;
  bool send_only;  // display only when receiving
  int help;
  SpecField spec_field;
};

// In field order, which is also the order of the form data image;
// positions counted from the form's outer corner (form_positions.h).
constexpr LibraryViewField LIBRARY_VIEW_FIELDS[] = {
    {MEMBER, Msg::MEMBER_LABEL, 2, 5, 2, 13, 11, 10, tk::FIELD_UPPER, Kind::MEMBER_LIST, false, HELP_MEMBER,
     [](TransferSpec& s) { return std::span<char>(s.member); }},
    {MEMBER_TYPE, Msg::MEMBER_TYPE_LABEL, 2, 38, 2, 54, 10, 9, 0, Kind::MEMBER_TYPES, false, HELP_MEMBER_TYPE,
     [](TransferSpec& s) { return std::span<char>(s.member_type); }},
    {HOST_FILE_OPERATION, Msg::FILE_OPERATION_LABEL, 4, 38, 4, 54, 20, 19, 0, Kind::FILE_OPERATIONS, true,
     HELP_HOST_FILE_OPERATION, [](TransferSpec& s) { return std::span<char>(s.host_file_operation); }},
    {RECORD_LENGTH, Msg::RECORD_LENGTH_LABEL, 6, 38, 6, 54, 4, 3, 0, Kind::TEXT, true, HELP_RECORD_LENGTH,
     [](TransferSpec& s) { return std::span<char>(s.record_length); }},
};
static_assert(std::size(LIBRARY_VIEW_FIELDS) == FIELD_COUNT);

static_assert(fields_in_order(LIBRARY_VIEW_FIELDS), "LIBRARY_VIEW_FIELDS holds the fields in their order");

// This is the sum of the column widths, 11 + 10 + 20 + 4, not of the text lengths, which come to
// 41. Changing a width in the table breaks the build at the next line.
constexpr std::size_t LIBRARY_VIEW_IMAGE_SIZE = 45;
static_assert(form_image_size(LIBRARY_VIEW_FIELDS) == LIBRARY_VIEW_IMAGE_SIZE);

constexpr auto HELP_TOPICS = form_help_topics(LIBRARY_VIEW_FIELDS);

// A member type chosen with ENTER proposes the host's record length for it
// at once.
void choose_member_type(tk::Form& form, int field) {
  // Without a choice the record length stays as it is, even if the user typed it.
  if (!choose_from_list(form, field, member_type_list())) return;
  const std::string length = default_record_length(fixed_text(current_spec.system_type), form.text(field));
  // An equal length is not written again, so the form hears of a change only when there is one.
  if (length == form.text(RECORD_LENGTH)) return;
  form.set_text(RECORD_LENGTH, length);
  form.field_text_changed(RECORD_LENGTH);
}

// An empty handler means that the field has no list of its own. The member handler keeps a
// reference to `record`, so the record must outlive the form.
tk::FieldHandler handler_for(Kind kind, const ViewRecord& record) {
  switch (kind) {
    case Kind::MEMBER_LIST:
      // A System/36 library has no member list to offer.
      if (spec_is_system_36(current_spec)) return {};
      return member_field_handler(record, MEMBER_LIST_CENTRE);
    case Kind::MEMBER_TYPES:
      return [](tk::Form& form, int field, int) { choose_member_type(form, field); };
    case Kind::FILE_OPERATIONS:
      return [](tk::Form& form, int field, int) { choose_from_list(form, field, host_file_operation_list()); };
    case Kind::TEXT:
      break;
  }
  return {};
}

}  // namespace

int library_view_form(bool receive, const ViewRecord& record) {
  // The name is limited to its width before it is cut, so the title never shows more than that
  // many characters, even if no blank follows.
  const std::string view = cut_at_blank(fixed_text(record.head.view_name).substr(0, VIEW_NAME_WIDTH));
  const std::string title = receive ? format_message(Msg::RECEIVE_VIA_LIBRARY_VIEW, view.c_str())
                                    : format_message(Msg::SEND_VIA_LIBRARY_VIEW, view.c_str());
  tk::Form form(program_form(title));
  for (const auto& f : LIBRARY_VIEW_FIELDS) {
    // When receiving, the host file operation and the record length are only shown; when sending,
    // all four fields are open.
    const unsigned flags = f.flags | (receive && f.send_only ? tk::FIELD_DISPLAY_ONLY : 0u);
    tk::FieldSpec spec = form_field_of(f, flags, current_spec);
    // The handler has to be in place before add_field, which takes the spec over by move.
    spec.handler = handler_for(f.kind, record);
    form.add_field(std::move(spec));
  }

  // Leaving here keeps the direction, library and file of current_spec as they were; they are set
  // only once the form has been accepted.
  if (!run_table_form(form, LIBRARY_VIEW_FIELDS, form_exit_handler(FormKind::HOST_DATA), current_spec)) return -1;
  const bool system_36 = spec_is_system_36(current_spec);
  set_fixed_text(current_spec.direction, receive ? "Receive" : "Send");
  // For a System/36 library and file are emptied rather than left alone, so names from an earlier
  // transfer do not stay in the spec.
  set_fixed_text(current_spec.host_library, system_36 ? "" : fixed_text(record.head.library));
  set_fixed_text(current_spec.host_file, system_36 ? "" : fixed_text(record.head.file));
  return 0;
}

std::span<const int> library_view_form_help_topics() { return HELP_TOPICS; }

}  // namespace fvx
