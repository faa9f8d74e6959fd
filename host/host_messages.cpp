// Where the host services' messages go: the box the program or a test put
// in place.
#include "host/host_messages.h"

namespace fvx {

namespace {

HostMessageBox message_box;

}  // namespace

void set_host_message_box(HostMessageBox box) { message_box = std::move(box); }

void show_host_message(const std::string& text) {
  if (message_box) message_box(text);
}

}  // namespace fvx
