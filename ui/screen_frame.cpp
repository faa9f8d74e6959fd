// The status line and the message it shows.
#include "ui/screen_frame.h"

#include "messages/messages.h"
#include "toolkit/toolkit.h"

namespace fvx {

namespace {

std::optional<Msg> status_message;

}  // namespace

void show_status(std::optional<Msg> message) {
  status_message = message;
  tk::set_status_line(message ? message_text(*message) : "");
}

std::optional<Msg> current_status_message() { return status_message; }

}  // namespace fvx
