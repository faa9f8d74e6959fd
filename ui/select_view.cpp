// Select View: the view list, the host's definition of the chosen view,
// and for a Library view the direction and the library view form.
#include "ui/select_view.h"

#include <memory>
#include <new>
#include <string>

#include "messages/messages.h"
#include "records/transfer_spec.h"
#include "specs/program_host_link.h"
#include "toolkit/boxes.h"
#include "toolkit/help.h"
#include "toolkit/pick_list.h"
#include "ui/choice_lists.h"
#include "ui/help_topics.h"
#include "ui/host_pick_lists.h"
#include "ui/library_view_form.h"
#include "ui/screen_frame.h"

namespace fvx {

namespace {

constexpr const char* SEND_FILE = "Send File To Host";
constexpr const char* RECEIVE_FILE = "Receive File From Host";

// The request codes the host view record carries to the host.
constexpr std::uint16_t REQUEST_READ_OR_ENTER_VIEW = 13;
constexpr std::uint16_t REQUEST_LIBRARY_VIEW = 14;

// The screens' host view record for the chosen view, released when Select
// View ends.
class HeldViewRecord {
 public:
  bool make(const ViewChoice& choice, std::uint16_t request_code) {
    try {
      current_view_record = std::make_unique<ViewRecord>();
    } catch (const std::bad_alloc&) {
      tk::message_box(message_text(Msg::MEMORY_ERROR));
      return false;
    }
    current_view_record->head.type_code.set(request_code);
    set_fixed_text(current_view_record->head.view_name, choice.name + choice.type);
    return true;
  }
  ~HeldViewRecord() { current_view_record.reset(); }
  ViewRecord& record() { return *current_view_record; }
};

// The host's definition of the view, unless the host is a System/36 (which
// is asked nothing); false after message 141.
bool get_view_from_host(ViewRecord& record) {
  if (spec_is_system_36(current_spec)) return true;
  ResultCode rc;
  {
    tk::WorkingNotice working;
    rc = host_link().get_view(record);
  }
  if (rc == RC_OK) return true;
  tk::message_box(format_message(Msg::ERROR_GETTING_VIEW, static_cast<int>(rc)));
  return false;
}

int select_read_or_enter_view(const ViewChoice& choice) {
  set_fixed_text(current_spec.view_name, choice.name);
  HeldViewRecord held;
  if (!held.make(choice, REQUEST_READ_OR_ENTER_VIEW)) return -1;
  set_fixed_text(current_spec.view_type, choice.type == 'E' ? VIEW_TYPE_ENTER_TEXT : VIEW_TYPE_READ_TEXT);
  if (!get_view_from_host(held.record())) return -1;
  const ViewRecordHead& head = held.record().head;
  const bool system_36 = spec_is_system_36(current_spec);
  set_fixed_text(current_spec.host_file, system_36 ? "" : fixed_text(head.file));
  set_fixed_text(current_spec.host_library, system_36 ? "" : fixed_text(head.library));
  set_fixed_text(current_spec.member, system_36 ? "" : fixed_text(head.member));
  return 0;
}

// "Send File To Host" or "Receive File From Host"; -1 on ESC, else 1 for
// receive and 0 for send.
int ask_send_or_receive(const ViewChoice& choice) {
  tk::ItemList items = tk::make_items({SEND_FILE, RECEIVE_FILE});
  const std::string title =
      format_message(Msg::SEND_OR_RECEIVE_VIA_LIBRARY_VIEW, cut_at_blank(choice.name).c_str());
  tk::PickListSpec spec;
  spec.title = title;
  spec.rows = 2;
  spec.width = tk::width_for(title);
  spec.start = fixed_text(current_spec.direction).starts_with('S') ? 0 : 1;
  const tk::HelpScope help(help_of(Topic::SEND_OR_RECEIVE));
  show_status(Msg::STATUS_LIST);
  const tk::PickResult result = tk::pick_from_list(items, spec);
  if (result.key != tk::K_ENTER || result.index < 0) return -1;
  return items[static_cast<std::size_t>(result.index)].text.starts_with("Send") ? 0 : 1;
}

int select_library_view(const ViewChoice& choice) {
  const int receive = ask_send_or_receive(choice);
  if (receive < 0) return -1;
  HeldViewRecord held;
  if (!held.make(choice, REQUEST_LIBRARY_VIEW)) return -1;
  if (!get_view_from_host(held.record())) return -1;
  const int result = library_view_form(receive == 1, held.record());
  if (result == 0) {
    set_fixed_text(current_spec.view_name, choice.name);
    set_fixed_text(current_spec.view_type, VIEW_TYPE_LIBRARY_TEXT);
  }
  return result;
}

}  // namespace

int select_view() {
  ViewChoice choice;
  if (pick_view(VIEWS_ALL, choice) != PICK_CHOSEN) return -1;
  return choice.type == 'L' ? select_library_view(choice) : select_read_or_enter_view(choice);
}

}  // namespace fvx
