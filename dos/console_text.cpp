// Control characters out of text for the terminal.
#include "dos/console_text.h"

namespace fvx::dos {

std::string console_text(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    const auto code = static_cast<unsigned char>(c);
    if ((code < 0x20 && code != '\n') || code == 0x7F) c = '?';
  }
  return out;
}

}  // namespace fvx::dos
