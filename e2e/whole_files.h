// What a PC file must still be after a run that was cut short (a lost
// host, a signal, a killed emulator): whole, its trailer written and its
// count agreeing with its records. Failures go to the running test.
#pragma once

#include <string>

namespace fvx::test {

// A DIF file as this program writes it, whole: the tuples, then the end
// marker last, and the header's count equal to the tuples. Its tuples; -1
// when it is too short to hold the end marker.
int whole_dif_tuples(const std::string& dif);

}  // namespace fvx::test
