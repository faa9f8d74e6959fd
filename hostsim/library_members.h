// Library member records on the wire. On System/38 and AS/400 a member
// record is record_length EBCDIC bytes; a source record starts with its
// sequence number and date:
//
//   0-5  sequence number, 6 digits (000100 is line 0001.00)
//   6-11 date YYMMDD
//   12-  text, blank-padded              (program records: text only)
//
// On System/36 records are compressed into a byte stream that runs on
// across 256-byte sectors (a run may start in one sector and end in the
// next); a control byte 0 ends the data:
//
//   0x80 | n   n literal bytes follow (n 0-127)
//   1 - 127    that many blanks (the last run of a record fills it to its length)
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hostsim/member_store.h"

namespace hostsim {

inline constexpr int SOURCE_PREFIX_LENGTH = 12;
inline constexpr std::size_t S36_SECTOR_SIZE = 256;

// One System/38 or AS/400 member record (kind MEMBER_SOURCE or MEMBER_PROGRAM).
void encode_member_record(const MemberLine& line, char kind, int record_length, std::vector<std::uint8_t>& out);
// Empty when a source record's sequence number or date is not digits.
std::optional<MemberLine> decode_member_record(std::span<const std::uint8_t> record, char kind);

// Appends one line as a compressed System/36 record.
void compress_s36_record(std::string_view text, int record_length, std::vector<std::uint8_t>& out);

// Reads compressed System/36 records from the blocks of an upload; a record
// may run on from one block into the next.
class S36RecordDecoder {
 public:
  explicit S36RecordDecoder(int record_length) : record_length_(record_length) {}

  // Decodes a block, appending the records completed in it (without
  // trailing blanks). A control byte 0 ends the block's data. Returns the
  // number of block bytes read, or nothing when the data is malformed (a run
  // past the record's end).
  std::optional<std::size_t> feed(std::span<const std::uint8_t> block, std::vector<std::string>& records);
  // True when a record is begun but not complete.
  bool inside_record() const { return position_ > 0 || literal_left_ > 0; }

 private:
  int record_length_;
  std::string current_;
  int position_ = 0;
  int literal_left_ = 0;
};

}  // namespace hostsim
