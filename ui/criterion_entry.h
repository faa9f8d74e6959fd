// The questions that build one selection criterion in the criteria editor
// (relation, view field, comparison, compare value), each centred on the
// screen, under an entry box that shows the criterion as it grows.
#pragma once

#include <string>

#include "host/view_record.h"
#include "records/selection_criterion.h"

namespace fvx {

// The criterion's display line (format_criterion_line) as a text.
std::string criterion_line(const SelectionCriterion& criterion);

// The work record made ready for a new criterion: no field, compared with
// a value, no comparison, no relation, empty value, no text field. The
// reserved bytes behind the first three keep what they held.
void clear_work_record(SelectionCriterion& work);

// Asks the relation (only when ask_relation), the field among the fields
// of `view`, the comparison and the value, and sets each answer in `work`
// as it is given; false when ESC abandoned a question (the answers given
// before it stay in `work`). The entry box and the questions are gone
// again when it returns, and the status line is what it was.
bool ask_criterion(SelectionCriterion& work, const ViewRecord& view, bool ask_relation);

}  // namespace fvx
