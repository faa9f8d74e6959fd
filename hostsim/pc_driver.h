// For tests: the PC's side of the screen protocol, written from the wire
// rules with its own small codec (not the host's), so that a fault on one
// side does not hide behind the same fault on the other. It writes requests
// into the screen the host answered in last, as the PC does, presses Enter
// (on_enter) and reads the reply.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hostsim/host_application.h"
#include "hostsim/host_database.h"
#include "hostsim/host_interface.h"

namespace hostsim::test {

std::vector<std::uint8_t> pc_pack(std::span<const std::uint8_t> data);
// Whole groups of 8 screen bytes to 7 data bytes each.
std::vector<std::uint8_t> pc_unpack(std::span<const std::uint8_t> screen_bytes);
std::vector<std::uint8_t> pc_ebcdic(std::string_view ascii);
std::string pc_ascii(std::span<const std::uint8_t> ebcdic);
// Text blank-padded or cut to width.
std::string pad(std::string_view text, std::size_t width);

// A System/36 line compressed the way the PC uploads it.
std::vector<std::uint8_t> pc_compress_s36_line(std::string_view line, int record_length);

// The PC's reading of System/36 member sectors: continuation state kept
// from one 256-byte sector to the next, lines without trailing blanks.
class PcS36Reader {
 public:
  explicit PcS36Reader(int record_length) : record_length_(record_length) {}
  void read_block(std::span<const std::uint8_t> block);
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  void read_sector(std::span<const std::uint8_t> sector);
  void end_record_if_full();

  int record_length_;
  int remaining_ = 0;
  std::uint8_t pending_ = 0;
  int position_ = 0;
  std::string line_;
  std::vector<std::string> lines_;
};

struct Reply {
  Answer answer = Answer::Written;
  bool ended = false;
  std::uint8_t marker = 0;
  std::uint8_t code = 0;
  int length = 0;
  bool packed = false;
  std::vector<std::uint8_t> area;  // screen positions 9 to the end

  // The reply data: unpacked when the length field says packed.
  std::vector<std::uint8_t> data() const;
  std::string text() const { return pc_ascii(data()); }
  bool is_error() const { return code == 0xFB; }
  int error_code() const;
  int error_detail() const;
};

class PcDriver {
 public:
  explicit PcDriver(HostApplication& app);

  // Writes code, length field (v, packed flag) and data at position 9, then Enter.
  Reply send_raw(std::uint8_t code, int length, bool packed, std::span<const std::uint8_t> data);
  Reply send(std::uint8_t code) { return send_raw(code, 0, false, {}); }
  Reply send_text(std::uint8_t code, std::string_view ascii);
  // Packs the data; the length field carries the packed length.
  Reply send_packed_by_packed_length(std::uint8_t code, std::span<const std::uint8_t> data);
  // Packs the data; the length field carries `length` (the unpacked length,
  // or a rounded one).
  Reply send_packed(std::uint8_t code, std::span<const std::uint8_t> data, int length);

  Reply identify(std::string_view user = "FVX1", std::string_view password = "PW01");

  Screen& screen() { return screen_; }

 private:
  Reply press_enter();

  HostApplication& app_;
  Screen screen_;
};

// The demo database from the source tree, in memory, with the demo
// application password re-hashed cheaply so that tests identify fast.
std::unique_ptr<HostDatabase> demo_database();

}  // namespace hostsim::test
