// The few messages the host layer shows itself ("signon.dat" missing or not
// in proper format), each in a box that waits for ESC. The program puts the
// toolkit's message box here; until then, and in tests, the text goes to
// standard error.
#pragma once

#include <functional>
#include <string>

namespace fvx {

using HostMessageBox = std::function<void(const std::string& text)>;

// An empty function puts the default back.
void set_host_message_box(HostMessageBox box);
void show_host_message(const std::string& text);

}  // namespace fvx
