// The status line and the number of the message it shows.
#include "ui/screen_frame.h"

#include "toolkit/messages.h"
#include "toolkit/toolkit.h"

namespace fvx {

namespace {

int status_message = -1;

}  // namespace

void show_status(int message) {
  status_message = message;
  tk::set_status_line(tk::message_text(message));
}

int current_status_message() { return status_message; }

}  // namespace fvx
