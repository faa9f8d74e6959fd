// The list of stored transfer specifications (the "*.xfr" files of the
// current directory, each shown by its name without the extension), for
// loading and deleting one, or for marking several to run.
#pragma once

#include <string>
#include <vector>

#include "messages/message_table.h"
#include "ui/pick_chosen.h"

namespace fvx {

struct SpecFilePick {
  std::string name;  // the highlighted specification
  std::string file;  // its file, as the directory spells it
  // Marking mode: the marked names in list order, or the highlighted one
  // when none is marked.
  std::vector<std::string> marked;
};

// Lists the specifications under title message `title`, centred, 14 rows,
// as wide as the title, the current specification highlighted; status line
// 115, or 41 with F5 marking. PICK_CHOSEN when ENTER ended it (pick filled),
// -1 after message 65 when there is no specification file, otherwise the
// key that ended the list.
int pick_spec_file(Msg title, SpecFilePick& pick, bool marking);

}  // namespace fvx
