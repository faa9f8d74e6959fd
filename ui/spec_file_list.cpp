// The list of stored specifications, single choice or with F5 marking.
#include "ui/spec_file_list.h"

#include "dos/dir_search.h"
#include "messages/messages.h"
#include "records/transfer_spec.h"
#include "toolkit/boxes.h"
#include "toolkit/item_list.h"
#include "toolkit/pick_list.h"
#include "ui/screen_frame.h"

namespace fvx {

namespace {

// Reads the names of the stored specifications from disk, lets the user choose from a list box and
// hands the choice back through the caller's SpecFilePick. The file names and the list items are
// built in the same order, so one index serves both. The pick is written only after ENTER; with
// another ending the caller keeps what it had in it.
constexpr int LIST_ROWS = 14;

// The name a file is listed by: up to its first dot.
std::string listed_name(const std::string& file) { return file.substr(0, file.find('.')); }

}  // namespace

int pick_spec_file(Msg title, SpecFilePick& pick, bool marking) {
  const std::vector<std::string> files = dos::find_files_with_extension("xfr");
  if (files.empty()) {
    tk::message_box(message_text(Msg::NO_TRANSFER_SPEC_FILES));
    return -1;
  }
  tk::ItemList items;
  for (const auto& file : files) items.push_back(tk::Item{listed_name(file), 0});

  const std::string title_text = message_text(title);
  tk::PickListSpec spec;
  spec.title = title_text;
  spec.rows = LIST_ROWS;
  spec.width = tk::width_for(title_text);
  spec.marking = marking;
  spec.start = tk::find_item(items, std::string(fixed_text(current_spec.name)));
  show_status(marking ? Msg::STATUS_MARK_AND_RUN : Msg::STATUS_LIST);
  const tk::PickResult result = tk::pick_from_list(items, spec);
  if (result.key != tk::K_ENTER || result.index < 0) return result.key;

  const auto chosen = static_cast<std::size_t>(result.index);
  pick.name = items[chosen].text;
  pick.file = files[chosen];
  // A reused pick would otherwise keep its earlier marks, and the empty test below would not fall
  // back to the highlighted name.
  pick.marked.clear();
  if (marking) {
    for (const auto& item : items) {
      if (item.marked) pick.marked.push_back(item.text);
    }
    if (pick.marked.empty()) pick.marked.push_back(pick.name);
  }
  return PICK_CHOSEN;
}

}  // namespace fvx
