// The file list update: which library, then the request and its report.
#include "ui/file_list_update.h"

#include <algorithm>
#include <string>
#include <vector>

#include "host/view_record.h"
#include "messages/messages.h"
#include "specs/program_host_link.h"
#include "toolkit/boxes.h"
#include "toolkit/pick_list.h"
#include "ui/host_list_items.h"
#include "ui/host_pick_lists.h"
#include "ui/screen_frame.h"

namespace fvx {

namespace {

// The host's library list under the working notice; its names, or the
// host's result.
ResultCode fetch_library_names(std::vector<std::string>& names) {
  HostList reply;
  ResultCode rc;
  {
    // The inner block ends the notice before the caller puts up a box of its own.
    tk::WorkingNotice working;
    rc = host_link().library_list(reply);
  }
  // On failure names is left as it was, so callers must look at the result before the list.
  if (rc == RC_OK) names = host_names(reply);
  return rc;
}

// The request and its report; the submission is confirmed in a box that
// waits, since the host does the work later.
void request_update(const std::string& library) {
  ResultCode rc;
  {
    tk::WorkingNotice working;
    rc = host_link().update_file_list(library);
  }
  if (rc == RC_OK) {
    tk::message_box(format_message(Msg::FILE_LIST_UPDATE_SUBMITTED, library.c_str()));
  } else {
    tk::message_box(format_message(Msg::ERROR_UPDATING_FILE_LIST, library.c_str()));
  }
}

// Lets the user choose from the host's list. An unavailable or empty list gives -1, while ESC in
// the list and a failed request both give 0.
int update_picked_library() {
  std::vector<std::string> names;
  if (fetch_library_names(names) != RC_OK) {
    tk::message_box(message_text(Msg::ERROR_GETTING_LIBRARY_LIST));
    return -1;
  }
  if (names.empty()) {
    tk::message_box(message_text(Msg::NO_HOST_LIBRARIES));
    return -1;
  }
  tk::ItemList items;
  for (const auto& name : names) items.push_back(tk::Item{name, 0});
  show_status(Msg::STATUS_LIST);
  const tk::PickResult result = tk::pick_from_list(items, host_libraries_list_spec());
  if (result.key == tk::K_ENTER && result.index >= 0) {
    // Names arrive padded with blanks to a fixed width; the request and its report want the bare
    // name.
    request_update(cut_at_blank(names[static_cast<std::size_t>(result.index)]));
  }
  return 0;
}

// Checks the typed name in two steps: the library must exist on the host, and if the host's list
// lacks it the user must agree to add it. Only then is the request sent.
int update_typed_library() {
  show_status(Msg::STATUS_TEXT_ENTRY);
  tk::EntryBoxSpec box;
  box.title = message_text(Msg::ENTER_LIBRARY_NAME);
  box.max_length = static_cast<int>(HOST_NAME_WIDTH);
  box.upper_case = true;  // host names are upper case; the host compares them exactly
  const tk::EntryResult typed = tk::entry_box(box);
  // ESC ends here, before the host has been asked anything.
  if (typed.key != tk::K_ENTER) return 0;

  // library_exists takes its library name from a view record, so this one serves just to carry it.
  ViewRecord scratch;
  set_fixed_text(scratch.head.library, typed.text);
  ResultCode rc;
  {
    tk::WorkingNotice working;
    rc = host_link().library_exists(scratch);
  }
  if (rc != RC_OK) {
    tk::message_box(format_message(Msg::HOST_LIBRARY_NOT_FOUND, typed.text.c_str()));
    return 0;
  }
  std::vector<std::string> names;
  if (fetch_library_names(names) != RC_OK) {
    tk::message_box(message_text(Msg::ERROR_GETTING_LIBRARY_LIST));
    // Gives 0, unlike the same failure on the pick path; an empty list gives -1 on both.
    return 0;
  }
  if (names.empty()) {
    tk::message_box(message_text(Msg::NO_HOST_LIBRARIES));
    return -1;
  }
  // Compares whole names after cutting the padding, so SALES does not count as listed because of
  // SALESLIB.
  const bool listed = std::any_of(names.begin(), names.end(),
                                  [&](const std::string& name) { return cut_at_blank(name) == typed.text; });
  // The question comes only for an unlisted library. No is preselected, and ESC stops the request
  // just as No does.
  if (!listed &&
      tk::ask_yes_no(format_message(Msg::ADD_LIBRARY_QUESTION, typed.text.c_str()), false) != tk::ANSWER_YES) {
    return 0;
  }
  request_update(typed.text);
  return 0;
}

}  // namespace

int update_host_file_list() {
  const int answer = tk::ask_yes_no(message_text(Msg::DISPLAY_LIBRARY_LIST_QUESTION), true);
  // ESC has to be told apart from No, since No leads on to typing a name.
  if (answer == tk::ANSWER_ESC) return 0;
  return answer == tk::ANSWER_YES ? update_picked_library() : update_typed_library();
}

}  // namespace fvx
