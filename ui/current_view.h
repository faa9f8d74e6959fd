// The current host view record as the view screens hold it: one at a time
// in current_view_record, allocated afresh for each operation (the
// previous one freed first) and freed when the operation ends.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/view_record.h"

namespace fvx {

// A zeroed record in current_view_record; null after message 71 when it
// cannot be had.
ViewRecord* renew_current_view_record();
void release_current_view_record();

// Sets the record's name (blank-padded or cut to 6, then the type letter)
// and its type code.
void set_view_identity(ViewRecord& record, std::string_view name, std::uint16_t type_code);

// The type code of a type letter: 13 for E, 12 for R, 14 otherwise.
std::uint16_t view_type_code(char letter);

}  // namespace fvx
