// Files that hold credentials (".xfr", "logon.dat", the emulator's trace):
// never written through a link or into a file someone else made. A new
// file is created exclusively, without following links, with mode 0600, in
// the same directory, and renamed over the old one; the old one stays whole
// until the new one is complete. What stands at the name must be nothing or
// a regular file of the user's; anything else is refused with a system
// error number for "Error %d Opening File %s" (ELOOP a symbolic link,
// EISDIR a directory, EPERM another user's file or another kind of file)
// and left as it is.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "dos/files.h"
#include "dos/status.h"

namespace fvx::dos {

struct PrivateFileResult {
  enum class Failed { Nothing, Opening, Writing };
  Failed failed = Failed::Nothing;
  int error = 0;  // errno of the failed step
  bool ok() const { return failed == Failed::Nothing; }
};

// The whole file at once: the new file written, synced to disk and renamed
// over `name`. A failed write (a full disk) leaves the old file as it was.
PrivateFileResult replace_private_file(const std::string& name, std::span<const std::uint8_t> bytes);

// A file written as it goes: a new empty one, already in the name's place,
// open for writing.
Result<File> create_private_file(const std::string& name);

}  // namespace fvx::dos
