#include "toolkit/messages.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace fvx::tk {

namespace {

struct Message {
  int number;
  const char* text;
};

// Numbered texts, in order; numbers without a text show as "".
constexpr Message MESSAGES[] = {
    {0, "Ferrovex File Transfer"},
    {3, "V2.00"},
    {62, "Error %d Opening File %s"},
    {63, "Error %d Reading File %s"},
    {43, "Error %d Writing File %s"},
    {131, "Emulation Not Running - Press F1 For Help"},
    {132, "No Active Display Sessions Running"},
    {133, "Program Initialization Error"},
};

const char* const* build_index() {
  static const char* index[MESSAGE_COUNT] = {};
  for (const auto& m : MESSAGES) index[m.number] = m.text;
  return index;
}

}  // namespace

const char* message_text(int n) {
  static const char* const* index = build_index();
  if (n < 0 || n >= MESSAGE_COUNT || index[n] == nullptr) return "";
  return index[n];
}

std::string format_message(int n, ...) {
  const char* format = message_text(n);
  va_list args;
  va_start(args, n);
  va_list copy;
  va_copy(copy, args);
  int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string out;
  if (length > 0) {
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    out.assign(buffer.data(), static_cast<std::size_t>(length));
  }
  va_end(args);
  return out;
}

}  // namespace fvx::tk
