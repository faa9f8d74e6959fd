// The host's command entry screen, shown after a sign-on and after the host
// application has ended: a title, the signed-on user, one command line and
// a message row.
#pragma once

#include <string>
#include <string_view>

#include "hostsim/host_interface.h"

namespace hostsim {

// The command that starts the Ferrovex host application.
inline constexpr const char* START_COMMAND_SYSTEM_36 = "RADOD INVREPJA";
inline constexpr const char* START_COMMAND_OTHERS = "RADOD HMPVUTOO7";
const char* start_command(SystemType system);

inline constexpr InputField COMMAND_FIELD{19 * SCREEN_COLUMNS + 6, 73, false};

// The screen with an empty command line, the cursor on it.
Screen make_command_screen(SystemType system, std::string_view user, std::string_view message);
// The command typed, in ASCII, without leading and trailing blanks.
std::string read_command(const Screen& screen);

}  // namespace hostsim
