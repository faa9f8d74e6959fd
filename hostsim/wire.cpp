// Length fields, 7-in-8 packing and the framing of replies.
#include "hostsim/wire.h"

#include <algorithm>
#include <cstring>

namespace hostsim {

// Turns screen bytes into requests and reply data into screen bytes. read_request decodes the
// length field and leaves the data area as a view, from which unpacked_data hands out the bytes of
// an unpacked request. The replies share write_header, which clears the whole buffer, so data is
// copied in only after it has run. Packed replies go through pack_7in8 first, and unpack_7in8
// reverses that packing group by group.
std::array<std::uint8_t, 3> encode_length(int value, bool packed) {
  auto v = static_cast<unsigned>(value) & 0x0FFF;
  return {static_cast<std::uint8_t>((packed ? 0xE0 : 0xF0) + (v >> 8)),
          static_cast<std::uint8_t>(0xF0 + ((v >> 4) & 0x0F)), static_cast<std::uint8_t>(0xF0 + (v & 0x0F))};
}

std::optional<LengthField> decode_length(std::span<const std::uint8_t, 3> bytes) {
  std::uint8_t top = bytes[0] & 0xF0;
  if ((top != 0xE0 && top != 0xF0) || (bytes[1] & 0xF0) != 0xF0 || (bytes[2] & 0xF0) != 0xF0) {
    return std::nullopt;
  }
  LengthField field;
  field.value = (bytes[0] & 0x0F) << 8 | (bytes[1] & 0x0F) << 4 | (bytes[2] & 0x0F);
  // The check above leaves only 0xE0 and 0xF0 as upper halves, and these differ in bit 0x10 alone.
  field.packed = (bytes[0] & 0x10) == 0;
  return field;
}

void pack_7in8_into(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out) {
  for (std::size_t start = 0; start < data.size(); start += 7) {
    std::uint8_t group[8] = {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};
    for (std::size_t i = 0; i < 7 && start + i < data.size(); ++i) {
      std::uint8_t byte = data[start + i];
      // Data byte 0 owns mask bit 0x40 and byte 6 owns 0x01. For 41 81 00 only byte 1 has its top
      // bit set, so the mask becomes 0x80 | 0x20 = 0xA0.
      if (byte & 0x80) group[0] = static_cast<std::uint8_t>(group[0] | (0x40 >> i));
      group[1 + i] = static_cast<std::uint8_t>(byte | 0x80);
    }
    out.insert(out.end(), group, group + 8);
  }
}

std::vector<std::uint8_t> pack_7in8(std::span<const std::uint8_t> data) {
  std::vector<std::uint8_t> out;
  out.reserve(packed_size(data.size()));
  pack_7in8_into(data, out);
  return out;
}

Unpacked unpack_7in8(std::span<const std::uint8_t> screen_bytes) {
  Unpacked result;
  std::size_t groups = (screen_bytes.size() + 7) / 8;
  // The group count stands for "no bad group" until one is found.
  result.first_bad_group = groups;
  result.data.reserve(groups * 7);
  for (std::size_t g = 0; g < groups; ++g) {
    std::size_t start = g * 8;
    std::size_t available = std::min<std::size_t>(8, screen_bytes.size() - start);
    bool sound = available == 8;
    std::uint8_t mask = screen_bytes[start];
    if (!(mask & 0x80)) sound = false;
    for (std::size_t i = 0; i < 7; ++i) {
      // Bytes missing from a short group read as 0, so each group still yields 7 data bytes.
      std::uint8_t byte = 1 + i < available ? screen_bytes[start + 1 + i] : 0;
      if (!(byte & 0x80)) sound = false;
      bool high = (mask & (0x40 >> i)) != 0;
      result.data.push_back(static_cast<std::uint8_t>((byte & 0x7F) | (high ? 0x80 : 0)));
    }
    if (!sound && result.first_bad_group == groups) result.first_bad_group = g;
  }
  return result;
}

Request read_request(const Screen& screen) {
  Request request;
  request.code = screen.buffer[POS_CODE];
  request.length = decode_length(std::span<const std::uint8_t, 3>(screen.buffer.data() + POS_LENGTH, 3));
  // The area is a view into the screen, not a copy: writing a reply to the same screen wipes the
  // request data, so use or copy it before that.
  request.area = std::span<const std::uint8_t>(screen.buffer.data() + POS_DATA, DATA_AREA_SIZE);
  return request;
}

std::optional<std::span<const std::uint8_t>> unpacked_data(const Request& request, std::size_t length) {
  if (!request.length || request.length->packed || static_cast<std::size_t>(request.length->value) != length ||
      length > request.area.size()) {
    return std::nullopt;
  }
  return request.area.first(length);
}

namespace {

void write_header(Screen& screen, std::uint8_t code, int length, bool packed) {
  screen.buffer.fill(0x00);
  screen.buffer[POS_MARKER] = REPLY_MARKER;
  screen.buffer[POS_CODE] = code;
  auto field = encode_length(length, packed);
  std::memcpy(screen.buffer.data() + POS_LENGTH, field.data(), field.size());
}

}  // namespace

void write_reply(Screen& screen, std::uint8_t code) { write_header(screen, code, 0, false); }

void write_unpacked_reply(Screen& screen, std::uint8_t code, std::span<const std::uint8_t> data) {
  // Data beyond the 1911 bytes of the data area is cut, and the length field gives the count after
  // the cut.
  std::size_t n = std::min<std::size_t>(data.size(), DATA_AREA_SIZE);
  write_header(screen, code, static_cast<int>(n), false);
  if (n > 0) std::memcpy(screen.buffer.data() + POS_DATA, data.data(), n);
}

void write_packed_reply(Screen& screen, std::uint8_t code, std::span<const std::uint8_t> data) {
  std::vector<std::uint8_t> packed = pack_7in8(data);
  std::size_t n = std::min<std::size_t>(packed.size(), DATA_AREA_SIZE);
  // The unpacked count lets the reader drop the filling of the last group: 300 bytes pack into 43
  // groups, 344 screen bytes, which unpack to 301.
  write_header(screen, code, static_cast<int>(data.size()), true);
  if (n > 0) std::memcpy(screen.buffer.data() + POS_DATA, packed.data(), n);
}

}  // namespace hostsim
