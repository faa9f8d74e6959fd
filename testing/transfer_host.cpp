// The scripted transfer host of the engine's loop tests.
#include "testing/transfer_host.h"

#include "codepage/code_page_037.h"
#include "session/control_block.h"

namespace fvx::test {

namespace {

constexpr int MARKER_POSITION = 3;
constexpr int CODE_POSITION = 4;
constexpr int DATA_POSITION = 9;
constexpr int DATA_SIZE = 1911;
// What the PC writes for a request: code, length field and the first data.
constexpr int REQUEST_AREA = 64;

std::string ascii(const std::vector<std::uint8_t>& ebcdic) {
  std::string out;
  for (std::uint8_t b : ebcdic) out += static_cast<char>(emu::CODE_PAGE_037_TO_ASCII[b]);
  return out;
}

std::uint8_t to_ebcdic(char c) {
  static const auto table = emu::ascii_to_code_page_037();
  return table[static_cast<unsigned char>(c)];
}

}  // namespace

// Both hooks are replaced and capture this object's address, so it must outlive their use.
// on_enter answers at once or leaves a pending reply, which on_poll delivers later.
TransferHost::TransferHost(FakeEmulator& emulator, int block) : block_(block) {
  emulator.on_enter = [this](FakeEmulator& emu, int b) { return on_enter(emu, b); };
  emulator.on_poll = [this](FakeEmulator& emu) { on_poll(emu); };
}

// Joins per_block records into each block, the last taking what is left: five records by two give
// blocks of 2, 2 and 1. per_block must be at least 1, since the loop steps by it.
void TransferHost::set_records(const std::vector<std::vector<std::uint8_t>>& records, std::size_t per_block) {
  blocks.clear();
  for (std::size_t i = 0; i < records.size(); i += per_block) {
    std::vector<std::uint8_t> block;
    for (std::size_t j = i; j < records.size() && j < i + per_block; ++j) {
      block.insert(block.end(), records[j].begin(), records[j].end());
    }
    blocks.push_back(block);
  }
}

std::vector<std::uint8_t> TransferHost::codes() const {
  std::vector<std::uint8_t> out;
  for (const auto& r : requests) out.push_back(r.code);
  return out;
}

// Two signs count: an Enter while a reply was still pending, and a request area that changed
// between the Enter and its late answer.
bool TransferHost::written_while_busy() const {
  if (clobbered_) return true;
  for (const auto& r : requests) {
    if (r.while_busy) return true;
  }
  return false;
}

// Each seven bytes become eight: a mask holding their high bits, then the bytes with the high bit
// set. 41 C1 gives A0 C1 C1 and five bytes of 80, as a short last group is filled with zeros.
std::vector<std::uint8_t> TransferHost::pack(const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i < data.size(); i += 7) {
    std::uint8_t mask = 0x80;
    std::vector<std::uint8_t> group;
    for (std::size_t j = 0; j < 7; ++j) {
      std::uint8_t b = i + j < data.size() ? data[i + j] : 0;
      if (b & 0x80) mask = static_cast<std::uint8_t>(mask | (0x40 >> j));
      group.push_back(static_cast<std::uint8_t>(b | 0x80));
    }
    out.push_back(mask);
    out.insert(out.end(), group.begin(), group.end());
  }
  return out;
}

// Reverses pack, clearing the high bit where the mask has none. The zeros that filled the last
// group come back too, so the caller must cut them off when it knows the real length.
std::vector<std::uint8_t> TransferHost::unpack(const std::vector<std::uint8_t>& screen) {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i < screen.size(); i += 8) {
    const std::uint8_t mask = screen[i];
    for (std::size_t j = 0; j < 7; ++j) {
      std::uint8_t b = i + 1 + j < screen.size() ? screen[i + 1 + j] : 0;
      out.push_back((mask & (0x40 >> j)) ? b : static_cast<std::uint8_t>(b & 0x7F));
    }
  }
  return out;
}

std::vector<std::uint8_t> TransferHost::request_area(FakeEmulator& emulator) const {
  return emulator.bytes(block_, CODE_POSITION, REQUEST_AREA);
}

bool TransferHost::on_enter(FakeEmulator& emulator, int block) {
  if (block != block_) return true;
  TransferRequestSeen request;
  request.while_busy = pending_.has_value();
  request.code = emulator.bytes(block, CODE_POSITION, 1)[0];
  const auto field = emulator.bytes(block, CODE_POSITION + 1, 3);
  request.packed = (field[0] & 0xF0) == 0xE0;
  request.length = static_cast<std::uint16_t>((field[0] & 0x0F) * 256 + (field[1] & 0x0F) * 16 + (field[2] & 0x0F));
  if (request.packed) {
    // The open parameters and the end of data give the packed length, a
    // data block its length before packing.
    const bool packed_length = request.code == 0xFF || state_ == State::AwaitParameters;
    // Both forms round up to whole groups of eight screen bytes: a packed length of 16 covers 16
    // bytes, while 16 bytes of data take three groups, or 24. The read is capped at the data
    // area's size.
    const std::size_t screen = packed_length ? (request.length + 7u) / 8 * 8 : (request.length + 6u) / 7 * 8;
    request.data = unpack(emulator.bytes(block, DATA_POSITION, static_cast<int>(std::min<std::size_t>(screen, DATA_SIZE))));
    if (!packed_length) request.data.resize(request.length);
  } else {
    request.data = emulator.bytes(block, DATA_POSITION, request.length);
  }
  // Counts from 0 over all Enters of this block, including those dropped or left silent; drop_at,
  // silent_at and error_at are matched against it.
  const std::size_t index = requests.size();
  requests.push_back(request);

  // The request is recorded but never served, so the exchange's state stays where it was.
  if (drop_at && *drop_at == index) {
    emulator.session_active = false;
    return false;
  }
  if (silent_at && *silent_at == index) return false;
  Reply reply;
  // The error takes the place of serve, so the state does not advance. The length of 2 is the size
  // before packing, although eight bytes are written.
  if (error_at && *error_at == index) {
    reply.code = 0xFB;
    reply.data = pack({error_code, 0});
    reply.length = 2;
    reply.packed = true;
  } else {
    // Served at the Enter even when the answer is delayed, so the state has moved on while the
    // reply still waits.
    reply = serve(requests.back());
  }
  if (answer_delay_polls <= 0) {
    if (on_answer) on_answer(index);
    answer(emulator, reply);
    return true;
  }
  // Remembers the start of the request so that on_poll can tell whether it was overwritten during
  // the wait.
  area_at_enter_ = request_area(emulator);
  pending_ = reply;
  pending_index_ = index;
  pending_polls_ = answer_delay_polls;
  return false;
}

void TransferHost::on_poll(FakeEmulator& emulator) {
  if (!pending_) return;
  // With a delay of 3, the first two polls return here and the third delivers the answer.
  if (--pending_polls_ > 0) return;
  // Must come before answer(), whose reply code and length overwrite part of the same area.
  if (request_area(emulator) != area_at_enter_) clobbered_ = true;
  // Copied first, because reset() destroys the stored reply.
  Reply reply = *pending_;
  pending_.reset();
  if (on_answer) on_answer(pending_index_);
  answer(emulator, reply);
  std::vector<std::uint8_t>& image = emulator.image();
  // The Enter had returned false, so the answered flag is set and the input lock cleared here,
  // after the whole reply is on the screen.
  image[emulator.address(block_, CB_REPLY_FLAG)] |= REPLY_ANSWERED;
  image[emulator.address(block_, CB_KEYBOARD_STATE)] &= static_cast<std::uint8_t>(~KBD_INPUT_INHIBITED);
}

void TransferHost::answer(FakeEmulator& emulator, const Reply& reply) {
  // The length is the one the reply gives, not data.size(): for packed replies it counts the bytes
  // before packing.
  const std::uint16_t n = reply.length;
  emulator.put_bytes(block_, MARKER_POSITION,
                     {0xFF, reply.code, static_cast<std::uint8_t>((reply.packed ? 0xE0 : 0xF0) | ((n >> 8) & 0x0F)),
                      static_cast<std::uint8_t>(0xF0 | ((n >> 4) & 0x0F)), static_cast<std::uint8_t>(0xF0 | (n & 0x0F))});
  emulator.put_bytes(block_, DATA_POSITION, reply.data);
}

// Codes 84 and 88 change meaning with the state: the first names the view, the second brings the
// open parameters, and later ones carry upload data. A0, EE and F1 return to Idle, so the next
// such code names a view again.
TransferHost::Reply TransferHost::serve(const TransferRequestSeen& request) {
  Reply reply;
  switch (request.code) {
    case 0xA0:  // begin transfer
    case 0xEE:  // end host application
      state_ = State::Idle;
      return reply;
    case 0xE3:
      identity = ascii(request.data);
      return reply;
    case 0xF1:  // end of the exchange
      state_ = State::Idle;
      return reply;
    case 0x84:
    case 0x88:
      if (state_ == State::Idle) {
        view_name = ascii(request.data);
        // The record length is sent minus one in ten bits, the top two beside the unpacked flag:
        // 600 is sent as 599, or 0x257, giving 02 and 57. The field count follows from the
        // descriptors at two bytes each unless the test sets it.
        std::vector<std::uint8_t> data = {
            to_ebcdic(view.kind), 0,
            static_cast<std::uint8_t>(view.field_count >= 0 ? view.field_count : view.descriptors.size() / 2),
            static_cast<std::uint8_t>((view.unpacked_blocks ? 0x80 : 0) | (((view.record_length - 1) >> 8) & 0x03)),
            static_cast<std::uint8_t>((view.record_length - 1) & 0xFF), 0, 0};
        if (view.descriptor_prefix) data.insert(data.end(), {0x55, 0x10});
        data.insert(data.end(), view.descriptors.begin(), view.descriptors.end());
        reply.data = pack(data);
        reply.length = static_cast<std::uint16_t>(data.size());
        reply.packed = true;
        state_ = State::AwaitParameters;
        return reply;
      }
      if (state_ == State::AwaitParameters) {
        open_parameters = request.data;
        state_ = State::Open;
        // Each newly opened transfer starts again at the first block.
        next_block_ = 0;
        return reply;
      }
      // An upload block.
      received.insert(received.end(), request.data.begin(), request.data.end());
      // The data of all blocks runs together in `received`; only these lengths keep the block
      // boundaries.
      received_lengths.push_back(request.length);
      return reply;
    case 0xF0:
      // Each request takes the next block. Once they are used up, every further request gets code
      // FF, the end of the data.
      if (next_block_ < blocks.size()) {
        const auto& block = blocks[next_block_++];
        reply.code = 0x00;
        reply.length = static_cast<std::uint16_t>(block.size());
        reply.packed = !view.unpacked_blocks;
        reply.data = reply.packed ? pack(block) : block;
      } else {
        reply.code = 0xFF;
      }
      return reply;
    case 0xFF:
      end_of_data = request.data;
      return reply;
    default:
      return reply;
  }
}

}  // namespace fvx::test
