// Text that goes to standard error, which is often the user's terminal: it
// may hold what files and the host gave (specification names, PC file
// names, host texts), and a control character there could move the cursor
// or start an escape sequence.
#pragma once

#include <string>
#include <string_view>

namespace fvx::dos {

// The text with every control character but the line feed (codes 0-31 and
// 127) replaced by "?".
std::string console_text(std::string_view text);

}  // namespace fvx::dos
