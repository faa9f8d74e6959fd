// Session access over the emulator's control blocks in PC memory: discovery,
// selection, screen copies, keys and the waits with their second counting.
#include "session/session.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <optional>

#include "dos/clock.h"
#include "dos/pc_memory_image.h"
#include "dos/termination.h"
#include "session/charset.h"
#include "session/control_block.h"
#include "session/scan_codes.h"

namespace fvx {

SessionTable session_table;
std::uint16_t display_session_count = 0;
std::uint16_t last_cursor = 0;

namespace {

constexpr std::uint32_t CURSOR_TIMEOUT = 15;
constexpr std::uint32_t TEXT_CHANGE_TIMEOUT = 90;
constexpr std::uint32_t DEFAULT_ANSWER_TIMEOUT = 90;
constexpr int MAX_FIELD_ADVANCES = 500;
constexpr std::uint8_t ESCAPE = 27;

// How often a wait asks whether the emulator still holds its image: a
// killed emulator is seen within this time, and the question (one system
// call) costs nothing next to the polls between.
constexpr auto RESIDENT_CHECK_INTERVAL = std::chrono::milliseconds(20);

std::optional<dos::PcMemoryImage> mapped_image;
dos::PcMemory memory;
SessionHandle current = 0;
std::uint32_t screen_address = 0;
// The session whose lock this program holds, 0 for none.
SessionHandle claimed = 0;
bool emulator_gone = false;
std::chrono::steady_clock::time_point resident_checked{};
// The current block offers the wake-up word and the key ring.
bool wake_offered = false;

// A session is claimed by the lock on the first byte of its control block.
std::uint32_t session_lock_address(SessionHandle handle) { return dos::linear_address(handle, 0); }

void release_session_lock() {
  if (claimed != 0 && mapped_image) mapped_image->unlock_byte(session_lock_address(claimed));
  claimed = 0;
}

std::uint32_t block_address(std::uint16_t offset) {
  return dos::linear_address(current, offset);
}

std::uint8_t block_byte(std::uint16_t offset) { return memory.read8(block_address(offset)); }
void set_block_byte(std::uint16_t offset, std::uint8_t value) {
  memory.write8(block_address(offset), value);
}

// One wait's remaining seconds: each poll that sees the clock move past the
// reference takes one second off, however far it moved.
class SecondCount {
 public:
  explicit SecondCount(std::uint32_t seconds) : remaining_(seconds), reference_(clock_seconds()) {}

  void restart(std::uint32_t seconds) {
    remaining_ = seconds;
    reference_ = clock_seconds();
  }

  // Before each look at what the wait is for.
  void look() { poll_.look(); }

  // Pauses as the clock asks, then counts; false once the time is up, and
  // at once when the emulator has gone (nothing will change any more).
  bool next_poll() {
    poll_.pause();
    if (!poll_.clock_due()) return remaining_ > 0;
    if (!emulator_resident()) {
      remaining_ = 0;
      return false;
    }
    std::uint32_t now = clock_seconds();
    if (now > reference_) {
      if (remaining_ > 0) --remaining_;
      reference_ = now;
    }
    return remaining_ > 0;
  }

  std::uint32_t remaining() const { return remaining_; }

 private:
  std::uint32_t remaining_;
  std::uint32_t reference_;
  SessionPoll poll_;
};

// An emulator whose key taker sleeps asks for a wake-up after a key. The
// fence orders the key before the look at the ring, as the key taker
// orders its ring before its last look at the slot: one of the two sees
// the other.
void ring_key_taker() {
  if (!wake_offered) return;
  std::atomic_thread_fence(std::memory_order_seq_cst);
  if (block_byte(CB_KEY_RING) != 0) memory.wake(block_address(CB_KEY_SLOT_WORD));
}

// Polls until the key slot reads 0; RC_CANCELLED on Escape.
ResultCode wait_key_slot_free(SecondCount& count) {
  for (;;) {
    count.look();
    if (block_byte(CB_KEY_SLOT) == 0) return RC_OK;
    if (abort_requested()) return RC_CANCELLED;
    if (!count.next_poll()) return block_byte(CB_KEY_SLOT) == 0 ? RC_OK : RC_KEY_TIMEOUT;
  }
}

ResultCode send_keys(std::initializer_list<std::uint8_t> keys, std::uint32_t timeout) {
  for (std::uint8_t key : keys) {
    ResultCode rc = send_key(key, true, timeout);
    if (rc != RC_OK) return rc;
  }
  return RC_OK;
}

}  // namespace

void set_pc_memory(dos::PcMemory new_memory) {
  claimed = 0;
  mapped_image.reset();
  memory = new_memory;
  emulator_gone = false;
}

const dos::PcMemory& pc_memory() { return memory; }

void reset_session_state() {
  session_table = {};
  display_session_count = 0;
  last_cursor = 0;
  current = 0;
  screen_address = 0;
  claimed = 0;
  wake_offered = false;
  mapped_image.reset();
  memory = dos::PcMemory();
  emulator_gone = false;
}

bool emulator_resident() {
  if (emulator_gone) return false;
  if (!mapped_image) return true;
  const auto now = std::chrono::steady_clock::now();
  if (now - resident_checked < RESIDENT_CHECK_INTERVAL) return true;
  resident_checked = now;
  emulator_gone = !mapped_image->emulator_alive();
  return !emulator_gone;
}

bool session_active() { return block_byte(CB_SESSION_ACTIVE) != 0 && emulator_resident(); }

int find_emulator() {
  session_table = {};
  display_session_count = 0;
  if (memory.empty()) {
    auto image = dos::PcMemoryImage::open_existing(dos::pc_memory_path());
    if (image.ok()) {
      mapped_image.emplace(std::move(image.value()));
      memory = mapped_image->memory();
      emulator_gone = false;
    }
  }
  SessionHandle first = memory.read16(dos::VECTOR_0D_SEGMENT_ADDRESS);
  if (first == 0) return -1;
  std::uint16_t signature = memory.read16(dos::linear_address(first, CB_SIGNATURE));
  std::uint32_t signature_address = dos::linear_address(first, signature);
  if (memory.read8(signature_address + 1) != 0x45 || memory.read8(signature_address + 2) != 0x43) {
    return -1;
  }
  // The first block counts only when it is a display session, like the rest
  // of the chain: an emulator of printer sessions only has none to offer.
  if (memory.read8(dos::linear_address(first, CB_SESSION_TYPE)) == SESSION_TYPE_DISPLAY) {
    session_table.entries[0] = first;
    display_session_count = 1;
  }
  SessionHandle block = first;
  for (int k = 1; k < MAX_SESSIONS; ++k) {
    block = memory.read16(dos::linear_address(block, CB_NEXT_BLOCK));
    if (block == first) break;
    if (memory.read8(dos::linear_address(block, CB_SESSION_TYPE)) == SESSION_TYPE_DISPLAY) {
      session_table.entries[k] = block;
      ++display_session_count;
    }
  }
  return 0;
}

ResultCode select_session(int n) {
  if (n < 1 || n > MAX_SESSIONS) return RC_BAD_SESSION;
  SessionHandle handle = session_table.entries[n - 1];
  if (handle == 0) return RC_BAD_SESSION;
  std::uint16_t screen_offset = memory.read16(dos::linear_address(handle, CB_SCREEN_BUFFER));
  std::uint16_t table_offset = memory.read16(dos::linear_address(handle, CB_EBCDIC_TABLE));
  // The screen and the table must lie inside the block's segment.
  if (screen_offset + SCREEN_SIZE > 0x10000 || table_offset + 256 > 0x10000) return RC_BAD_SESSION;
  // Another program working in the session would type into the same screen.
  if (handle != claimed && mapped_image) {
    if (!mapped_image->lock_byte(session_lock_address(handle))) return RC_BAD_SESSION;
    release_session_lock();
    claimed = handle;
  }
  current = handle;
  screen_address = dos::linear_address(handle, screen_offset);
  wake_offered = block_byte(CB_WAKE_MARKER) == 0x57 && block_byte(CB_WAKE_MARKER + 1) == 0x4B;
  build_to_ebcdic_table();
  return RC_OK;
}

SessionHandle current_session() { return current; }

bool session_in_use(int n) {
  if (n < 1 || n > MAX_SESSIONS || !mapped_image) return false;
  const SessionHandle handle = session_table.entries[n - 1];
  return handle != 0 && handle != claimed && mapped_image->byte_locked_by_other(session_lock_address(handle));
}

void release_session() { release_session_lock(); }

int build_to_ebcdic_table() {
  CharTable emulator_table{};
  std::uint32_t table = dos::linear_address(current, memory.read16(block_address(CB_EBCDIC_TABLE)));
  for (int e = 0; e < 256; ++e) emulator_table[e] = memory.read8(table + e);
  set_session_tables(emulator_table);
  return 0;
}

std::uint8_t read_block_byte(std::uint16_t offset) { return block_byte(offset); }

void SessionPoll::look() {
  if (wake_offered) seen_ = memory.read32(block_address(CB_WAKE_COUNT));
}

void SessionPoll::pause() {
  const std::uint32_t polls = polls_++;
  if (!wake_offered) return dos::clock().poll_pause(polls);
  dos::clock().poll_wait(polls, dos::PollWake{&memory, block_address(CB_WAKE_COUNT), seen_});
}

bool SessionPoll::clock_due() const { return dos::clock_due(polls_); }

namespace {

// Bytes of the screen from `position` up to the screen's end.
std::size_t screen_bytes_from(int position, std::size_t n) {
  if (current == 0 || position < 0 || position >= SCREEN_SIZE) return 0;
  return std::min<std::size_t>(n, static_cast<std::size_t>(SCREEN_SIZE - position));
}

}  // namespace

std::size_t read_screen(int position, std::size_t n, std::uint8_t* dest) {
  const std::size_t count = screen_bytes_from(position, n);
  if (count > 0) memory.read_bytes(screen_address + static_cast<std::uint32_t>(position), std::span(dest, count));
  return count;
}

std::size_t write_screen(int position, std::size_t n, const std::uint8_t* src) {
  const std::size_t count = screen_bytes_from(position, n);
  if (count > 0) memory.write_bytes(screen_address + static_cast<std::uint32_t>(position), std::span(src, count));
  return count;
}

int cursor_position() {
  return block_byte(CB_CURSOR_ROW) * SCREEN_COLUMNS + block_byte(CB_CURSOR_COLUMN);
}

ResultCode send_key(std::uint8_t key, bool wait_unlocked, std::uint32_t timeout) {
  if (wait_unlocked) {
    SecondCount count(timeout);
    for (;;) {
      count.look();
      if ((block_byte(CB_KEYBOARD_STATE) & KBD_INPUT_INHIBITED) == 0) break;
      if (!count.next_poll()) {
        if (block_byte(CB_KEYBOARD_STATE) & KBD_INPUT_INHIBITED) return RC_INPUT_INHIBITED;
        break;
      }
    }
  }
  SecondCount count(timeout);
  ResultCode rc = wait_key_slot_free(count);
  if (rc != RC_OK) return rc;
  set_block_byte(CB_REPLY_FLAG, 0x00);
  set_block_byte(CB_KEY_PREAMBLE, 0xFF);
  set_block_byte(CB_KEY_SLOT, key);
  ring_key_taker();
  count.restart(timeout);
  return wait_key_slot_free(count);
}

ResultCode type_text(const char* text, std::uint32_t timeout) {
  bool shift_released = false;
  if (block_byte(CB_KEYBOARD_STATE) & KBD_SHIFT_HELD) {
    ResultCode rc = send_key(KEY_SHIFT_UP, true, timeout);
    if (rc != RC_OK) return rc;
    shift_released = true;
  }
  for (const char* p = text; *p != '\0'; ++p) {
    auto c = static_cast<unsigned char>(*p);
    // No key types a character of 128 or above; a blank keeps the field
    // positions of what follows.
    const ScanCodeEntry& entry = scan_code_table[c < 128 ? c : ' '];
    ResultCode rc;
    if (entry.shift_kind == 0) rc = send_keys({entry.scan_code}, timeout);
    else if (entry.shift_kind == 1) rc = send_keys({KEY_SHIFT_DOWN, entry.scan_code, KEY_SHIFT_UP}, timeout);
    else rc = send_keys({KEY_PREFIX, entry.scan_code}, timeout);
    if (rc != RC_OK) return rc;
  }
  if (shift_released) return send_key(KEY_SHIFT_DOWN, true, timeout);
  return RC_OK;
}

ResultCode wait_cursor_moved() {
  std::uint16_t before = last_cursor;
  SecondCount count(CURSOR_TIMEOUT);
  for (;;) {
    count.look();
    last_cursor = static_cast<std::uint16_t>(cursor_position());
    if (last_cursor != before) return RC_OK;
    if (abort_requested()) return RC_CANCELLED;
    if (!count.next_poll()) return RC_KEY_TIMEOUT;
  }
}

ResultCode move_cursor_to(int target) {
  auto advance = []() -> ResultCode {
    ResultCode rc = send_key(KEY_FIELD_ADVANCE, true, CURSOR_TIMEOUT);
    if (rc != RC_OK) return rc;
    rc = wait_cursor_moved();
    if (rc != RC_OK) return rc;
    last_cursor = static_cast<std::uint16_t>(cursor_position());
    return RC_OK;
  };
  ResultCode rc = advance();
  if (rc != RC_OK) return rc;
  const std::uint16_t first = last_cursor;
  for (int presses = 0; last_cursor != target; ++presses) {
    if (presses == MAX_FIELD_ADVANCES) return RC_FIELD_NOT_REACHED;
    rc = advance();
    if (rc != RC_OK) return rc;
    if (last_cursor == first) return RC_FIELD_NOT_REACHED;
  }
  return RC_OK;
}

bool host_answered() {
  return block_byte(CB_SESSION_ACTIVE) != 0 && (block_byte(CB_REPLY_FLAG) & REPLY_ANSWERED) != 0 &&
         (block_byte(CB_KEYBOARD_STATE) & KBD_INPUT_INHIBITED) == 0;
}

bool wait_host_answer(std::uint32_t timeout) {
  if (timeout == 0) timeout = DEFAULT_ANSWER_TIMEOUT;
  std::uint32_t waiting_for_reply = timeout;
  std::uint32_t waiting_for_unlock = timeout;
  std::uint32_t reference = clock_seconds();
  SessionPoll poll;
  for (;;) {
    if (waiting_for_reply == 0 || waiting_for_unlock == 0) return false;
    poll.look();
    if (block_byte(CB_SESSION_ACTIVE) == 0) return false;
    // Whether the emulator still holds its image costs a system call:
    // asked only when the clock is read.
    if (poll.clock_due() && !emulator_resident()) return false;
    bool replied = (block_byte(CB_REPLY_FLAG) & REPLY_ANSWERED) != 0;
    bool inhibited = (block_byte(CB_KEYBOARD_STATE) & KBD_INPUT_INHIBITED) != 0;
    if (replied && !inhibited) return true;
    poll.pause();
    if (!poll.clock_due()) continue;
    std::uint32_t now = clock_seconds();
    if (now > reference) {
      reference = now;
      if (replied) --waiting_for_unlock;
      else --waiting_for_reply;
    }
  }
}

ResultCode press_enter_and_wait(std::uint32_t timeout) {
  ResultCode rc = send_key(KEY_ENTER, true, timeout);
  if (rc != RC_OK) return rc;
  return wait_host_answer(timeout) ? RC_OK : RC_NO_ANSWER;
}

ResultCode type_and_enter(const char* text, std::uint32_t key_timeout) {
  ResultCode rc = type_text(text, key_timeout);
  if (rc != RC_OK) return rc;
  rc = send_key(KEY_ENTER, true, key_timeout);
  if (rc != RC_OK) return rc;
  return wait_host_answer(DEFAULT_ANSWER_TIMEOUT) ? RC_OK : RC_NO_ANSWER;
}

ResultCode wait_text_changes(int position, const char* text) {
  const std::size_t length = std::strlen(text);
  std::uint8_t seen[SCREEN_SIZE + 1];
  if (length > SCREEN_SIZE) return RC_SCREEN_READ;
  SecondCount count(TEXT_CHANGE_TIMEOUT);
  for (;;) {
    count.look();
    if (read_screen(position, length, seen) != length) return RC_SCREEN_READ;
    if (length > 0 && to_ascii(seen, length) != length) return RC_TO_ASCII;
    if (std::memcmp(seen, text, length) != 0) return RC_OK;
    if (abort_requested()) return RC_CANCELLED;
    if (!count.next_poll()) return RC_STILL_SIGNON_SCREEN;
  }
}

bool abort_requested() {
  // A termination signal stands for one Escape.
  if (dos::take_termination_escape()) return true;
  dos::KeyboardTest& keyboard = dos::keyboard();
  if (!keyboard.key_waiting()) return false;
  return keyboard.read_key() == ESCAPE;
}

std::uint32_t clock_seconds() { return dos::clock().seconds(); }

}  // namespace fvx
