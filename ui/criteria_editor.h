// The selection criteria editor of the Host Data pull-down: the criteria
// of the current specification's Read view in a list, inserted, edited and
// deleted with the view's own fields, which it fetches from the host.
//
// The menu refuses it (System 36, a view that is not a Read view) before
// it is called; it changes current_criteria in place and sets
// criteria_count only when the user agrees to save.
#pragma once

namespace fvx {

// 0: changes saved (criteria_count set; the menu then saves the
// specification). 1: changes made but not saved (the menu reads the stored
// criteria back). -1: nothing changed, or the editor did not start (its
// message has been shown).
int edit_criteria();

}  // namespace fvx
