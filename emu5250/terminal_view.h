// `emu5250 show N` and `emu5250 attach N`: session N of the resident
// emulator drawn live in the terminal, and for attach the person's keys
// sent through the session's key slot.
#pragma once

namespace emu {

// The exit status: 0 when the person left, 1 when there is no such session.
int view_session(int session_number, bool attach);

}  // namespace emu
