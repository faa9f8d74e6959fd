// The program's numbered messages (0-214): every screen, box, status line
// and log line takes its text from here by number.
#pragma once

#include <string>

namespace fvx::tk {

inline constexpr int MESSAGE_COUNT = 215;

// The text of message n exactly as the program shows it; "" outside 0-214.
const char* message_text(int n);
// Message n with its printf-style conversions filled from the arguments: an
// int for each %d, a long for each %ld, a const char* for each %s.
std::string format_message(int n, ...);

}  // namespace fvx::tk
