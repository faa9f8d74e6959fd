// The termination signals (SIGINT, SIGTERM, SIGHUP) as the program takes
// them. The first one asks for an orderly end: it stands for one Escape,
// which the next wait that looks at the keyboard takes (a transfer ends
// with 5000 at its next block boundary), and the program ends once the work
// in hand is closed. Another one a second or more later ends the program at
// once, after the terminal has been put back. A repeat within that second
// is the same request come twice (a terminal signals its whole foreground
// group, and the emulator passes on what it is sent).
#pragma once

namespace fvx::dos {

// Catches the three signals from now on.
void install_termination_handlers();
// The first signal that arrived, 0 while none has.
int termination_signal();
// True once after the first signal: the Escape it stands for.
bool take_termination_escape();
// What puts the terminal back when a second signal ends the program: called
// inside the signal handler, so it may only make async-signal-safe calls.
// Null for none.
void set_emergency_terminal_restore(void (*restore)());
// After the orderly end: the signal's own default action, so that whoever
// started the program sees how it ended.
[[noreturn]] void end_by_termination_signal();
// Forgets every signal and the handlers (tests).
void reset_termination_state();

}  // namespace fvx::dos
