// The library view form: which member goes through a Library view, its
// member type, and for a send the host file operation and record length.
#pragma once

#include <span>

#include "host/view_record.h"

namespace fvx {

// The help topics of the form's fields.
inline constexpr int HELP_MEMBER = 47;
inline constexpr int HELP_MEMBER_TYPE = 48;
inline constexpr int HELP_HOST_FILE_OPERATION = 49;
inline constexpr int HELP_RECORD_LENGTH = 50;

// `record` is the host view record of the chosen Library view (its
// library and file from the host, empty on a "System 36" host). The form
// always asks "Exit or Continue?", even when nothing was typed. 0 when
// its values went into current_spec with `direction` "Receive" or "Send";
// -1 otherwise (message 1 when the form data did not collect).
int library_view_form(bool receive, const ViewRecord& record);

// The help topics the form pushes, in field order.
std::span<const int> library_view_form_help_topics();

}  // namespace fvx
