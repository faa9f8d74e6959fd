// What the emulator and the simulated host hand each other. The emulator
// owns the display station (control block, keys, cursor movement, input
// fields); the host owns what is on the screen. On Enter the emulator hands
// the host the whole screen with the cursor, and the host writes its answer
// into the same screen.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hostsim {

enum class SystemType { System36 = 1, System38 = 2, AS400 = 3 };

inline constexpr int SCREEN_ROWS = 24;
inline constexpr int SCREEN_COLUMNS = 80;
inline constexpr int SCREEN_SIZE = SCREEN_ROWS * SCREEN_COLUMNS;

struct InputField {
  int start = 0;   // screen position
  int length = 0;
  bool hidden = false;  // non-display (a password): a viewer does not show what it holds
};

// One screen as the host writes it and the station shows it.
struct Screen {
  std::array<std::uint8_t, SCREEN_SIZE> buffer{};  // EBCDIC, code page 037
  int cursor = 0;
  std::vector<InputField> fields;  // the input fields, in screen order
};

// How the host reacted to an Enter.
enum class Answer {
  Written,   // the answer is on the screen: reply flag on, keyboard unlocked
  Silent,    // no answer will ever come (fault tests)
  Dropped,   // the connection dropped: session-active byte 0 (fault tests)
};

// Faults a test or the emulator's options ask the host for.
struct HostFaults {
  int latency_ms = 0;            // added to every answer
  int error_request_code = -1;   // answer this request code ...
  int error_on_nth = 0;          // ... the n-th time it comes (1-based) with an error reply
  int silent_request_code = -1;  // stop answering at the n-th request of this code
  int silent_on_nth = 0;
  int drop_request_code = -1;    // drop the connection at the n-th request of this code
  int drop_on_nth = 0;
};

// The host application after its start command: the other side of every
// request and reply of the screen protocol.
class HostApplication {
 public:
  virtual ~HostApplication() = default;
  // The PC pressed Enter; the request is in screen.buffer. The answer is
  // written into the screen. `ended` is set when the application has ended
  // (the session goes back to the command entry screen).
  virtual Answer on_enter(Screen& screen, bool& ended) = 0;
};

}  // namespace hostsim
