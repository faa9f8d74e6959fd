// Allocation and naming of the current host view record.
#include "ui/current_view.h"

#include <new>
#include <string>

#include "messages/messages.h"
#include "toolkit/boxes.h"

namespace fvx {

// Holds one host view record in a global and fills in its name and type. The old record is freed
// before the new one is allocated, so pointers to it end here, and a failed allocation leaves
// none.
ViewRecord* renew_current_view_record() {
  current_view_record.reset();
  try {
    current_view_record = std::make_unique<ViewRecord>();
  } catch (const std::bad_alloc&) {
    tk::message_box(message_text(Msg::MEMORY_ERROR));
    return nullptr;
  }
  return current_view_record.get();
}

void release_current_view_record() { current_view_record.reset(); }

void set_view_identity(ViewRecord& record, std::string_view name, std::uint16_t type_code) {
  std::string text(name.substr(0, std::min(name.size(), VIEW_NAME_WIDTH)));
  // Padding keeps the type letter in the seventh position: ORD for a Read view gives ORD, three
  // blanks, R.
  text.resize(VIEW_NAME_WIDTH, ' ');
  text += view_type_letter(type_code);
  set_fixed_text(record.head.view_name, text);
  record.head.type_code.set(type_code);
}

std::uint16_t view_type_code(char letter) {
  switch (letter) {
    case 'E': return VIEW_TYPE_ENTER;
    case 'R': return VIEW_TYPE_READ;
    default: return VIEW_TYPE_LIBRARY;
  }
}

}  // namespace fvx
