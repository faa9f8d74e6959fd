// The criteria list: one line per criterion and an end line that stands
// for the place behind the last, with INS, DEL and ENTER working on the
// records of current_criteria.
//
// A line is matched to its record by its text: the first record whose
// display line equals it. After every change the list is built again from
// the records, so that it always shows them in the order they are stored.
#include "ui/criteria_editor.h"

#include <algorithm>
#include <new>
#include <string>

#include "messages/messages.h"
#include "records/transfer_spec.h"
#include "specs/program_host_link.h"
#include "toolkit/boxes.h"
#include "toolkit/help.h"
#include "toolkit/pick_list.h"
#include "ui/criterion_entry.h"
#include "ui/current_view.h"
#include "ui/help_topics.h"
#include "ui/screen_frame.h"

namespace fvx {

namespace {

constexpr tk::Placement LIST_PLACE = tk::at(8, 10);
// The window is 12 rows by 60 columns with its border; the list's mark
// column and the blank behind the text take two more.
constexpr int LIST_ROWS = 12 - 2;
constexpr int LIST_WIDTH = 60 - 4;
const std::string END_LINE = "    ";

// Fetches the current specification's view into a fresh current view
// record; false after its message (the record freed again).
bool fetch_view() {
  ViewRecord* view = renew_current_view_record();
  if (view == nullptr) return false;
  set_view_identity(*view, fixed_text(current_spec.view_name), VIEW_TYPE_READ);
  ResultCode rc;
  {
    tk::WorkingNotice working;
    rc = host_link().get_view(*view);
  }
  if (rc != RC_OK) {
    tk::message_box(format_message(Msg::ERROR_GETTING_VIEW, rc));
  } else if (view->fields.empty()) {
    tk::message_box(message_text(Msg::NO_FIELDS_IN_VIEW));
  } else {
    return true;
  }
  release_current_view_record();
  return false;
}

// The index of the first record whose line is `line`, or the number of
// records when none is (the end line).
std::size_t record_of(const std::string& line) {
  for (std::size_t i = 0; i < current_criteria.size(); ++i) {
    if (criterion_line(current_criteria[i]) == line) return i;
  }
  return current_criteria.size();
}

class CriteriaList {
 public:
  CriteriaList() : list_({}, spec()) { rebuild(0); }

  // The lines of the records and the end line, the cursor on `cursor`.
  void rebuild(std::size_t cursor) {
    tk::ItemList& items = list_.items();
    items.clear();
    for (const auto& criterion : current_criteria) items.push_back(tk::Item{criterion_line(criterion)});
    items.push_back(tk::Item{END_LINE});
    list_.set_cursor(static_cast<int>(cursor));
    list_.redraw();
  }
  // As the list opens: the cursor on the work record's line, else the first.
  void rebuild_on(const SelectionCriterion& work) {
    const std::size_t at = record_of(criterion_line(work));
    rebuild(at < current_criteria.size() ? at : 0);
  }

  tk::PickResult run() { return list_.run(); }
  void close() { list_.close(); }
  bool on_end_line(int index) const { return index < 0 || static_cast<std::size_t>(index) >= current_criteria.size(); }
  const std::string& text(int index) const { return list_.items()[static_cast<std::size_t>(index)].text; }

 private:
  static tk::PickListSpec spec() {
    tk::PickListSpec s;
    s.title = message_text(Msg::SELECTION_CRITERIA);
    s.place = LIST_PLACE;
    s.rows = LIST_ROWS;
    s.width = LIST_WIDTH;
    s.end_keys = tk::END_ESC | tk::END_INS | tk::END_DEL | tk::END_ENTER;
    return s;
  }

  tk::PickList list_;
};

class CriteriaEditor {
 public:
  int run() {
    // The list's topic, also under the boxes its keys show.
    const tk::HelpScope help(help_of(Topic::CRITERIA_LIST));
    clear_work_record(work_);
    list_.rebuild_on(work_);
    for (;;) {
      show_status(Msg::STATUS_CRITERIA_LIST);
      const tk::PickResult picked = list_.run();
      if (picked.key == tk::K_ESC) break;
      if (picked.key == tk::K_DEL) delete_line(picked.index);
      if (picked.key == tk::K_INS) insert_before(picked.index);
      if (picked.key == tk::K_ENTER) edit_line(picked.index);
    }
    release_current_view_record();
    if (!changed_) return -1;
    int answer;
    {
      const tk::HelpScope question_help(help_of(Topic::CRITERIA_SAVE_QUESTION));
      answer = tk::ask_yes_no(message_text(Msg::SAVE_CRITERIA_CHANGES_QUESTION), true);
    }
    list_.close();
    if (answer != tk::ANSWER_YES) return 1;
    current_spec.criteria_count.set(static_cast<std::uint16_t>(current_criteria.size()));
    return 0;
  }

 private:
  const ViewRecord& view() const { return *current_view_record; }

  void delete_line(int index) {
    if (current_criteria.empty()) {
      tk::message_box(message_text(Msg::NO_SELECTION_CRITERIA_ENTRIES));
      return;
    }
    // The first criterion goes only as the last one left, so that the
    // first always stays the one without a relation.
    if (list_.on_end_line(index) || (index == 0 && current_criteria.size() > 1)) return;
    const std::size_t at = record_of(list_.text(index));
    if (at >= current_criteria.size()) return;
    current_criteria.erase(current_criteria.begin() + static_cast<std::ptrdiff_t>(at));
    if (current_criteria.empty()) std::vector<SelectionCriterion>().swap(current_criteria);
    changed_ = true;
    list_.rebuild(static_cast<std::size_t>(index));
  }

  void insert_before(int index) {
    if (!current_criteria.empty() && index == 0) {
      tk::message_box(message_text(Msg::CANNOT_INSERT_BEFORE_FIRST_ENTRY));
      return;
    }
    clear_work_record(work_);
    if (!ask_criterion(work_, view(), !current_criteria.empty())) return;
    const std::size_t at = list_.on_end_line(index) ? current_criteria.size() : record_of(list_.text(index));
    try {
      current_criteria.insert(current_criteria.begin() + static_cast<std::ptrdiff_t>(at), work_);
    } catch (const std::bad_alloc&) {
      tk::message_box(message_text(Msg::MEMORY_ERROR));
      return;
    }
    changed_ = true;
    // The cursor stays on the line the new one went in front of, so that
    // criteria added one after another at the end keep their order.
    list_.rebuild(at + 1);
  }

  void edit_line(int index) {
    if (current_criteria.empty()) {
      tk::message_box(message_text(Msg::NO_SELECTION_CRITERIA_ENTRIES));
      return;
    }
    if (list_.on_end_line(index)) return;
    const std::size_t at = record_of(list_.text(index));
    if (at >= current_criteria.size()) return;
    work_ = current_criteria[at];
    if (!ask_criterion(work_, view(), at != 0)) return;
    current_criteria[at] = work_;
    changed_ = true;
    list_.rebuild_on(work_);
  }

  SelectionCriterion work_{};
  CriteriaList list_;
  bool changed_ = false;
};

}  // namespace

int edit_criteria() {
  if (!fetch_view()) return -1;
  // The block and the count agree from here on; the count is the record
  // the specification file keeps.
  current_criteria.resize(current_spec.criteria_count.get());
  CriteriaEditor editor;
  return editor.run();
}

}  // namespace fvx
