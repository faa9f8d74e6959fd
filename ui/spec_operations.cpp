// Load, create and delete of transfer specifications.
#include "ui/spec_operations.h"

#include <strings.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "dos/dir_search.h"
#include "messages/messages.h"
#include "records/transfer_spec.h"
#include "specs/spec_file.h"
#include "specs/spec_window.h"
#include "toolkit/boxes.h"
#include "ui/screen_frame.h"
#include "ui/spec_file_list.h"

namespace fvx {

namespace {

// Carries out the user's operations on current_spec, with pick_spec_file supplying the stored file
// to load or delete. A change to current_spec is made only after the last question or read has
// succeeded, and is followed by renewing the specification window. Loading and naming work in
// memory; the deletion is the one step here that alters the disk.
constexpr tk::Placement DELETE_QUESTION_PLACE = tk::centred_on(12, 45);

// A directory search for NAME.xfr, the extension's case ignored as on DOS.
bool spec_file_exists(const std::string& name) { return dos::file_exists(existing_spec_file_name(name)); }

}  // namespace

int load_spec() {
  SpecFilePick pick;
  if (pick_spec_file(Msg::LOAD_TRANSFER_SPECIFICATION, pick, false) != PICK_CHOSEN) return -1;
  TransferSpec loaded{};
  std::vector<SelectionCriterion> criteria;
  // Reading into locals is what keeps current_spec and current_criteria whole on a failure: both
  // are replaced together, once ok() holds.
  const SpecFileResult result = read_spec_file(pick.file, loaded, criteria);
  if (result.ok()) {
    current_spec = loaded;
    current_criteria = std::move(criteria);
  } else {
    tk::message_box(spec_file_failure_text(result, pick.file));
  }
  renew_spec_window();
  return result.ok() ? 0 : -1;
}

int create_spec() {
  show_status(Msg::STATUS_TEXT_ENTRY);
  tk::EntryBoxSpec box;
  box.title = message_text(Msg::CREATE_TRANSFER_SPECIFICATION_TITLE);
  box.prompt = message_text(Msg::SPEC_NAME_PROMPT);
  box.max_length = static_cast<int>(SPEC_NAME_MAX);
  box.initial = std::string(fixed_text(current_spec.name));
  const tk::EntryResult entered = tk::entry_box(box);
  if (entered.key != tk::K_ENTER) return -1;
  // The question comes up only for a name already on disk, the current specification's own stored
  // name included; the false argument preselects "no".
  if (spec_file_exists(entered.text) &&
      tk::ask_yes_no(format_message(Msg::SPECIFICATION_EXISTS_OVERWRITE_QUESTION, entered.text.c_str()), false) != tk::ANSWER_YES) {
    return -1;
  }
  set_fixed_text(current_spec.name, entered.text);
  renew_spec_window();
  return 0;
}

int delete_spec() {
  SpecFilePick pick;
  if (pick_spec_file(Msg::DELETE_TRANSFER_SPECIFICATION, pick, false) != PICK_CHOSEN) return -1;
  const int answer =
      tk::ask_yes_no(format_message(Msg::DELETE_SPECIFICATION_QUESTION, pick.name.c_str()), false, DELETE_QUESTION_PLACE);
  if (answer != tk::ANSWER_YES) return answer;
  // The window is left alone when another specification is deleted, since the one in memory has
  // not changed.
  if (pick.name == fixed_text(current_spec.name)) {
    reset_spec(current_spec);
    renew_spec_window();
  }
  unlink(pick.file.c_str());  // the outcome is not reported
  return 0;
}

}  // namespace fvx
