// A host application for tests of the transfer engine: attached to a block
// of the fake emulator, it plays the host side of the transfer requests
// (begin, identify, the two-step open, data blocks both ways, end of data,
// end of the exchange and of the application) over a view it is given,
// with answers that can come late, as errors, never, or with the session
// dropped. It packs and frames on its own, so that a fault in the program's
// packing is not mirrored here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "testing/fake_emulator.h"

namespace fvx::test {

struct TransferHostView {
  char kind = 'R';                 // first byte of the open reply; 'L' a library member
  std::vector<std::uint8_t> descriptors;  // 2 bytes per field: length - 1, type
  std::uint16_t record_length = 0;  // bytes per record
  bool unpacked_blocks = false;
  bool descriptor_prefix = false;   // bytes 7-8 hold x, 0x10 before the descriptors
  int field_count = -1;             // byte 2 of the reply; -1: descriptors.size() / 2
};

struct TransferRequestSeen {
  std::uint8_t code = 0;
  std::uint16_t length = 0;
  bool packed = false;
  // Unpacked when packed (with the last group's padding when the length
  // field gives the packed length), else as on the screen.
  std::vector<std::uint8_t> data;
  bool while_busy = false;           // written into the screen before the host answered the previous request
};

class TransferHost {
 public:
  explicit TransferHost(FakeEmulator& emulator, int block = 0);

  TransferHostView view;
  // Download: the data blocks to send, in order (unpacked bytes); the host
  // packs them unless view.unpacked_blocks. After them: "no more records".
  std::vector<std::vector<std::uint8_t>> blocks;
  // Splits records into blocks of `per_block` records each.
  void set_records(const std::vector<std::vector<std::uint8_t>>& records, std::size_t per_block);

  // Faults, by index of the request (0 = the first request seen).
  int answer_delay_polls = 0;                 // every answer comes this many polls late
  std::optional<std::size_t> error_at;        // an error reply
  std::uint8_t error_code = 1;                // e = 1 gives 4001
  std::optional<std::size_t> silent_at;       // never answers
  std::optional<std::size_t> drop_at;         // drops the session instead of answering

  // Called as the host answers request `index` (before the reply is written).
  std::function<void(std::size_t index)> on_answer;

  // What it saw.
  std::vector<TransferRequestSeen> requests;
  std::vector<std::uint8_t> codes() const;
  std::string view_name;                      // step 1 of the open, ASCII
  std::vector<std::uint8_t> open_parameters;  // step 2, unpacked
  std::string identity;                       // REQ_IDENTIFY, ASCII
  std::vector<std::uint8_t> received;         // upload blocks, unpacked, end to end
  std::vector<std::uint16_t> received_lengths;  // the length field of each block
  std::vector<std::uint8_t> end_of_data;      // the end-of-data request's data, unpacked
  // A request written into the screen while the previous one was unanswered.
  bool written_while_busy() const;

  // 7-in-8 packing as the host does it.
  static std::vector<std::uint8_t> pack(const std::vector<std::uint8_t>& data);
  static std::vector<std::uint8_t> unpack(const std::vector<std::uint8_t>& screen);

 private:
  struct Reply {
    std::uint8_t code = 0;
    std::vector<std::uint8_t> data;  // screen bytes
    std::uint16_t length = 0;
    bool packed = false;
  };
  enum class State { Idle, AwaitParameters, Open };

  bool on_enter(FakeEmulator& emulator, int block);
  void on_poll(FakeEmulator& emulator);
  Reply serve(const TransferRequestSeen& request);
  void answer(FakeEmulator& emulator, const Reply& reply);
  std::vector<std::uint8_t> request_area(FakeEmulator& emulator) const;

  int block_;
  State state_ = State::Idle;
  std::size_t next_block_ = 0;
  std::optional<Reply> pending_;
  std::size_t pending_index_ = 0;
  int pending_polls_ = 0;
  std::vector<std::uint8_t> area_at_enter_;
  bool clobbered_ = false;
};

}  // namespace fvx::test
