// Where the host services' messages go: a box, or standard error.
#include "host/host_messages.h"

#include <cstdio>

namespace fvx {

namespace {

HostMessageBox message_box;

}  // namespace

void set_host_message_box(HostMessageBox box) { message_box = std::move(box); }

void show_host_message(const std::string& text) {
  if (message_box) {
    message_box(text);
    return;
  }
  std::fprintf(stderr, "%s\n", text.c_str());
}

}  // namespace fvx
