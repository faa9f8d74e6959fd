// The trace of a session's traffic with the host: every screen handed to
// the host on Enter and every answer, as hex and text, so that a transfer
// can be looked at afterwards. Secret parts (passwords) are masked.
#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "dos/status.h"
#include "hostsim/host_interface.h"

namespace emu {

enum class TraceEvent { ToHost, Answer, Connected, NoAnswer, Dropped };

// One entry: a heading line, then the screen 32 bytes a line (offset, hex,
// text); runs of blank lines stand as one "*".
std::string format_trace_entry(double seconds, int session, TraceEvent event, const hostsim::Screen* screen,
                               const std::vector<hostsim::InputField>& secrets);

class ScreenTrace {
 public:
  // A new file in the path's place, readable by the user only; refused when
  // something else than a file of the user's stands there (a link).
  static fvx::dos::Result<std::unique_ptr<ScreenTrace>> open(const std::string& path);
  // Takes over an open file descriptor.
  explicit ScreenTrace(int fd);
  ~ScreenTrace();
  ScreenTrace(const ScreenTrace&) = delete;
  ScreenTrace& operator=(const ScreenTrace&) = delete;

  // Safe from every session's thread.
  void record(int session, TraceEvent event, const hostsim::Screen* screen,
              const std::vector<hostsim::InputField>& secrets);

 private:
  int fd_;
  std::mutex mutex_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace emu
