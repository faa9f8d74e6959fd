// The runner's one box: title and text slots, replaced by each phase, its
// text line rewritten by each count.
#include "specs/progress_box.h"

#include <algorithm>

#include "messages/messages.h"
#include "records/transfer_spec.h"
#include "toolkit/boxes.h"
#include "toolkit/toolkit.h"

namespace fvx {

namespace {

constexpr int TEXT_ROW = 0;
constexpr int TEXT_COL = 1;  // notice boxes keep one blank before the text

std::string_view without_trailing_blanks(const std::string& text) {
  const std::size_t end = text.find_last_not_of(' ');
  return std::string_view(text).substr(0, end == std::string::npos ? 0 : end + 1);
}

}  // namespace

void ProgressBox::show_info(const std::string& text) {
  close();
  tk::hide_working();
  box_ = tk::notice_box(without_trailing_blanks(text));
}

void ProgressBox::fill_slots(std::string text) {
  const std::string name(fixed_text(current_spec.name));
  title_slot_ = format_message(Msg::EXECUTING_TRANSFER_SPECIFICATION, name.c_str());
  text_slot_ = std::move(text);
  const std::size_t width = std::max(title_slot_.size(), text_slot_.size());
  title_slot_.resize(width, ' ');
  text_slot_.resize(width, ' ');
}

// The box is as wide as the longer slot; the padding blanks themselves are
// not shown (nor reported), so the title stays centred.
void ProgressBox::open_box() {
  close();
  tk::hide_working();
  box_ = tk::notice_box(without_trailing_blanks(text_slot_), without_trailing_blanks(title_slot_));
}

void ProgressBox::show_progress(MsgFor<const char*> message, const char* text) {
  fill_slots(format_message(message, text != nullptr ? text : ""));
  open_box();
}

void ProgressBox::show_progress_count(MsgFor<std::uint32_t> message, std::uint32_t count) {
  const std::size_t blank_width = std::max(title_slot_.size(), text_slot_.size());
  fill_slots(format_message(message, count));
  if (!box_.is_open() || static_cast<int>(text_slot_.size()) > box_.inner_cols() - TEXT_COL) {
    open_box();
    return;
  }
  const int previous = tk::current_window_id();
  box_.write(TEXT_ROW, TEXT_COL, std::string(blank_width, ' '));
  box_.write(TEXT_ROW, TEXT_COL, text_slot_);
  if (previous != 0 && previous != box_.id()) tk::set_current_window(previous);
  tk::refresh();
}

void ProgressBox::close() { box_.close(); }

}  // namespace fvx
