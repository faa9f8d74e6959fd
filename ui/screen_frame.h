// The fixed frame of the interactive screens: the status line, whose
// message number is remembered so that pop-ups can put it back.
#pragma once

namespace fvx {

// Remembers n, blanks screen row 24 and writes message n there.
void show_status(int message);
int current_status_message();

}  // namespace fvx
