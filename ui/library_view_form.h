// The library view form: which member goes through a Library view, its
// member type, and for a send the host file operation and record length.
#pragma once

#include "host/view_record.h"

namespace fvx {

// `record` is the host view record of the chosen Library view (its
// library and file from the host, empty on a "System 36" host). The form
// always asks "Exit or Continue?", even when nothing was typed. 0 when
// its values went into current_spec with `direction` "Receive" or "Send";
// -1 otherwise (message 1 when the form data did not collect).
int library_view_form(bool receive, const ViewRecord& record);

}  // namespace fvx
