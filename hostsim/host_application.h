// The host application: started from the command entry screen, it owns the
// session's screen and answers every request of the screen protocol over
// the host database until REQ_END_HOST_APP ends it.
//
// Transfers: on System/38 and AS/400 the PC brackets each transfer with
// REQ_BEGIN_TRANSFER and REQ_END_HOST_APP. An end request that follows a
// begin ends that transfer and the application stays for the next one; an
// end request outside a transfer ends the application (`ended`).
//
// Faults (HostFaults) that belong to the application: an error reply
// (error code 50) for the n-th request of a code, no answer from the n-th
// request of a code on (Answer::Silent), a dropped connection from the n-th
// request of a code on (Answer::Dropped). Latency is the emulator's.
#pragma once

#include <memory>

#include "hostsim/host_database.h"
#include "hostsim/host_interface.h"

namespace hostsim {

std::unique_ptr<HostApplication> start_host_application(SystemType system, HostDatabase& db,
                                                        const HostFaults& faults);

// The screen the application shows as it takes over (before the keyboard
// unlocks): cleared, with the reply marker 0xFF at position 3 and no
// input fields.
void write_start_screen(Screen& screen);

}  // namespace hostsim
