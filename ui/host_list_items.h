// What the host pick lists show of a host list reply: the view list's
// entries with their type, and the 10-character names of the library, file
// and member lists. A reply is outside input: entries that cannot be shown
// (a byte outside printable ASCII, a view type other than E, R or L, an
// empty name) are left out, and a broken last entry is ignored.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/catalogue.h"

namespace fvx {

struct ViewEntry {
  std::string name;  // 6 characters, blank-padded as the host gives it
  char type = 'R';   // 'E', 'R' or 'L'
};

// Entries of VIEW_LIST_ENTRY bytes: name (6) and type letter.
std::vector<ViewEntry> view_entries(const HostList& reply);
// Entries of HOST_NAME_WIDTH bytes, each kept whole (blank-padded).
std::vector<std::string> host_names(const HostList& reply);

// The text up to its first blank: how a listed name goes into a field.
std::string cut_at_blank(std::string_view text);

}  // namespace fvx
