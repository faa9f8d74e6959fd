// The emulator in the foreground: `serve` stays resident until SIGINT,
// SIGTERM or SIGHUP; `run` starts a command beside it and ends with the
// command's status. The caller removes the image on the way out.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "emu5250/emulator.h"

namespace emu {

// Blocks the termination signals in this thread and every thread started
// after it; they are then taken by the waits below. Call before the
// emulator starts its threads.
void block_termination_signals();

// Where `command` runs from: a name with a "/" as it is, otherwise the
// first match on PATH, then beside this executable (installed), then in the
// build tree's app/ directory. nullopt when none is an executable file.
std::optional<std::string> find_command(const std::string& command, const std::string& self_path);

// 0 after a termination signal.
int serve_until_signal();
// Runs the command (resolved by find_command) with FERROVEX_PCMEM set to
// image_path; returns its exit status, or 128 + the signal that ended it.
// A termination signal is passed on to the command, unless the terminal
// sent it to the command as well; a third one kills it.
int run_beside(const std::string& executable, const std::vector<std::string>& argv, const std::string& image_path);

}  // namespace emu
