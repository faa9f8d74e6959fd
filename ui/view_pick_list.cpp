// The host view list: every view with its type, chosen as an operation.
#include <string>
#include <vector>

#include "messages/messages.h"
#include "records/transfer_spec.h"
#include "specs/program_host_link.h"
#include "toolkit/boxes.h"
#include "toolkit/pick_list.h"
#include "ui/host_list_items.h"
#include "ui/host_pick_lists.h"
#include "ui/screen_frame.h"

namespace fvx {

namespace {

// Fetches the host's views, lets the user pick one and copies it into the caller's choice. Entries
// of the reply are filtered by mode, labelled with their type and listed, with the cursor on the
// view named in current_spec if it is there. A failed fetch or an empty list gives a message and
// -1.
constexpr int VIEW_LIST_ROWS = 15;
// Room for the longest item, "NAME   (Library)", beside the title's width.
constexpr int VIEW_LIST_EXTRA_WIDTH = 7;

struct TypeLabel {
  char type;
  const char* label;
};

constexpr TypeLabel TYPE_LABELS[] = {{'E', " (Enter)"}, {'R', " (Read)"}, {'L', " (Library)"}};

// An unknown type letter gives an empty label, so the view is still listed, by name alone.
std::string type_label(char type) {
  for (const auto& t : TYPE_LABELS) {
    if (t.type == type) return t.label;
  }
  return "";
}

}  // namespace

int pick_view(int mode, ViewChoice& choice) {
  HostList reply;
  ResultCode rc;
  {
    tk::WorkingNotice working;
    rc = host_link().view_list(reply);
  }
  if (rc != RC_OK) {
    tk::message_box(format_message(Msg::ERROR_GETTING_VIEW_LIST, static_cast<int>(rc)));
    return -1;
  }
  // Padded to the full width because entry names are compared whole.
  const std::string current_name = padded_name(fixed_text(current_spec.view_name), VIEW_NAME_WIDTH);
  const std::string_view current_type = fixed_text(current_spec.view_type);
  std::vector<ViewEntry> shown;
  tk::ItemList items;
  int start = 0;
  for (auto& entry : view_entries(reply)) {
    if (mode == VIEWS_WITHOUT_LIBRARY && entry.type == 'L') continue;
    if (entry.name == current_name && !current_type.empty() && current_type[0] == entry.type) {
      // Counts the items listed so far, so skipped library views do not shift the start line.
      start = static_cast<int>(items.size());
    }
    items.push_back(tk::Item{entry.name + type_label(entry.type), 0});
    // shown grows together with items, so a picked index finds its entry. The move comes last
    // because the label still needs the name.
    shown.push_back(std::move(entry));
  }
  // Mode 1 with only library views has nothing to show either.
  if (items.empty()) {
    tk::message_box(message_text(Msg::NO_HOST_VIEWS_AVAILABLE));
    return -1;
  }

  const std::string title = message_text(mode == VIEWS_WITHOUT_LIBRARY ? Msg::EDIT_VIEW : Msg::SELECT_VIEW);
  tk::PickListSpec spec;
  spec.title = title;
  spec.rows = VIEW_LIST_ROWS;
  spec.width = tk::width_for(message_text(Msg::SELECT_VIEW)) + VIEW_LIST_EXTRA_WIDTH;
  spec.start = start;
  show_status(Msg::STATUS_LIST);
  const tk::PickResult result = tk::pick_from_list(items, spec);
  // Without a pick the key is returned and choice stays as it was.
  if (result.key != tk::K_ENTER || result.index < 0) return result.key;
  choice = shown[static_cast<std::size_t>(result.index)];
  return PICK_CHOSEN;
}

}  // namespace fvx
