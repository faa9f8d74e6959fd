// The progress box the engine reports to while a transfer runs. The batch
// runner owns the box and installs its display here; with none installed
// the reports go nowhere.
#pragma once

#include <cstdint>

#include "messages/messages.h"

namespace fvx {

// The reports are messages checked where the engine names them: one with
// a text to fill, or one with a count.
class ProgressDisplay {
 public:
  virtual ~ProgressDisplay() = default;
  // The message with its one string argument on the box's text line.
  virtual void show_progress(MsgFor<const char*> message, const char* text) = 0;
  // The message with a 32-bit count.
  virtual void show_progress_count(MsgFor<std::uint32_t> message, std::uint32_t count) = 0;
};

// The display in force; a null pointer installs the silent one.
void set_progress_display(ProgressDisplay* display);
ProgressDisplay& progress_display();

void show_progress(MsgFor<const char*> message, const char* text);
void show_progress_count(MsgFor<std::uint32_t> message, std::uint32_t count);

}  // namespace fvx
