// The resident emulator: the PC memory image with its control blocks and
// one server per session, each taking its own session's keys. It is resident from start() until stop() or destruction, which
// withdraw the blocks and remove the image.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dos/pc_memory_image.h"
#include "dos/status.h"
#include "emu5250/control_block.h"
#include "emu5250/host_connection.h"
#include "emu5250/screen_trace.h"
#include "emu5250/session_server.h"

namespace emu {

struct SessionSetup {
  SessionKind kind = SessionKind::Display;
  hostsim::SystemType system = hostsim::SystemType::AS400;  // display sessions
};

struct EmulatorSetup {
  std::vector<SessionSetup> sessions;  // 1 to 7, in chain order
  std::string trace_path;              // empty: no trace
};

// The host behind display session `number` (1-based); null when it cannot
// be reached, which ends the start.
using HostConnectionFactory = std::function<std::unique_ptr<HostConnection>(int number, hostsim::SystemType system)>;

class Emulator {
 public:
  // Creates the image at `image_path` (refused while another emulator holds
  // it), lays out the blocks, connects the sessions and starts serving.
  static fvx::dos::Result<std::unique_ptr<Emulator>> start(const std::string& image_path,
                                                           const EmulatorSetup& setup,
                                                           const HostConnectionFactory& hosts);
  ~Emulator();
  Emulator(const Emulator&) = delete;
  Emulator& operator=(const Emulator&) = delete;

  // Stops serving, withdraws the blocks and removes the image. Idempotent.
  void stop();

  const std::string& image_path() const { return path_; }
  fvx::dos::PcMemory memory() const { return image_.memory(); }

  // Use start().
  Emulator(fvx::dos::PcMemoryImage image, std::unique_ptr<ScreenTrace> trace);

 private:
  fvx::dos::PcMemoryImage image_;
  std::string path_;
  std::unique_ptr<ScreenTrace> trace_;
  std::vector<ControlBlock> blocks_;
  std::vector<std::unique_ptr<SessionServer>> servers_;
  bool stopped_ = false;
};

}  // namespace emu
