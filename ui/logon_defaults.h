// The log-on defaults file "logon.dat": one TransferSpec image of 290 bytes
// (layout in records/transfer_spec.h), no criteria, with password and
// app_password scrambled as in a ".xfr" file. "Save As Defaults" of the
// log-on form writes it; the form reads it over current_spec each time it
// opens for a log-on. The file is outside input: it may be short, hold
// unterminated texts or any bytes, and nothing of it is trusted beyond the
// 290 bytes of the record.
#pragma once

#include <cstdint>
#include <span>

#include "records/transfer_spec.h"
#include "specs/spec_file.h"

namespace fvx {

inline constexpr const char* LOGON_DEFAULTS_FILE = "logon.dat";

// Lays the file's bytes over `spec`: at most the record's 290 bytes, the
// secret fields made plain where the file holds them; what the file does
// not reach keeps spec's values (a short file leaves the rest as it was).
void apply_logon_defaults(std::span<const std::uint8_t> bytes, TransferSpec& spec);

// Reads "logon.dat" over `spec`; false (spec unchanged) when it cannot be
// opened or read.
bool read_logon_defaults(TransferSpec& spec);

// Replaces "logon.dat" with `spec` (secret fields scrambled on disk, spec
// itself left plain), a private file (dos/private_file.h: readable by its
// owner only, never written through a link or into another user's file).
// Failures: 62 (cannot create it, or what stands at the name is not the
// user's own file; nothing written) or 43 (writing failed; the old file is
// whole), with the system error number.
SpecFileResult write_logon_defaults(const TransferSpec& spec);

}  // namespace fvx
