// The fixed frame of the interactive screens: the status line, whose
// message number is remembered so that pop-ups can put it back.
#pragma once

#include <optional>

#include "messages/message_table.h"

namespace fvx {

// Remembers the message, blanks screen row 24 and writes the message there
// (nothing for none).
void show_status(std::optional<Msg> message);
// The message of the status line; none before the first.
std::optional<Msg> current_status_message();

}  // namespace fvx
