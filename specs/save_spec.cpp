// Saving current_spec to its file, with the failure shown in a box.
#include "specs/save_spec.h"

#include <string>

#include "messages/messages.h"
#include "records/transfer_spec.h"
#include "specs/spec_file.h"
#include "specs/spec_window.h"
#include "toolkit/boxes.h"

namespace fvx {

int save_spec() {
  show_current_spec();
  const std::string_view name = fixed_text(current_spec.name);
  if (name.empty()) return 0;
  const std::string file = existing_spec_file_name(name);
  const SpecFileResult result = write_spec_file(file, current_spec, current_criteria);
  if (result.ok()) return 0;
  tk::message_box(spec_file_failure_text(result, file));
  return -1;
}

}  // namespace fvx
