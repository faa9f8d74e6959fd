// Control block fields, their layout in PC memory and the chain of blocks.
#include "emu5250/control_block.h"

#include <algorithm>
#include <array>

#include "codepage/code_page_037.h"

namespace emu {

namespace {

using fvx::dos::linear_address;

// Reads and writes the session blocks that the emulator keeps in PC memory for other programs to
// find. A ControlBlock is only a memory handle and a segment, so copies of it work on the same
// block. lay_out_blocks() fills and chains the blocks, make_resident() then shows them through the
// vector, find_block() follows vector and chain, and withdraw_blocks() hides them again. The
// setters wake nobody: whoever changes a field calls wake_program() afterwards.
constexpr std::uint8_t EBCDIC_BLANK = 0x40;
constexpr int SCREEN_SIZE = hostsim::SCREEN_SIZE;

// Index 0 gives 0x1000, index 6 gives 0x1480. The step of 0xC0 paragraphs is 0xC00 bytes, and the
// last table of a block ends at 0xA80 + 64 * 4 = 0xB80, so neighbours do not overlap.
std::uint16_t block_segment(int index) {
  return static_cast<std::uint16_t>(FIRST_BLOCK_SEGMENT + index * BLOCK_SEGMENT_STEP);
}

}  // namespace

std::uint8_t ControlBlock::byte(std::uint16_t offset) const {
  return memory_.read8(linear_address(segment_, offset));
}

void ControlBlock::set_byte(std::uint16_t offset, std::uint8_t value) {
  memory_.write8(linear_address(segment_, offset), value);
}

// Reading and writing back are two separate accesses, so the byte needs a single writer meanwhile.
void ControlBlock::set_bits(std::uint16_t offset, std::uint8_t bits, bool on) {
  const std::uint8_t old = byte(offset);
  set_byte(offset, static_cast<std::uint8_t>(on ? (old | bits) : (old & ~bits)));
}

std::uint16_t ControlBlock::word(std::uint16_t offset) const {
  return memory_.read16(linear_address(segment_, offset));
}

void ControlBlock::set_word(std::uint16_t offset, std::uint16_t value) {
  memory_.write16(linear_address(segment_, offset), value);
}

// Position 1920 would already be offset 0xA80, the field table. Outside the screen the answer is
// 0, not an EBCDIC blank.
std::uint8_t ControlBlock::screen_byte(int position) const {
  if (position < 0 || position >= SCREEN_SIZE) return 0;
  return byte(static_cast<std::uint16_t>(SCREEN_OFFSET + position));
}

void ControlBlock::set_screen_byte(int position, std::uint8_t value) {
  if (position < 0 || position >= SCREEN_SIZE) return;
  set_byte(static_cast<std::uint16_t>(SCREEN_OFFSET + position), value);
}

void ControlBlock::read_screen(std::span<std::uint8_t, SCREEN_SIZE> dest) const {
  memory_.read_bytes(linear_address(segment_, SCREEN_OFFSET), dest);
}

void ControlBlock::write_screen(std::span<const std::uint8_t, SCREEN_SIZE> src) {
  memory_.write_bytes(linear_address(segment_, SCREEN_OFFSET), src);
}

// The table is found through the block's own word, the way a program finds it, not through
// TABLE_OFFSET.
void ControlBlock::read_table(std::span<std::uint8_t, 256> dest) const {
  memory_.read_bytes(linear_address(segment_, word(CB_EBCDIC_TABLE)), dest);
}

void ControlBlock::wake_program() { memory_.bump_and_wake(linear_address(segment_, CB_WAKE_COUNT)); }

std::uint32_t ControlBlock::key_slot_word() const { return memory_.read32(linear_address(segment_, CB_KEY_SLOT_WORD)); }

// Take `seen` from key_slot_word() before looking at the slot: a key written in between makes the
// word differ, and the wait does not sleep through it.
void ControlBlock::wait_for_key(std::uint32_t seen, std::chrono::microseconds timeout) const {
  memory_.wait_while(linear_address(segment_, CB_KEY_SLOT_WORD), seen, timeout);
}

// Ringing changes no byte, so the sleeper must look at the slot itself after it returns.
void ControlBlock::ring_key_taker() const { memory_.wake(linear_address(segment_, CB_KEY_SLOT_WORD)); }

// The microseconds wrap after about 71 minutes of busy time; unsigned differences between two
// readings stay right across one wrap.
void ControlBlock::add_host_answer(std::uint32_t busy_us) {
  memory_.add32(linear_address(segment_, CB_HOST_BUSY_US), busy_us);
  memory_.add32(linear_address(segment_, CB_HOST_ANSWERS), 1);
}

int ControlBlock::cursor() const {
  return byte(CB_CURSOR_ROW) * hostsim::SCREEN_COLUMNS + byte(CB_CURSOR_COLUMN);
}

// Position 453 becomes row 5, column 53. A position off the screen goes to the top left corner.
void ControlBlock::set_cursor(int position) {
  if (position < 0 || position >= SCREEN_SIZE) position = 0;
  set_byte(CB_CURSOR_ROW, static_cast<std::uint8_t>(position / hostsim::SCREEN_COLUMNS));
  set_byte(CB_CURSOR_COLUMN, static_cast<std::uint8_t>(position % hostsim::SCREEN_COLUMNS));
}

// Fields after the 64th are dropped, and a length of 300 is stored as 255 because it has one byte.
// The count is written last, when the entries it covers are filled.
void ControlBlock::publish_fields(const std::vector<hostsim::InputField>& fields) {
  int count = 0;
  for (const auto& field : fields) {
    if (count == MAX_PUBLISHED_FIELDS) break;
    const auto at = static_cast<std::uint16_t>(FIELD_TABLE_OFFSET + count * 4);
    set_word(at, static_cast<std::uint16_t>(field.start));
    set_byte(static_cast<std::uint16_t>(at + 2), static_cast<std::uint8_t>(std::min(field.length, 255)));
    set_byte(static_cast<std::uint16_t>(at + 3), field.hidden ? FIELD_HIDDEN : 0);
    ++count;
  }
  set_byte(CB_FIELD_COUNT, static_cast<std::uint8_t>(count));
}

std::vector<hostsim::InputField> ControlBlock::published_fields() const {
  std::vector<hostsim::InputField> fields;
  // The count comes from memory and may be any byte; 200 is cut to 64, which keeps the reads
  // inside the table.
  const int count = std::min<int>(byte(CB_FIELD_COUNT), MAX_PUBLISHED_FIELDS);
  for (int i = 0; i < count; ++i) {
    const auto at = static_cast<std::uint16_t>(FIELD_TABLE_OFFSET + i * 4);
    fields.push_back({word(at), byte(static_cast<std::uint16_t>(at + 2)),
                      (byte(static_cast<std::uint16_t>(at + 3)) & FIELD_HIDDEN) != 0});
  }
  return fields;
}

std::vector<ControlBlock> lay_out_blocks(fvx::dos::PcMemory memory, const std::vector<BlockSetup>& sessions) {
  std::vector<ControlBlock> blocks;
  const int count = std::min<int>(static_cast<int>(sessions.size()), MAX_SESSIONS);
  for (int i = 0; i < count; ++i) {
    ControlBlock block(memory, block_segment(i));
    const BlockSetup& setup = sessions[i];
    block.set_word(CB_EBCDIC_TABLE, TABLE_OFFSET);
    block.set_word(CB_SCREEN_BUFFER, SCREEN_OFFSET);
    block.set_word(CB_SIGNATURE, SIGNATURE_OFFSET);
    block.set_byte(SIGNATURE_OFFSET, 0x00);
    block.set_byte(SIGNATURE_OFFSET + 1, 0x45);
    block.set_byte(SIGNATURE_OFFSET + 2, 0x43);
    block.set_byte(CB_SESSION_TYPE,
                   setup.kind == SessionKind::Display ? SESSION_TYPE_DISPLAY : SESSION_TYPE_PRINTER);
    block.set_byte(CB_SESSION_NUMBER, static_cast<std::uint8_t>(i + 1));
    block.set_byte(CB_SYSTEM_TYPE, static_cast<std::uint8_t>(setup.system_type));
    block.set_byte(CB_SESSION_ACTIVE, 0);
    // The remainder closes the circle: of three blocks the third points to the first, and a single
    // block points to itself.
    block.set_word(CB_NEXT_BLOCK, block_segment((i + 1) % count));
    for (int e = 0; e < 256; ++e) {
      block.set_byte(static_cast<std::uint16_t>(TABLE_OFFSET + e), CODE_PAGE_037_TO_ASCII[e]);
    }
    block.set_byte(CB_KEY_RING, 0);
    block.set_byte(CB_WAKE_MARKER, 0x57);
    block.set_byte(CB_WAKE_MARKER + 1, 0x4B);
    std::array<std::uint8_t, SCREEN_SIZE> blank;
    blank.fill(EBCDIC_BLANK);
    block.write_screen(blank);
    block.publish_fields({});
    block.set_cursor(0);
    blocks.push_back(block);
  }
  return blocks;
}

void make_resident(fvx::dos::PcMemory memory, const std::vector<ControlBlock>& blocks) {
  // With no blocks the vector is left as it is.
  if (!blocks.empty()) memory.write16(fvx::dos::VECTOR_0D_SEGMENT_ADDRESS, blocks.front().segment());
}

void withdraw_blocks(fvx::dos::PcMemory memory, const std::vector<ControlBlock>& blocks) {
  // The vector goes first, so that no program newly finds the blocks. Each session is then marked
  // inactive before its sleeper is woken, which therefore sees the change.
  memory.write16(fvx::dos::VECTOR_0D_SEGMENT_ADDRESS, 0);
  for (ControlBlock block : blocks) {
    block.set_byte(CB_SESSION_ACTIVE, 0);
    block.wake_program();
  }
}

std::optional<ControlBlock> find_block(fvx::dos::PcMemory memory, int session_number) {
  const std::uint16_t first = memory.read16(fvx::dos::VECTOR_0D_SEGMENT_ADDRESS);
  if (first == 0 || session_number < 1 || session_number > MAX_SESSIONS) return std::nullopt;
  ControlBlock block(memory, first);
  // A nonzero vector alone does not prove an emulator; the two letters of the signature must be
  // there too.
  const std::uint16_t signature = block.word(CB_SIGNATURE);
  if (block.byte(static_cast<std::uint16_t>(signature + 1)) != 0x45 ||
      block.byte(static_cast<std::uint16_t>(signature + 2)) != 0x43) {
    return std::nullopt;
  }
  // Session 3 takes two steps. If the chain has only two blocks, the second step is back at the
  // first, and there is no such session. MAX_SESSIONS limits the walk to six steps, even in a
  // damaged chain.
  for (int n = 1; n < session_number; ++n) {
    block = ControlBlock(memory, block.word(CB_NEXT_BLOCK));
    if (block.segment() == first || block.segment() == 0) return std::nullopt;
  }
  return block;
}

}  // namespace emu
