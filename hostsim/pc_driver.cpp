// The PC-side test driver and its codec.
#include "hostsim/pc_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "codepage/code_page_037.h"

namespace hostsim::test {

// Plays the PC's side of the screen transfer for tests. A request is optionally packed, written
// into the screen buffer with its code and length, and handed to the application; the answer is
// then read from the same buffer into a Reply. Packing turns seven bytes into eight that have the
// high bit set, with a leading mask that remembers the original high bits. The System/36
// compressor and sector reader here use code of their own, so tests can hold the host's version
// against them.
std::vector<std::uint8_t> pc_pack(std::span<const std::uint8_t> data) {
  std::vector<std::uint8_t> padded(data.begin(), data.end());
  while (padded.size() % 7 != 0) padded.push_back(0);
  std::vector<std::uint8_t> out;
  for (std::size_t g = 0; g < padded.size(); g += 7) {
    // Bit 0x40 stands for the first byte of the group and 0x01 for the seventh. The bytes C1 05
    // and five zeros give the mask C0, then C1 85 and five times 80.
    std::uint8_t mask = 0x80;
    for (int i = 0; i < 7; ++i) {
      if (padded[g + static_cast<std::size_t>(i)] >= 0x80) mask = static_cast<std::uint8_t>(mask + (0x40 >> i));
    }
    out.push_back(mask);
    for (int i = 0; i < 7; ++i) out.push_back(static_cast<std::uint8_t>(padded[g + static_cast<std::size_t>(i)] | 0x80));
  }
  return out;
}

std::vector<std::uint8_t> pc_unpack(std::span<const std::uint8_t> screen_bytes) {
  std::vector<std::uint8_t> out;
  // An incomplete group at the end is ignored. The padding added by pc_pack comes back as zeros,
  // so the caller must cut the result to the true length.
  for (std::size_t g = 0; g + 8 <= screen_bytes.size(); g += 8) {
    std::uint8_t mask = screen_bytes[g];
    for (int i = 0; i < 7; ++i) {
      std::uint8_t b = screen_bytes[g + 1 + static_cast<std::size_t>(i)];
      out.push_back((mask & (0x40 >> i)) ? b : static_cast<std::uint8_t>(b & 0x7F));
    }
  }
  return out;
}

std::vector<std::uint8_t> pc_ebcdic(std::string_view ascii) {
  static const auto table = emu::ascii_to_code_page_037();
  std::vector<std::uint8_t> out;
  // The cast keeps a character above 0x7F from becoming a negative index.
  for (char c : ascii) out.push_back(table[static_cast<std::uint8_t>(c)]);
  return out;
}

std::string pc_ascii(std::span<const std::uint8_t> ebcdic) {
  std::string out;
  for (std::uint8_t b : ebcdic) out += static_cast<char>(emu::CODE_PAGE_037_TO_ASCII[b]);
  return out;
}

std::string pad(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, std::min(text.size(), width)));
  out.resize(width, ' ');
  return out;
}

std::vector<std::uint8_t> pc_compress_s36_line(std::string_view line, int record_length) {
  // The first byte is a placeholder for a literal's control byte, filled in once the length of
  // that literal is known. Its place is kept as an index because the vector may move as it grows.
  // A line that starts with three blanks therefore begins with 0x80, an empty literal.
  std::vector<std::uint8_t> out = {0};
  std::size_t control = 0;
  std::string literal;
  auto close_literal = [&] {
    auto bytes = pc_ebcdic(literal);
    out.insert(out.end(), bytes.begin(), bytes.end());
  };
  for (std::size_t i = 0; i < line.size();) {
    std::size_t run = 0;
    while (i + run < line.size() && line[i + run] == ' ') ++run;
    // Trailing blanks in the line become a run of their own, unlike in compress_s36_record. Eight
    // letters and five blanks at length 80 give 0x88, the letters, 5, 0x80 and 67.
    if (run >= 3) {
      close_literal();
      out.push_back(static_cast<std::uint8_t>(run));
      out[control] = static_cast<std::uint8_t>(0x80 | literal.size());
      literal.clear();
      control = out.size();
      out.push_back(0);
      i += run;
    } else if (run > 0) {
      literal.append(run, ' ');
      i += run;
    } else {
      literal += line[i++];
    }
  }
  close_literal();
  if (static_cast<int>(line.size()) < record_length) {
    out.push_back(static_cast<std::uint8_t>(record_length - static_cast<int>(line.size())));
  }
  out[control] = static_cast<std::uint8_t>(0x80 | literal.size());
  return out;
}

void PcS36Reader::read_block(std::span<const std::uint8_t> block) {
  // A tail shorter than 256 bytes is not read, so callers pad the stream to whole sectors.
  for (std::size_t s = 0; s + 256 <= block.size(); s += 256) read_sector(block.subspan(s, 256));
}

void PcS36Reader::end_record_if_full() {
  if (position_ < record_length_) return;
  while (!line_.empty() && line_.back() == ' ') line_.pop_back();
  lines_.push_back(line_);
  line_.clear();
  position_ = 0;
}

void PcS36Reader::read_sector(std::span<const std::uint8_t> sector) {
  // Takes up the record where the last sector left it: remaining_ says how much is still to come,
  // and line_ still holds the text so far.
  position_ = remaining_ != 0 ? record_length_ - remaining_ : 0;
  std::size_t i = 0;
  std::uint8_t control = pending_;
  // A control byte held over from the last sector uses up no byte of this one.
  if (control == 0) control = sector[i++];
  remaining_ = 0;
  pending_ = 0;
  while (control != 0) {
    int run = control & 0x7F;
    if (control & 0x80) {
      auto take = std::min<std::size_t>(static_cast<std::size_t>(run), 256 - i);
      line_ += pc_ascii(sector.subspan(i, take));
      i += take;
      position_ += static_cast<int>(take);
      if (take < static_cast<std::size_t>(run)) {
        // The rest of a cut literal is held as a new control byte: a run of 10 with 4 bytes left
        // in the sector leaves 0x86.
        pending_ = static_cast<std::uint8_t>(((run - static_cast<int>(take)) & 0xFF) | 0x80);
        remaining_ = record_length_ - position_;
        return;
      }
    } else {
      // Blanks that reach the record's end are not appended, since end_record_if_full would strip
      // them again.
      if (position_ + run < record_length_) line_.append(static_cast<std::size_t>(run), ' ');
      position_ += run;
    }
    end_record_if_full();
    if (i >= 256) {
      remaining_ = position_ > 0 ? record_length_ - position_ : 0;
      return;
    }
    control = sector[i++];
    // A control byte in the sector's last place has its data in the next sector, so it is held
    // over; a zero there simply ends the loop.
    if (i == 256 && control != 0) {
      pending_ = control;
      remaining_ = position_ > 0 ? record_length_ - position_ : 0;
      return;
    }
  }
}

std::vector<std::uint8_t> Reply::data() const {
  auto n = static_cast<std::size_t>(length);
  if (!packed) return {area.begin(), area.begin() + static_cast<std::ptrdiff_t>(std::min(n, area.size()))};
  // Rounds up to whole groups: a length of 10 needs 16 screen bytes, which unpack to 14 and are
  // then cut to 10.
  std::size_t screen_bytes = (n + 6) / 7 * 8;
  auto unpacked = pc_unpack(std::span<const std::uint8_t>(area).first(std::min(screen_bytes, area.size())));
  unpacked.resize(n);
  return unpacked;
}

// The first group of the area is unpacked whatever the packed flag says, so the area must hold at
// least eight bytes.
int Reply::error_code() const { return pc_unpack(std::span<const std::uint8_t>(area).first(8))[0]; }
int Reply::error_detail() const { return pc_unpack(std::span<const std::uint8_t>(area).first(8))[1]; }

PcDriver::PcDriver(HostApplication& app) : app_(app) { write_start_screen(screen_); }

// The length is passed apart from the data, so a test can announce a length that differs from what
// it sends.
Reply PcDriver::send_raw(std::uint8_t code, int length, bool packed, std::span<const std::uint8_t> data) {
  auto& b = screen_.buffer;
  b[4] = code;
  auto v = static_cast<unsigned>(length);
  // The length goes out as three 4-bit digits, and the high half of the first one tells packed
  // from plain. 300 is 0x12C and becomes F1 F2 FC, or E1 F2 FC when packed.
  b[5] = static_cast<std::uint8_t>((packed ? 0xE0 : 0xF0) + ((v >> 8) & 0x0F));
  b[6] = static_cast<std::uint8_t>(0xF0 + ((v >> 4) & 0x0F));
  b[7] = static_cast<std::uint8_t>(0xF0 + (v & 0x0F));
  // Data too long for the buffer is cut, and bytes behind shorter data keep their earlier
  // contents.
  if (!data.empty()) std::memcpy(b.data() + 9, data.data(), std::min<std::size_t>(data.size(), b.size() - 9));
  return press_enter();
}

Reply PcDriver::send_text(std::uint8_t code, std::string_view ascii) {
  auto data = pc_ebcdic(ascii);
  return send_raw(code, static_cast<int>(data.size()), false, data);
}

// Announces the size after packing, so 10 bytes of data go out with length 16; send_packed leaves
// that number to the caller.
Reply PcDriver::send_packed_by_packed_length(std::uint8_t code, std::span<const std::uint8_t> data) {
  auto packed = pc_pack(data);
  return send_raw(code, static_cast<int>(packed.size()), true, packed);
}

Reply PcDriver::send_packed(std::uint8_t code, std::span<const std::uint8_t> data, int length) {
  auto packed = pc_pack(data);
  return send_raw(code, length, true, packed);
}

Reply PcDriver::identify(std::string_view user, std::string_view password) {
  // Both fields are cut or blank-filled to four characters, so the request is eight bytes long.
  return send_text(0xE3, pad(user, 4) + pad(password, 4));
}

Reply PcDriver::press_enter() {
  Reply reply;
  // The buffer must be read after this call, because the application's answer replaces the request
  // in it.
  reply.answer = app_.on_enter(screen_, reply.ended);
  const auto& b = screen_.buffer;
  reply.marker = b[3];
  reply.code = b[4];
  reply.length = (b[5] & 0x0F) << 8 | (b[6] & 0x0F) << 4 | (b[7] & 0x0F);
  reply.packed = (b[5] & 0x10) == 0;
  reply.area.assign(b.begin() + 9, b.end());
  return reply;
}

std::unique_ptr<HostDatabase> demo_database() {
  const char* source = std::getenv("FERROVEX_SOURCE_DIR");
  std::string script = std::string(source ? source : ".") + "/data/demo_host.sql";
  auto db = HostDatabase::create(":memory:", script);
  if (!db.ok()) {
    // ADD_FAILURE records the failure without ending the test, so callers must check for a null
    // pointer.
    ADD_FAILURE() << db.error().message;
    return nullptr;
  }
  auto changed = db.value()->set_app_password("FVX1", "PW01", 1);
  EXPECT_TRUE(changed.ok() && changed.value());
  return std::move(db.value());
}

}  // namespace hostsim::test
