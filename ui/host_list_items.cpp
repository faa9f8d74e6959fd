// Host list replies as the names a pick list can show.
#include "ui/host_list_items.h"

#include <algorithm>

#include "host/view_record.h"

namespace fvx {

namespace {

// A byte above 127 fails too: where char is signed it is negative and below 32, where it is
// unsigned it exceeds 126.
bool showable(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 32 && c <= 126; });
}

bool known_view_type(char type) { return type == 'E' || type == 'R' || type == 'L'; }

}  // namespace

std::vector<ViewEntry> view_entries(const HostList& reply) {
  std::vector<ViewEntry> entries;
  // Only whole entries are read: with 7-byte entries a 16-byte reply gives those at 0 and 7, and
  // its last two bytes are skipped.
  for (std::size_t at = 0; at + VIEW_LIST_ENTRY <= reply.size(); at += VIEW_LIST_ENTRY) {
    const std::string_view name(reply.data() + at, VIEW_NAME_WIDTH);
    const char type = reply[at + VIEW_NAME_WIDTH];
    if (!showable(name) || cut_at_blank(name).empty() || !known_view_type(type)) continue;
    entries.push_back(ViewEntry{std::string(name), type});
  }
  return entries;
}

std::vector<std::string> host_names(const HostList& reply) {
  std::vector<std::string> names;
  for (std::size_t at = 0; at + HOST_NAME_WIDTH <= reply.size(); at += HOST_NAME_WIDTH) {
    const std::string_view name(reply.data() + at, HOST_NAME_WIDTH);
    // Blanks pass showable, so the second test is what drops a name that is all blanks or starts
    // with one.
    if (!showable(name) || cut_at_blank(name).empty()) continue;
    names.emplace_back(name);
  }
  return names;
}

std::string cut_at_blank(std::string_view text) { return std::string(text.substr(0, text.find(' '))); }

}  // namespace fvx
