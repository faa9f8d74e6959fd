// The four questions of a criterion and the entry box above which they are
// asked; every answer goes into the work record at once and the box shows
// the record's line again.
#include "ui/criterion_entry.h"

#include <array>
#include <cstring>
#include <optional>

#include "messages/messages.h"
#include "toolkit/boxes.h"
#include "toolkit/help.h"
#include "toolkit/pick_list.h"
#include "toolkit/window.h"
#include "ui/help_topics.h"
#include "ui/screen_frame.h"
#include "views/criterion.h"

namespace fvx {

namespace {

// Builds one selection criterion by asking up to four questions and writing each answer straight
// into the caller's record. ask_criterion opens an EntryBox, which refers to that record, and
// redraws it after every answer. Relation, field and comparison go through choose, which turns a
// list pick into an index; the value is typed in a box. ESC in a question ends the sequence with
// false and undoes nothing, so a caller that wants to keep the old criterion must pass a copy.
constexpr tk::Placement ENTRY_BOX_PLACE = tk::at(20, 10);
constexpr int ENTRY_BOX_ROWS = 3;
constexpr int ENTRY_BOX_COLS = 60;

constexpr int RELATION_ROWS = 2;
// A view with more fields than this scrolls within the list.
constexpr int FIELD_ROWS = 10;
constexpr int COMPARISON_ROWS = 6;
constexpr int VALUE_WIDTH = 32;
// Leaves one byte of the record's field for the closing zero.
constexpr int VALUE_MAX = static_cast<int>(sizeof(SelectionCriterion::compare_value)) - 1;

// Relations and comparisons in list order; the item index + 1 is the code.
constexpr std::array<const char*, 2> RELATION_CHOICES = {"AND", "OR"};
// The position is what gets stored, so moving an entry would change the meaning of criteria
// already saved: > at index 3 is code 4.
constexpr std::array<const char*, 6> COMPARISON_CHOICES = {"=", "<>", "<", ">", "<=", ">="};

// The reserved bytes an insert clears; the rest keep what they held.
constexpr std::size_t CLEARED_RESERVED_BYTES = 3;

// Puts the status line back as it was before a question.
class StatusKept {
 public:
  // Takes the message at construction, so the object must be declared before show_status sets the
  // new one.
  StatusKept() : saved_(current_status_message()) {}
  ~StatusKept() { show_status(saved_); }
  // A copy would put the status line back a second time, at the end of its own life.
  StatusKept(const StatusKept&) = delete;
  StatusKept& operator=(const StatusKept&) = delete;

 private:
  std::optional<Msg> saved_;
};

// A centred list of `texts` under a title; the chosen index, or -1 on ESC.
template <typename Texts>
int choose(Msg title, const Texts& texts, int rows, int start, Topic help) {
  tk::ItemList items;
  for (const auto& text : texts) items.push_back(tk::Item{std::string(text)});
  tk::PickListSpec spec;
  spec.title = message_text(title);
  spec.rows = rows;
  // The width follows the title and takes no account of the items' lengths.
  spec.width = tk::width_for(spec.title);
  spec.start = start;
  spec.help = help_of(help);
  StatusKept status;
  show_status(Msg::STATUS_LIST);
  const tk::PickResult picked = tk::pick_from_list(items, spec);
  return picked.key == tk::K_ENTER ? picked.index : -1;
}

// Shows the record under construction. It keeps a reference, so the record must outlive the box,
// and a changed answer appears only after redraw.
class EntryBox {
 public:
  explicit EntryBox(const SelectionCriterion& work) : work_(work) {
    window_ = tk::Window::open(tk::WindowSpec{ENTRY_BOX_PLACE, ENTRY_BOX_ROWS, ENTRY_BOX_COLS});
    redraw();
  }
  void redraw() {
    // Without a window the questions still work; just the display of the growing line is missing.
    if (!window_.is_open()) return;
    // A new line can be shorter than the old one, whose tail would otherwise remain.
    window_.clear();
    window_.write(0, 1, criterion_line(work_));
  }

 private:
  const SelectionCriterion& work_;
  tk::Window window_;
};

bool ask_relation_of(SelectionCriterion& work) {
  const int current = work.relation.get();
  // OR, code 2, starts the list on index 1. A code outside the list, as a new criterion may have,
  // starts it on AND.
  const int start = current >= 1 && current <= static_cast<int>(RELATION_CHOICES.size()) ? current - 1 : 0;
  const int chosen = choose(Msg::RELATIONSHIP_TO_PREVIOUS_CRITERIA, RELATION_CHOICES, RELATION_ROWS, start,
                            Topic::CRITERION_RELATION);
  if (chosen < 0) return false;
  work.relation.set(static_cast<std::uint16_t>(chosen + 1));
  return true;
}

bool ask_field_of(SelectionCriterion& work, const ViewRecord& view) {
  std::vector<std::string> names;
  for (const ViewField& field : view.fields) names.emplace_back(fixed_text(field.name));
  int start = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Preselects by name and stops at the first match, so of two fields with one name the first is
    // offered, whatever number the record holds.
    if (names[i] == fixed_text(work.field_name)) {
      start = static_cast<int>(i);
      break;
    }
  }
  const int chosen = choose(Msg::SELECT_VIEW_FIELD, names, FIELD_ROWS, start, Topic::CRITERION_FIELD);
  if (chosen < 0) return false;
  // names was filled in the order of view.fields, so one index serves both. Number and kind come
  // from the chosen entry itself, which keeps fields of the same name apart.
  const ViewField& field = view.fields[static_cast<std::size_t>(chosen)];
  set_fixed_text(work.field_name, names[static_cast<std::size_t>(chosen)]);
  work.field_number = field.number;
  work.text_field = field.kind;
  return true;
}

bool ask_comparison_of(SelectionCriterion& work) {
  const int current = work.comparison.get();
  const int start = current >= 1 && current <= static_cast<int>(COMPARISON_CHOICES.size()) ? current - 1 : 0;
  const int chosen =
      choose(Msg::SELECT_COMPARISON, COMPARISON_CHOICES, COMPARISON_ROWS, start, Topic::CRITERION_COMPARISON);
  if (chosen < 0) return false;
  work.comparison.set(static_cast<std::uint16_t>(chosen + 1));
  return true;
}

bool ask_value_of(SelectionCriterion& work) {
  tk::EntryBoxSpec box;
  // The title depends on the kind that ask_field_of has just stored, so the field must be asked
  // before the value.
  box.title = message_text(work.text_field.get() == 1 ? Msg::COMPARE_TO_TEXT_LABEL : Msg::COMPARE_TO_NUMERIC_LABEL);
  box.width = VALUE_WIDTH;
  box.max_length = VALUE_MAX;
  // Offers the old value for editing, even when the field has just been changed.
  box.initial = std::string(fixed_text(work.compare_value));
  StatusKept status;
  show_status(Msg::STATUS_TEXT_ENTRY);
  // Needs a name: an unnamed object would end with this statement, before the box opens.
  const tk::HelpScope help(help_of(Topic::CRITERION_VALUE));
  const tk::EntryResult entered = tk::entry_box(box);
  if (entered.key != tk::K_ENTER) return false;
  set_fixed_text(work.compare_value, entered.text);
  return true;
}

}  // namespace

std::string criterion_line(const SelectionCriterion& criterion) {
  std::array<char, CRITERION_LINE_SIZE> line{};
  format_criterion_line(criterion, line);
  // The length is bounded by the array, so a line that fills it without a closing zero is not read
  // past its end.
  return std::string(line.data(), strnlen(line.data(), line.size()));
}

// Resets member by member, because assigning an empty record would also wipe the reserved bytes
// that have to survive.
void clear_work_record(SelectionCriterion& work) {
  work.field_number.set(0);
  std::memset(work.field_name, 0, sizeof work.field_name);
  work.value_present.set(1);
  work.comparison.set(CMP_NONE);
  work.relation.set(REL_NONE);
  std::memset(work.reserved, 0, CLEARED_RESERVED_BYTES);
  std::memset(work.compare_value, 0, sizeof work.compare_value);
  work.text_field.set(0);
}

bool ask_criterion(SelectionCriterion& work, const ViewRecord& view, bool ask_relation) {
  // Closes by itself on each return below, after ESC as well as after the last answer.
  EntryBox box(work);
  if (ask_relation) {
    if (!ask_relation_of(work)) return false;
    box.redraw();
  }
  if (!ask_field_of(work, view)) return false;
  box.redraw();
  if (!ask_comparison_of(work)) return false;
  box.redraw();
  if (!ask_value_of(work)) return false;
  box.redraw();
  return true;
}

}  // namespace fvx
