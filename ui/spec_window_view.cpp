// Drawing the specification window from current_spec.
#include "ui/spec_window_view.h"

#include <string_view>

#include "messages/messages.h"
#include "specs/spec_file.h"
#include "toolkit/boxes.h"

namespace fvx {

namespace {

// Shows current_spec in one window, registered through set_spec_window so that other code can have
// it redrawn without knowing this class. Drawing runs from show_current_spec through open_window
// to draw_contents, which walks a table of labels and value functions. renew_spec_window stops
// after open_window and so leaves an empty, newly titled window until show_current_spec fills it.
// create makes the registration and the destructor withdraws it.
constexpr int WINDOW_ROW = 7;
constexpr int WINDOW_COL = 0;
constexpr int WINDOW_ROWS = 17;
constexpr int WINDOW_COLS = 80;

constexpr const char* NOT_APPLICABLE = "N/A";

bool library_view(const TransferSpec& spec) { return spec.view_type[0] == 'L'; }
bool enter_view(const TransferSpec& spec) { return spec.view_type[0] == 'E'; }
bool sending(const TransferSpec& spec) { return spec.direction[0] == 'S'; }
bool receiving(const TransferSpec& spec) { return spec.direction[0] == 'R'; }

// One label and its value at interior (row, column)s.
struct SpecLine {
  int row;
  int label_col;
  Msg label;
  int value_col;  // -1: a heading without a value
  // nullptr makes the line a heading; draw_contents tests this pointer and not value_col. The
  // returned view may point into the record, so it has to be used before the record changes.
  std::string_view (*value)(const TransferSpec& spec);
  bool (*shown)(const TransferSpec& spec);  // nullptr: always
};

// A send in the enter view shows "Append" whatever operation the record holds.
std::string_view host_file_operation_shown(const TransferSpec& spec) {
  if (!sending(spec)) return NOT_APPLICABLE;
  return enter_view(spec) ? "Append" : fixed_text(spec.host_file_operation);
}

// The last field of an entry decides whether the line appears at all, while "N/A" keeps the label
// and replaces only the value. A library view thus shows its file format as "N/A", but the bad
// records line vanishes outside the enter view. Row 10 is the last one used here, which leaves row
// 12 to the criteria line.
constexpr SpecLine SPEC_LINES[] = {
    {1, 11, Msg::HOST_DATA, -1, nullptr, nullptr},
    {1, 50, Msg::PC_DATA, -1, nullptr, nullptr},
    {3, 3, Msg::VIEW_LABEL, 19, [](const TransferSpec& s) { return fixed_text(s.view_name); }, nullptr},
    {4, 3, Msg::VIEW_TYPE_LABEL, 19, [](const TransferSpec& s) { return fixed_text(s.view_type); }, nullptr},
    {5, 3, Msg::LIBRARY_LABEL, 19, [](const TransferSpec& s) { return fixed_text(s.host_library); }, nullptr},
    {6, 3, Msg::FILE_LABEL, 19, [](const TransferSpec& s) { return fixed_text(s.host_file); }, nullptr},
    {7, 3, Msg::MEMBER_LABEL, 19, [](const TransferSpec& s) { return fixed_text(s.member); }, nullptr},
    {8, 3, Msg::MEMBER_TYPE_LABEL, 19,
     [](const TransferSpec& s) { return library_view(s) ? fixed_text(s.member_type) : NOT_APPLICABLE; }, nullptr},
    {9, 3, Msg::RECORD_LENGTH_LABEL, 19,
     [](const TransferSpec& s) { return library_view(s) ? fixed_text(s.record_length) : NOT_APPLICABLE; }, nullptr},
    {10, 3, Msg::FILE_OPERATION_LABEL, 19, host_file_operation_shown, nullptr},
    {3, 35, Msg::PC_FILE_LABEL, 51, [](const TransferSpec& s) { return fixed_text(s.pc_file_name); }, nullptr},
    {4, 35, Msg::FILE_FORMAT_LABEL, 51,
     [](const TransferSpec& s) { return library_view(s) ? NOT_APPLICABLE : fixed_text(s.file_format); }, nullptr},
    {5, 35, Msg::FILE_OPERATION_LABEL, 51,
     [](const TransferSpec& s) { return receiving(s) ? fixed_text(s.pc_file_operation) : NOT_APPLICABLE; }, nullptr},
    {6, 35, Msg::SKIP_BAD_RECORDS_LABEL, 53, [](const TransferSpec& s) { return fixed_text(s.skip_bad_records); },
     enter_view},
};

constexpr int CRITERIA_ROW = 12;
constexpr int CRITERIA_COL = 3;

bool criteria_line_shown(const TransferSpec& spec) { return !spec_is_system_36(spec) && spec_is_read_view(spec); }

std::string window_title() {
  return format_message(Msg::CURRENT_SPECIFICATION_LINE, fixed_text(current_spec.name),
                        fixed_text(current_spec.direction));
}

}  // namespace

// For a view type other than E or R, such as L, the direction already in the record stays.
void set_direction_from_view_type(TransferSpec& spec) {
  if (spec.view_type[0] == 'E') set_fixed_text(spec.direction, "Send");
  if (spec.view_type[0] == 'R') set_fixed_text(spec.direction, "Receive");
}

// The number takes two columns, with a blank for a missing tens digit: 1 gives " 1 Selection
// Criteria Entry", and 12 gives '1' from 12 / 10 and '2' from 12 % 10, followed by "Entries".
std::string criteria_line(int count) {
  if (count <= 0) return message_text(Msg::NO_SELECTION_CRITERIA_ENTRIES);
  std::string line(2, ' ');
  if (count >= 10) line[0] = static_cast<char>('0' + count / 10 % 10);
  line[1] = static_cast<char>('0' + count % 10);
  return line + " Selection Criteria Entr" + (count == 1 ? "y" : "ies");
}

// The comparison keeps a view that is going away from withdrawing another one registered after it.
SpecWindowView::~SpecWindowView() {
  if (spec_window() == this) set_spec_window(nullptr);
}

// An open window is emptied and titled where it stands among the windows,
// so that the pull-downs open over it stay in view; only a missing one is
// created, on top.
bool SpecWindowView::open_window() {
  if (window_.is_open()) {
    window_.set_title(window_title());
    window_.clear();
    return true;
  }
  window_ = tk::Window::open(tk::WindowSpec{tk::at(WINDOW_ROW, WINDOW_COL), WINDOW_ROWS, WINDOW_COLS, window_title()});
  if (!window_.is_open()) tk::message_box(message_text(Msg::CREATE_PORTAL_ERROR));
  return window_.is_open();
}

bool SpecWindowView::create() {
  set_spec_window(this);
  return open_window();
}

void SpecWindowView::show_current_spec() {
  // Has to precede open_window, whose title contains the direction; a record just changed from R
  // to E would otherwise still be titled "Receive".
  set_direction_from_view_type(current_spec);
  if (open_window()) draw_contents();
}

void SpecWindowView::renew_spec_window() { open_window(); }

void SpecWindowView::draw_contents() {
  for (const auto& line : SPEC_LINES) {
    if (line.shown != nullptr && !line.shown(current_spec)) continue;
    window_.write(line.row, line.label_col, message_text(line.label));
    if (line.value != nullptr) window_.write(line.row, line.value_col, line.value(current_spec), tk::ATTR_VALUE);
  }
  if (criteria_line_shown(current_spec)) {
    window_.write(CRITERIA_ROW, CRITERIA_COL, criteria_line(spec_criteria_count(current_spec)), tk::ATTR_VALUE);
  }
}

}  // namespace fvx
