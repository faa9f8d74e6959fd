// One session of the emulator: its display station and, for a display
// session, the host behind it. The host's work runs on the session's own
// thread, so that a slow host never holds up the keys of other sessions;
// while it works the session's keyboard is locked and its next key waits in
// the key slot.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "emu5250/control_block.h"
#include "emu5250/display_station.h"
#include "emu5250/host_connection.h"
#include "emu5250/screen_trace.h"

namespace emu {

class SessionServer {
 public:
  // `host` is null for a session without a host (a printer session);
  // `trace` may be null.
  SessionServer(ControlBlock block, int number, std::unique_ptr<HostConnection> host, ScreenTrace* trace);
  ~SessionServer();
  SessionServer(const SessionServer&) = delete;
  SessionServer& operator=(const SessionServer&) = delete;

  // Connects to the host, shows its first screen and marks the session active.
  void start();
  // The key poller's step: takes the key in the slot unless the host is
  // working on this session. True when a key was taken.
  bool poll_key();
  void stop();

 private:
  void run_host_work();
  void answer_enter(hostsim::Screen screen);
  void reconnect_after_drop();
  void finish_answer();
  // False when the emulator stops during the wait.
  bool wait_unless_stopping(std::chrono::milliseconds duration);

  ControlBlock block_;
  int number_;
  DisplayStation station_;
  std::unique_ptr<HostConnection> host_;
  ScreenTrace* trace_;

  std::atomic<bool> host_working_{false};
  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<hostsim::Screen> pending_;  // the screen of an Enter for the host
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace emu
