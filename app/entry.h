// Program entry: start-up in its fixed order, then a batch run or the
// interactive shell, and the exit code that DOS gets.
#pragma once

namespace fvx {

inline constexpr int EXIT_NORMAL = 0;
inline constexpr int EXIT_STARTUP_FAILED = 1;  // also: no emulator resident
inline constexpr int EXIT_NO_DISPLAY_SESSION = 2;
// Only with FAILED_TRANSFER_STATUS set to 1: a batch run in which a listed
// specification did not complete (the run log says which and why).
inline constexpr int EXIT_TRANSFERS_FAILED = 3;
inline constexpr const char* FAILED_TRANSFER_STATUS = "FERROVEX_FAILED_TRANSFER_STATUS";

int program_main(int argc, const char* const* argv);

}  // namespace fvx
