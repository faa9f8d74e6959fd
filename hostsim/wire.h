// The host application's side of the screen protocol: where requests and
// replies stand in the screen, the request and reply codes, the 3-byte
// length field and the 7-in-8 packing of binary data.
//
//   position  0-2   3       4      5-7           8     9 ... 1919
//   request   -     -       code   length field  -     request data
//   reply     0     0xFF    code   length field  0     reply data (rest zero)
//
//   length field: 0xE0|0xF0 + (v >> 8), 0xF0 + ((v >> 4) & 15), 0xF0 + (v & 15)
//                 (0xE0 when the data is packed 7-in-8, 0xF0 when it is not)
//   7-in-8 group: mask byte 0x80 | (0x40 >> i for every data byte i with its
//                 top bit set), then the 7 data bytes each with 0x80 set
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "hostsim/host_interface.h"

namespace hostsim {

inline constexpr int POS_MARKER = 3;
inline constexpr int POS_CODE = 4;
inline constexpr int POS_LENGTH = 5;
inline constexpr int POS_DATA = 9;
inline constexpr int DATA_AREA_SIZE = SCREEN_SIZE - POS_DATA;  // 1911

inline constexpr std::uint8_t REPLY_MARKER = 0xFF;
inline constexpr std::uint8_t REPLY_ERROR = 0xFB;
inline constexpr std::uint8_t REPLY_NO_MORE_RECORDS = 0xFF;  // answer to REQ_NEXT_BLOCK at the end
inline constexpr std::uint8_t REPLY_BLOCK = 0xF0;            // a block of records follows
// File list replies: which neighbouring groups exist.
inline constexpr std::uint8_t REPLY_FILES_NONE = 0xE7;
inline constexpr std::uint8_t REPLY_FILES_NEXT = 0x6C;
inline constexpr std::uint8_t REPLY_FILES_PREVIOUS = 0x50;
inline constexpr std::uint8_t REPLY_FILES_BOTH = 0x7C;

inline constexpr std::uint8_t REQ_MEMBER_LIST = 0x50;
inline constexpr std::uint8_t REQ_LIBRARY_LIST = 0x60;
inline constexpr std::uint8_t REQ_LIBRARY_EXISTS = 0x61;
inline constexpr std::uint8_t REQ_FILE_LIST_FIRST = 0x70;
inline constexpr std::uint8_t REQ_FILE_LIST_NEXT = 0x71;
inline constexpr std::uint8_t REQ_FILE_LIST_PREVIOUS = 0x72;
inline constexpr std::uint8_t REQ_UPDATE_FILE_LIST = 0x74;
inline constexpr std::uint8_t REQ_FILE_EXISTS = 0x75;
inline constexpr std::uint8_t REQ_SAVE_LIBRARY_VIEW = 0x82;
inline constexpr std::uint8_t REQ_VIEW_LIST = 0x83;
inline constexpr std::uint8_t REQ_GET_VIEW = 0x84;  // outside a transfer
inline constexpr std::uint8_t REQ_OPEN_SEND = 0x84;  // in a transfer; also every upload block
inline constexpr std::uint8_t REQ_GET_VIEW_MORE = 0x85;
inline constexpr std::uint8_t REQ_SAVE_VIEW = 0x86;
inline constexpr std::uint8_t REQ_SAVE_VIEW_MORE = 0x87;
inline constexpr std::uint8_t REQ_DELETE_VIEW = 0x88;   // outside a transfer
inline constexpr std::uint8_t REQ_OPEN_RECEIVE = 0x88;  // in a transfer
inline constexpr std::uint8_t REQ_VIEW_EXISTS = 0x89;
inline constexpr std::uint8_t REQ_FILE_FIELDS = 0x90;
inline constexpr std::uint8_t REQ_FILE_FIELDS_MORE = 0x91;
inline constexpr std::uint8_t REQ_BEGIN_TRANSFER = 0xA0;
inline constexpr std::uint8_t REQ_IDENTIFY = 0xE3;
inline constexpr std::uint8_t REQ_END_HOST_APP = 0xEE;
inline constexpr std::uint8_t REQ_NEXT_BLOCK = 0xF0;
inline constexpr std::uint8_t REQ_END_TRANSFER = 0xF1;
inline constexpr std::uint8_t REQ_END_OF_DATA = 0xFF;

struct LengthField {
  int value = 0;  // 0-4095
  bool packed = false;
};

std::array<std::uint8_t, 3> encode_length(int value, bool packed);
// Empty when a byte does not have the form above.
std::optional<LengthField> decode_length(std::span<const std::uint8_t, 3> bytes);

// Screen bytes of n data bytes once packed: 8 for every 7, rounded up.
constexpr std::size_t packed_size(std::size_t n) { return (n + 6) / 7 * 8; }
// The last group is filled up with zero bytes.
std::vector<std::uint8_t> pack_7in8(std::span<const std::uint8_t> data);
void pack_7in8_into(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out);

struct Unpacked {
  std::vector<std::uint8_t> data;  // 7 bytes per group
  // Index of the first group whose bytes do not all have their top bit set
  // (bad packing); the group count when every group is sound.
  std::size_t first_bad_group = 0;
  bool sound(std::size_t groups) const { return first_bad_group >= groups; }
};
// Unpacks whole groups of 8 (a short last group counts as a bad one).
Unpacked unpack_7in8(std::span<const std::uint8_t> screen_bytes);

// The request the PC left in the screen.
struct Request {
  std::uint8_t code = 0;
  std::optional<LengthField> length;              // empty: malformed length field
  std::span<const std::uint8_t> area;             // positions 9 to the end of the screen
};
Request read_request(const Screen& screen);
// The data of a request that carries exactly `length` unpacked bytes (the
// names and texts of the catalogue requests); empty when the request has
// another form.
std::optional<std::span<const std::uint8_t>> unpacked_data(const Request& request, std::size_t length);

// Replies. Each clears the screen, then writes the marker, the code, the
// length field and the data.
void write_reply(Screen& screen, std::uint8_t code);
void write_unpacked_reply(Screen& screen, std::uint8_t code, std::span<const std::uint8_t> data);
// Packs the data; the length field holds the unpacked length.
void write_packed_reply(Screen& screen, std::uint8_t code, std::span<const std::uint8_t> data);

}  // namespace hostsim
