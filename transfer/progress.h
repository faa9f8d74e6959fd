// The progress box the engine reports to while a transfer runs. The batch
// runner owns the box and installs its display here; with none installed
// the reports go nowhere.
#pragma once

#include <cstdint>

namespace fvx {

// Message numbers of the reports, in the order a transfer shows them.
inline constexpr int MSG_OPENING_VIEW = 151;       // "Opening View %s"
inline constexpr int MSG_OPENING_PC_FILE = 152;    // "Opening PC File %s"
inline constexpr int MSG_EXECUTING_DOWNLOAD = 153; // "Executing Download to file %s"
inline constexpr int MSG_DOWNLOAD_COMPLETED = 154; // "DOWNLOAD COMPLETED %s"
inline constexpr int MSG_EXECUTING_UPLOAD = 156;   // "Executing Upload from file %s"
inline constexpr int MSG_UPLOAD_COMPLETED = 157;   // "Upload Completed %s"
inline constexpr int MSG_RECORDS_SENT = 189;       // "%ld Records Sent To Host ..."
inline constexpr int MSG_RECORDS_RECEIVED = 190;   // "%ld Records Received From Host ..."

class ProgressDisplay {
 public:
  virtual ~ProgressDisplay() = default;
  // Message n with its one string argument on the box's text line.
  virtual void show_progress(int message, const char* text) = 0;
  // Message n with a 32-bit count.
  virtual void show_progress_count(int message, std::uint32_t count) = 0;
};

// The display in force; a null pointer installs the silent one.
void set_progress_display(ProgressDisplay* display);
ProgressDisplay& progress_display();

void show_progress(int message, const char* text);
void show_progress_count(int message, std::uint32_t count);

}  // namespace fvx
