// The save of the current specification that every setup screen calls when
// it ends with its changes accepted: current_spec and its criteria go to
// "NAME.xfr", failures are shown in a box.
#pragma once

namespace fvx {

// Redraws the specification window, then writes current_spec to its file.
// 0 when written or when there is nothing to write (no name yet); -1 after
// message 62 (cannot create the file, or the name is not a plain name of
// the current directory) or 43 (writing failed). The secret fields are
// plain in memory afterwards either way.
int save_spec();

}  // namespace fvx
