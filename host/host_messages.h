// The few messages the host layer shows itself ("signon.dat" missing or not
// in proper format), each in a box that waits for ESC. The program puts the
// toolkit's message box here at start, tests a recorder of their own; this
// layer never writes to the terminal itself.
#pragma once

#include <functional>
#include <string>

namespace fvx {

using HostMessageBox = std::function<void(const std::string& text)>;

// An empty function takes the box away again: messages then show nowhere.
void set_host_message_box(HostMessageBox box);
void show_host_message(const std::string& text);

}  // namespace fvx
