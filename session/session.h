// Access to the resident emulator's display sessions: discovery of the
// session control blocks, the screen buffer, keys and the waits on status
// bytes. Every operation after select_session works on the current session.
//
// Waits count whole seconds by watching the clock change (a jump of several
// seconds counts as one) and pace their polls through dos::Clock; the ones
// that watch the keyboard end with RC_CANCELLED on Escape.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "dos/pc_memory.h"
#include "session/result_codes.h"

namespace fvx {

using SessionHandle = std::uint16_t;  // segment of a session control block

struct SessionTable {
  std::array<SessionHandle, 7> entries{};  // entry k: session number k + 1; 0 = none
};

extern SessionTable session_table;
extern std::uint16_t display_session_count;
extern std::uint16_t last_cursor;

// The PC memory the session layer reads. find_emulator maps the emulator's
// image itself when nothing was set; tests set an in-memory image.
void set_pc_memory(dos::PcMemory memory);
const dos::PcMemory& pc_memory();

// Maps the image the platform names, unless memory was set; -1 when no
// emulator holds it or its blocks are not there.
int find_emulator();
// Also claims the session for this program (a lock on its control block
// that the end of the program releases): a session that another program
// has claimed gives RC_BAD_SESSION. The claim on the session selected
// before is given up.
ResultCode select_session(int n);
// Handle of the current session, 0 when none is selected.
SessionHandle current_session();
// Whether another program has claimed session n.
bool session_in_use(int n);
// Gives up this program's claim on its session (after a sign-off).
void release_session();
// False once the emulator has left its image (killed): every wait then
// ends as its time-out would, at once. Always true for memory set by hand.
bool emulator_resident();
// The session-active byte of the current block is set and its emulator is
// resident.
bool session_active();

std::size_t read_screen(int position, std::size_t n, std::uint8_t* dest);
std::size_t write_screen(int position, std::size_t n, const std::uint8_t* src);
int cursor_position();

ResultCode send_key(std::uint8_t key, bool wait_unlocked, std::uint32_t timeout);
// Characters of code 128 and above have no key: they are typed as a blank.
ResultCode type_text(const char* text, std::uint32_t timeout);
ResultCode move_cursor_to(int target);
ResultCode wait_cursor_moved();
bool host_answered();
bool wait_host_answer(std::uint32_t timeout);
ResultCode press_enter_and_wait(std::uint32_t timeout);
ResultCode type_and_enter(const char* text, std::uint32_t key_timeout);
ResultCode wait_text_changes(int position, const char* text);
// True when the user has pressed Escape, or once after a termination
// signal (dos/termination.h).
bool abort_requested();
std::uint32_t clock_seconds();

// The pacing of one wait on the current session: look() before each look
// at what the wait is for, pause() after a look that did not find it.
// Beside an emulator that offers a wake-up word the pause sleeps on it once
// the first spin is over, so that any change the emulator makes ends the
// sleep at once.
class SessionPoll {
 public:
  void look();
  void pause();
  // Whether the wait reads the clock after this poll (only every few polls
  // while it spins).
  bool clock_due() const;

 private:
  std::uint32_t polls_ = 0;
  std::uint32_t seen_ = 0;
};

// Single bytes of the current block (status polls, tests).
std::uint8_t read_block_byte(std::uint16_t offset);

// Forgets the session table, the current session and the memory (tests).
void reset_session_state();

}  // namespace fvx
