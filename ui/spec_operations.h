// The "Create/Load Transfer Spec" operations on current_spec: load a stored
// specification, give the current one a new name, delete a stored one.
// When one returns 0 the menu then calls save_spec.
#pragma once

namespace fvx {

// Picks a stored specification and reads it into current_spec and
// current_criteria; 0 loaded, -1 cancelled or failed (message 65, 62, 63 or
// 71 shown, the specification in memory unchanged). The specification
// window is renewed either way once a file was chosen.
int load_spec();

// Asks for a name (up to 8 characters) and gives it to current_spec; an
// existing file of that name is only taken over when the user agrees to
// overwrite it. 0 named, -1 cancelled. Nothing else of the record changes.
int create_spec();

// Picks a stored specification and, confirmed, deletes its file; deleting
// the current one also resets current_spec. 0 deleted; otherwise the
// answer that cancelled (0 no, -1 ESC) or -1 from the list.
int delete_spec();

}  // namespace fvx
