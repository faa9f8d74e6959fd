// "Update Host File List": the host application rebuilds its list of files
// for one library (picked from the host's library list, or typed), so that
// later file pick lists show its current files. A typed library that the
// host does not list yet is added to the list by the same request, once the
// user agrees. Nothing is stored on the PC side.
#pragma once

namespace fvx {

// -1 when the library list cannot be had or is empty (after message 123 or
// 124 on the pick path, 124 on the typed path); 0 otherwise, also when the
// user cancelled or the request failed (message 173 or 174 shown).
int update_host_file_list();

}  // namespace fvx
