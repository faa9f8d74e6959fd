// The emulator's session control blocks in PC memory: one block per
// session, each at offset 0 of its own segment, chained in a circle from
// the segment word of interrupt vector 0x0D.
//
// The emulator keeps its own copy of these offsets on purpose rather than
// sharing session/control_block.h: it stands for a separate product that
// the program only finds in memory, so the two must each hold to the
// layout, and a change on one side shows up in the tests of the other.
//
//   0x13E  reply flag       bit 0x02 set when the host has answered
//   0x13F  key preamble     (the program writes 0xFF before each key)
//   0x140  word: offset of the EBCDIC-to-ASCII table (0x200)
//   0x146  word: offset of the screen buffer (0x300)
//   0x148  word: offset of the signature (0x1F0): 0x00 "EC"
//   0x151  key slot         a key to take; cleared when it is taken
//   0x15A  keyboard state   bit 0x02 input inhibited, bit 0x20 shift held
//   0x15B  session active   nonzero while the host can be reached
//   0x15D  cursor column    0x15E cursor row
//   0x167  session type     0xC2 display, 0xD7 printer
//   0x198  word: segment of the next block
//   -- the emulator's own, for its viewers (show, attach) --
//   0x1A0  session number 1-7        0x1A1  host system type (1-3, 0 none)
//   0x1A2  input field count (0-64)
//   0x1A3  key ring: nonzero while the session's key taker sleeps; a
//          program that writes a key then wakes it on the key slot's word
//          (the dword at 0x150)
//   0x1A4  dword: wake-up count, one up after every change of the key
//          slot, the status bytes, the cursor or the screen; a program
//          sleeping on it (futex) is woken then
//   0x1A8  marker "WK" (0x57 0x4B): the block offers 0x1A3 and 0x1A4
//   0x1AC  dword: the host's busy time in microseconds (modulo 2^32), the
//          sum over every Enter of the time the host took for its answer
//   0x1B0  dword: the number of Enters the host has answered (modulo 2^32)
//   0x1F0  signature bytes 0x00 0x45 0x43
//   0x200  256-byte EBCDIC-to-ASCII table (code page 037)
//   0x300  1920-byte screen buffer, EBCDIC, position = row * 80 + column
//   0xA80  input fields, 4 bytes each: start word, length, flags (0x01 hidden)
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "dos/pc_memory.h"
#include "hostsim/host_interface.h"

namespace emu {

inline constexpr std::uint16_t CB_REPLY_FLAG = 0x13E;
inline constexpr std::uint16_t CB_KEY_PREAMBLE = 0x13F;
inline constexpr std::uint16_t CB_EBCDIC_TABLE = 0x140;
inline constexpr std::uint16_t CB_SCREEN_BUFFER = 0x146;
inline constexpr std::uint16_t CB_SIGNATURE = 0x148;
inline constexpr std::uint16_t CB_KEY_SLOT = 0x151;
inline constexpr std::uint16_t CB_KEYBOARD_STATE = 0x15A;
inline constexpr std::uint16_t CB_SESSION_ACTIVE = 0x15B;
inline constexpr std::uint16_t CB_CURSOR_COLUMN = 0x15D;
inline constexpr std::uint16_t CB_CURSOR_ROW = 0x15E;
inline constexpr std::uint16_t CB_SESSION_TYPE = 0x167;
inline constexpr std::uint16_t CB_NEXT_BLOCK = 0x198;
inline constexpr std::uint16_t CB_SESSION_NUMBER = 0x1A0;
inline constexpr std::uint16_t CB_SYSTEM_TYPE = 0x1A1;
inline constexpr std::uint16_t CB_FIELD_COUNT = 0x1A2;
inline constexpr std::uint16_t CB_KEY_SLOT_WORD = 0x150;
inline constexpr std::uint16_t CB_KEY_RING = 0x1A3;
inline constexpr std::uint16_t CB_WAKE_COUNT = 0x1A4;
inline constexpr std::uint16_t CB_WAKE_MARKER = 0x1A8;
inline constexpr std::uint16_t CB_HOST_BUSY_US = 0x1AC;
inline constexpr std::uint16_t CB_HOST_ANSWERS = 0x1B0;
inline constexpr std::uint16_t SIGNATURE_OFFSET = 0x1F0;
inline constexpr std::uint16_t TABLE_OFFSET = 0x200;
inline constexpr std::uint16_t SCREEN_OFFSET = 0x300;
inline constexpr std::uint16_t FIELD_TABLE_OFFSET = 0xA80;
inline constexpr int MAX_PUBLISHED_FIELDS = 64;

inline constexpr std::uint16_t FIRST_BLOCK_SEGMENT = 0x1000;
inline constexpr std::uint16_t BLOCK_SEGMENT_STEP = 0x00C0;  // 0xC00 bytes per block
inline constexpr int MAX_SESSIONS = 7;

inline constexpr std::uint8_t REPLY_ANSWERED = 0x02;
inline constexpr std::uint8_t KBD_INPUT_INHIBITED = 0x02;
inline constexpr std::uint8_t KBD_SHIFT_HELD = 0x20;
inline constexpr std::uint8_t SESSION_TYPE_DISPLAY = 0xC2;
inline constexpr std::uint8_t SESSION_TYPE_PRINTER = 0xD7;
inline constexpr std::uint8_t FIELD_HIDDEN = 0x01;

enum class SessionKind { Display, Printer };

// One block in PC memory: its fields a byte at a time, the screen in one
// copy, each byte atomically.
class ControlBlock {
 public:
  ControlBlock(fvx::dos::PcMemory memory, std::uint16_t segment) : memory_(memory), segment_(segment) {}

  std::uint16_t segment() const { return segment_; }
  std::uint8_t byte(std::uint16_t offset) const;
  void set_byte(std::uint16_t offset, std::uint8_t value);
  void set_bits(std::uint16_t offset, std::uint8_t bits, bool on);
  std::uint16_t word(std::uint16_t offset) const;
  void set_word(std::uint16_t offset, std::uint16_t value);

  std::uint8_t screen_byte(int position) const;
  void set_screen_byte(int position, std::uint8_t value);
  void read_screen(std::span<std::uint8_t, hostsim::SCREEN_SIZE> dest) const;
  void write_screen(std::span<const std::uint8_t, hostsim::SCREEN_SIZE> src);
  // The emulator's character table, in one copy.
  void read_table(std::span<std::uint8_t, 256> dest) const;

  // The wake-up word: a program sleeping on it is woken after a change.
  void wake_program();
  // The key slot's word as it stands, and a sleep until it changes, a
  // program rings, or `timeout` passes.
  std::uint32_t key_slot_word() const;
  void wait_for_key(std::uint32_t seen, std::chrono::microseconds timeout) const;
  // Wakes whoever sleeps on the key slot's word (the session's key taker).
  void ring_key_taker() const;
  // Counts one answer of the host and the time it took.
  void add_host_answer(std::uint32_t busy_us);
  int cursor() const;
  void set_cursor(int position);

  void publish_fields(const std::vector<hostsim::InputField>& fields);
  std::vector<hostsim::InputField> published_fields() const;

 private:
  fvx::dos::PcMemory memory_;
  std::uint16_t segment_;
};

struct BlockSetup {
  SessionKind kind = SessionKind::Display;
  int system_type = 0;  // hostsim::SystemType as a number, 0 for no host
};

// Lays out one block per entry (at most MAX_SESSIONS) with blank screens,
// sessions inactive. The emulator is not visible yet.
std::vector<ControlBlock> lay_out_blocks(fvx::dos::PcMemory memory, const std::vector<BlockSetup>& sessions);
// Points vector 0x0D at the first block: from now on a program finds the
// emulator, so this comes after everything else is in place.
void make_resident(fvx::dos::PcMemory memory, const std::vector<ControlBlock>& blocks);
// The emulator goes away: the vector is cleared, every session inactive.
void withdraw_blocks(fvx::dos::PcMemory memory, const std::vector<ControlBlock>& blocks);
// Session n (1-based, chain order) of a resident emulator, for the viewers.
std::optional<ControlBlock> find_block(fvx::dos::PcMemory memory, int session_number);

}  // namespace emu
