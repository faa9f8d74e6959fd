// The scripted host application of the host link tests.
#include "testing/scripted_host.h"

#include "codepage/code_page_037.h"

namespace fvx::test {

// The host side frames its replies on its own, so that a fault in the
// program's framing is not mirrored here.
namespace {

constexpr int MARKER_POSITION = 3;
constexpr int CODE_POSITION = 4;
constexpr int DATA_POSITION = 9;

// The low halves of three bytes are the hex digits of the length, and a high half of E in the
// first marks packed data: E1 F2 F3 is 0x123, or 291, packed.
std::uint16_t length_of(const std::vector<std::uint8_t>& field, bool& packed) {
  packed = (field[0] & 0xF0) == 0xE0;
  return static_cast<std::uint16_t>((field[0] & 0x0F) * 256 + (field[1] & 0x0F) * 16 + (field[2] & 0x0F));
}

}  // namespace

std::string HostRequest::text() const {
  std::string out;
  for (std::uint8_t b : data) out += static_cast<char>(emu::CODE_PAGE_037_TO_ASCII[b]);
  return out;
}

std::vector<std::uint8_t> ebcdic(const std::string& ascii) {
  static const auto table = emu::ascii_to_code_page_037();
  std::vector<std::uint8_t> out;
  for (char c : ascii) out.push_back(table[static_cast<unsigned char>(c)]);
  return out;
}

HostReply text_reply(std::uint8_t code, const std::string& ascii) {
  HostReply reply;
  reply.code = code;
  reply.data = ebcdic(ascii);
  return reply;
}

// Bytes travel with their high bit set, and the mask in front keeps the real high bits, 0x40 for
// the first byte and 0x20 for the second. Error 0x85 with detail 1 gives C0 85 81 and five filler
// bytes. The length stays -1, so the field will say 8, the packed size.
HostReply error_reply(std::uint8_t error, std::uint8_t detail) {
  HostReply reply;
  reply.code = 0xFB;
  reply.packed = true;
  std::uint8_t mask = static_cast<std::uint8_t>(0x80 | (error & 0x80 ? 0x40 : 0) | (detail & 0x80 ? 0x20 : 0));
  reply.data = {mask, static_cast<std::uint8_t>(error | 0x80), static_cast<std::uint8_t>(detail | 0x80),
                0x80, 0x80, 0x80, 0x80, 0x80};
  return reply;
}

ScriptedHost::ScriptedHost(FakeEmulator& emulator, int block, bool attach) : block_(block) {
  // The handler captures this object's address, so the host must stay alive and in place while the
  // emulator can still raise Enter.
  if (attach) emulator.on_enter = [this](FakeEmulator& emu, int b) { return on_enter(emu, b); };
}

std::vector<std::uint8_t> ScriptedHost::request_codes() const {
  std::vector<std::uint8_t> codes;
  for (const auto& r : requests) codes.push_back(r.code);
  return codes;
}

bool ScriptedHost::on_enter(FakeEmulator& emulator, int block) {
  // An Enter in another block counts as handled and is not recorded.
  if (block != block_) return true;
  HostRequest request;
  request.code = emulator.bytes(block, CODE_POSITION, 1)[0];
  request.length = length_of(emulator.bytes(block, CODE_POSITION + 1, 3), request.packed);
  // The bytes are kept as they stand on the screen; a packed request is not unpacked here.
  request.data = emulator.bytes(block, DATA_POSITION, request.length);
  requests.push_back(request);

  HostReply reply;
  if (respond) {
    reply = respond(request);
  } else if (!queued.empty()) {
    reply = queued.front();
    queued.pop_front();
  }
  // The request is already recorded at this point, so a test can still inspect one that got no
  // answer.
  if (!reply.answer) return false;
  const std::size_t n = reply.length >= 0 ? static_cast<std::size_t>(reply.length) : reply.data.size();
  // Only twelve bits fit the field. A length set by the script changes the field alone; the data
  // is written in full either way.
  const auto first = static_cast<std::uint8_t>((reply.packed ? 0xE0 : 0xF0) | ((n >> 8) & 0x0F));
  emulator.put_bytes(block, MARKER_POSITION,
                     {reply.marker, reply.code, first, static_cast<std::uint8_t>(0xF0 | ((n >> 4) & 0x0F)),
                      static_cast<std::uint8_t>(0xF0 | (n & 0x0F))});
  emulator.put_bytes(block, DATA_POSITION, reply.data);
  return true;
}

}  // namespace fvx::test
