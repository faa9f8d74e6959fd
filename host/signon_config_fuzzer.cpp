// The sign-on configuration parser over arbitrary bytes, in both modes and
// for every system type: it must end, and what it accepts must be bounded.
#include <cstring>

#include "host/signon_config.h"
#include "session/control_block.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (int mode : {fvx::SIGNON_READ_SIGNATURE, fvx::SIGNON_READ_SIGNOFF}) {
    for (std::uint16_t type = 0; type <= 3; ++type) {
      fvx::MemoryLineSource source({data, size});
      fvx::SignonConfig config;
      if (!fvx::parse_signon_config(source, mode, type, config)) continue;
      if (config.signoff_command[fvx::SIGNON_TEXT_SIZE - 1] != 0) __builtin_trap();
      if (mode == fvx::SIGNON_READ_SIGNOFF) continue;
      if (std::strlen(config.signature) == 0 || config.signature[fvx::SIGNON_TEXT_SIZE - 1] != 0) __builtin_trap();
      if (config.signature_position < 0 || config.signature_position >= fvx::SCREEN_SIZE) __builtin_trap();
      if (type != 0 && config.system_type != type) __builtin_trap();
    }
  }
  return 0;
}
