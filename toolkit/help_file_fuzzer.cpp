// Fuzz target: any bytes as a help file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "toolkit/help_file.h"

// Parses the bytes as one help text and looks up topics 0 to 100, trapping when a stored line is
// wider than HELP_LINE_WIDTH or holds a character outside 32 to 126.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto file = fvx::tk::HelpFile::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  for (int topic = 0; topic <= 100; ++topic) {
    if (const auto* t = file.find(topic)) {
      for (const auto& line : t->lines) {
        if (line.size() > fvx::tk::HELP_LINE_WIDTH) __builtin_trap();
        for (char c : line) {
          if (c < 32 || c > 126) __builtin_trap();
        }
      }
    }
  }
  return 0;
}
