// The in-process emulator double: control blocks laid into an image, and
// its reaction to keys at every poll of the fake clock.
#include "testing/fake_emulator.h"

#include "codepage/code_page_037.h"
#include "session/control_block.h"
#include "session/session.h"

namespace fvx::test {

namespace {

constexpr std::uint16_t FIRST_SEGMENT = 0x2000;
constexpr std::uint16_t SEGMENT_STEP = 0x1000;  // 64 KiB per block
constexpr std::uint16_t TABLE_OFFSET = 0x0400;
constexpr std::uint16_t SCREEN_OFFSET = 0x0600;
constexpr std::uint16_t SIGNATURE_OFFSET = 0x0300;

}  // namespace

FakeEmulator::FakeEmulator(std::vector<bool> display)
    : image_(dos::PC_MEMORY_SIZE), display_(std::move(display)) {
  const int count = static_cast<int>(display_.size());
  fields_.resize(count);
  shift_.resize(count);
  keys.resize(count);
  block_writes.resize(count);
  dos::PcMemory mem = memory();
  mem.write16(dos::VECTOR_0D_SEGMENT_ADDRESS, handle(0));
  for (int b = 0; b < count; ++b) {
    mem.write16(address(b, CB_EBCDIC_TABLE), TABLE_OFFSET);
    mem.write16(address(b, CB_SCREEN_BUFFER), SCREEN_OFFSET);
    mem.write16(address(b, CB_SIGNATURE), SIGNATURE_OFFSET);
    mem.write8(address(b, SIGNATURE_OFFSET + 1), 'E');
    mem.write8(address(b, SIGNATURE_OFFSET + 2), 'C');
    mem.write8(address(b, CB_SESSION_TYPE), display_[b] ? SESSION_TYPE_DISPLAY : 0xC3);
    mem.write8(address(b, CB_SESSION_ACTIVE), 1);
    mem.write16(address(b, CB_NEXT_BLOCK), handle((b + 1) % count));
    for (int e = 0; e < 256; ++e) {
      mem.write8(address(b, static_cast<std::uint16_t>(TABLE_OFFSET + e)), emu::CODE_PAGE_037_TO_ASCII[e]);
    }
    for (int p = 0; p < SCREEN_SIZE; ++p) {
      mem.write8(address(b, static_cast<std::uint16_t>(SCREEN_OFFSET + p)), 0x40);
    }
  }
}

FakeEmulator::~FakeEmulator() {
  if (&dos::clock() == this) dos::set_clock(nullptr);
}

void FakeEmulator::install() {
  reset_session_state();
  set_pc_memory(dos::PcMemory(image_, &program_writes_));
  dos::set_clock(this);
}

void FakeEmulator::ProgramWrites::written(std::uint32_t address, std::uint8_t value) {
  for (int b = 0; b < static_cast<int>(emulator_.block_writes.size()); ++b) {
    const std::uint32_t start = emulator_.address(b, 0);
    if (address >= start && address < start + SIGNATURE_OFFSET) {
      emulator_.block_writes[b].push_back(BlockWrite{static_cast<std::uint16_t>(address - start), value});
      return;
    }
  }
}

std::uint16_t FakeEmulator::handle(int block) const {
  return static_cast<std::uint16_t>(FIRST_SEGMENT + block * SEGMENT_STEP);
}

std::uint32_t FakeEmulator::address(int block, std::uint16_t offset) const {
  return dos::linear_address(handle(block), offset);
}

void FakeEmulator::put_text(int block, int position, const std::string& ascii) {
  static const auto to_ebcdic = emu::ascii_to_code_page_037();
  for (std::size_t i = 0; i < ascii.size() && position + i < SCREEN_SIZE; ++i) {
    image_[address(block, static_cast<std::uint16_t>(SCREEN_OFFSET + position + i))] =
        to_ebcdic[static_cast<unsigned char>(ascii[i])];
  }
}

std::string FakeEmulator::text(int block, int position, int length) const {
  std::string out;
  for (int i = 0; i < length && position + i < SCREEN_SIZE; ++i) {
    out += static_cast<char>(
        emu::CODE_PAGE_037_TO_ASCII[image_[address(block, static_cast<std::uint16_t>(SCREEN_OFFSET + position + i))]]);
  }
  return out;
}

void FakeEmulator::put_bytes(int block, int position, const std::vector<std::uint8_t>& bytes) {
  for (std::size_t i = 0; i < bytes.size() && position + i < SCREEN_SIZE; ++i) {
    image_[address(block, static_cast<std::uint16_t>(SCREEN_OFFSET + position + i))] = bytes[i];
  }
}

std::vector<std::uint8_t> FakeEmulator::bytes(int block, int position, int length) const {
  std::vector<std::uint8_t> out;
  for (int i = 0; i < length && position + i < SCREEN_SIZE; ++i) {
    out.push_back(image_[address(block, static_cast<std::uint16_t>(SCREEN_OFFSET + position + i))]);
  }
  return out;
}

void FakeEmulator::set_fields(int block, std::vector<FakeField> fields) { fields_[block] = std::move(fields); }

void FakeEmulator::set_cursor(int block, int position) {
  image_[address(block, CB_CURSOR_ROW)] = static_cast<std::uint8_t>(position / SCREEN_COLUMNS);
  image_[address(block, CB_CURSOR_COLUMN)] = static_cast<std::uint8_t>(position % SCREEN_COLUMNS);
}

int FakeEmulator::cursor(int block) const {
  return image_[address(block, CB_CURSOR_ROW)] * SCREEN_COLUMNS + image_[address(block, CB_CURSOR_COLUMN)];
}

std::uint32_t FakeEmulator::seconds() { return static_cast<std::uint32_t>(now_us_ / 1000000); }

void FakeEmulator::poll_pause(std::uint32_t) {
  now_us_ += tick_us;
  ++polls_;
  step();
  if (on_poll) on_poll(*this);
}

void FakeEmulator::delay_ms(std::uint32_t milliseconds) {
  now_us_ += std::uint64_t{milliseconds} * 1000;
  step();
  if (on_poll) on_poll(*this);
}

void FakeEmulator::step() {
  dos::PcMemory mem = memory();
  for (int b = 0; b < static_cast<int>(display_.size()); ++b) {
    mem.write8(address(b, CB_SESSION_ACTIVE), session_active ? 1 : 0);
    std::uint8_t state = mem.read8(address(b, CB_KEYBOARD_STATE));
    state = locked ? (state | KBD_INPUT_INHIBITED) : state;
    state = shift_[b] ? (state | KBD_SHIFT_HELD) : (state & ~KBD_SHIFT_HELD);
    mem.write8(address(b, CB_KEYBOARD_STATE), state);
    std::uint8_t key = mem.read8(address(b, CB_KEY_SLOT));
    if (key == 0 || !take_keys) continue;
    if (state & KBD_INPUT_INHIBITED) continue;
    take_key(b, key);
    state = mem.read8(address(b, CB_KEYBOARD_STATE));
    state = shift_[b] ? (state | KBD_SHIFT_HELD) : (state & ~KBD_SHIFT_HELD);
    mem.write8(address(b, CB_KEYBOARD_STATE), state);
    mem.write8(address(b, CB_KEY_SLOT), 0);
  }
}

void FakeEmulator::advance_field(int block) {
  const auto& fields = fields_[block];
  if (fields.empty()) return;
  int at = cursor(block);
  for (const auto& f : fields) {
    if (f.start > at) {
      set_cursor(block, f.start);
      return;
    }
  }
  set_cursor(block, fields.front().start);
}

void FakeEmulator::take_key(int block, std::uint8_t key) {
  keys[block].push_back(key);
  if (on_key && on_key(*this, block, key)) return;
  dos::PcMemory mem = memory();
  switch (key) {
    case KEY_SHIFT_DOWN: shift_[block] = true; return;
    case KEY_SHIFT_UP: shift_[block] = false; return;
    case KEY_FIELD_ADVANCE: advance_field(block); return;
    case KEY_ENTER: {
      std::uint32_t state_at = address(block, CB_KEYBOARD_STATE);
      mem.write8(state_at, static_cast<std::uint8_t>(mem.read8(state_at) | KBD_INPUT_INHIBITED));
      bool answered = on_enter ? on_enter(*this, block) : true;
      if (answered) {
        std::uint32_t flag_at = address(block, CB_REPLY_FLAG);
        mem.write8(flag_at, static_cast<std::uint8_t>(mem.read8(flag_at) | REPLY_ANSWERED));
        mem.write8(state_at, static_cast<std::uint8_t>(mem.read8(state_at) & ~KBD_INPUT_INHIBITED));
      }
      return;
    }
    default: return;
  }
}

}  // namespace fvx::test
