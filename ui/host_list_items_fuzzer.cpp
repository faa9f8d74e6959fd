// The pick lists' reading of host list replies: whatever the bytes, every
// entry kept is whole, printable and of a known type, and none is invented.
#include <cstdint>

#include "ui/host_list_items.h"

namespace {

bool printable(const std::string& text) {
  for (char c : text) {
    if (c < 32 || c > 126) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fvx::HostList reply(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size);

  const auto views = fvx::view_entries(reply);
  if (views.size() > size / fvx::VIEW_LIST_ENTRY) __builtin_trap();
  for (const auto& v : views) {
    if (v.name.size() != fvx::VIEW_NAME_WIDTH || !printable(v.name)) __builtin_trap();
    if (v.type != 'E' && v.type != 'R' && v.type != 'L') __builtin_trap();
    if (fvx::cut_at_blank(v.name).empty()) __builtin_trap();
  }

  const auto names = fvx::host_names(reply);
  if (names.size() > size / fvx::HOST_NAME_WIDTH) __builtin_trap();
  for (const auto& n : names) {
    if (n.size() != fvx::HOST_NAME_WIDTH || !printable(n)) __builtin_trap();
    const std::string cut = fvx::cut_at_blank(n);
    if (cut.empty() || cut.size() > n.size() || cut.find(' ') != std::string::npos) __builtin_trap();
  }
  return 0;
}
