// The batch runner's box: at most one on the screen at a time, titled with
// the specification that runs. The engine reports its phases and counts to
// it through the progress interface; the runner shows its own notices in
// the same slot, so each new box replaces the one before.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/window.h"
#include "transfer/progress.h"

namespace fvx {

class ProgressBox final : public ProgressDisplay {
 public:
  // Closes the open box and opens a box without title showing text (its
  // trailing blanks not shown).
  void show_info(const std::string& text);
  // Closes the open box and opens one centred on the screen: the title
  // slot is "Executing Transfer Specification %s" with the current
  // specification's name, the text slot the message with text; the shorter
  // slot is padded with blanks to the length of the longer.
  void show_progress(MsgFor<const char*> message, const char* text) override;
  // The message with the count, written over the text line of the open box
  // (blanked first); the window current before stays current. A text too
  // wide for the box opens it anew.
  void show_progress_count(MsgFor<std::uint32_t> message, std::uint32_t count) override;
  void close();
  bool is_open() const { return box_.is_open(); }
  const std::string& text_slot() const { return text_slot_; }

 private:
  void fill_slots(std::string text);
  void open_box();

  tk::Window box_;
  std::string title_slot_;
  std::string text_slot_;
};

}  // namespace fvx
