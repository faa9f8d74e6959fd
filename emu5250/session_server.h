// One session of the emulator: its display station and, for a display
// session, the host behind it. Each session has a thread of its own that
// takes the keys from its key slot and, on Enter, runs the host's answer
// right there, so that a slow host never holds up the keys of other
// sessions and an Enter reaches the host without a hand-over between
// threads. While the host works the session's keyboard is locked and its
// next key waits in the key slot.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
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

  // Connects to the host, shows its first screen, marks the session active
  // and starts taking keys.
  void start();
  void stop();

 private:
  void take_keys();
  // One key from the slot; false when the session takes no more keys (its
  // host stopped answering, or the emulator stops).
  bool take_key(std::uint8_t key);
  // Sleeps until the key slot's word changes or a program rings; the ring
  // is up meanwhile.
  void sleep_until_key(std::uint32_t seen);
  // False when the host will not answer any more (it went silent).
  bool answer_enter(hostsim::Screen screen);
  void reconnect_after_drop();
  void finish_answer();
  // False when the emulator stops during the wait.
  bool wait_unless_stopping(std::chrono::milliseconds duration);

  ControlBlock block_;
  int number_;
  DisplayStation station_;
  std::unique_ptr<HostConnection> host_;
  ScreenTrace* trace_;

  std::atomic<bool> stopping_{false};
  std::mutex mutex_;  // with wake_, for the waits that stop() ends
  std::condition_variable wake_;
  std::thread thread_;
};

}  // namespace emu
