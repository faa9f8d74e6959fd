// Print file records: 136 bytes of print control and print line, built from
// the stored page and line of each print line. The control is the system's:
//
//   System/36            bytes 0-1 page, 2-3 line (big-endian), 4-7 a
//                        sequence value (big-endian), then 128 characters
//   System/38, AS/400    4 characters: "   k" spaces k lines (k 1-9), or
//                        "nnn " skips to line nnn; then 132 characters
//
// Binary control bytes are the values the PC reads after its EBCDIC-to-ASCII
// conversion, so they are sent through the code page like the text.
#pragma once

#include <cstdint>
#include <vector>

#include "hostsim/host_interface.h"
#include "hostsim/member_store.h"

namespace hostsim {

inline constexpr int PRINT_RECORD_LENGTH = 136;

class PrintRecordBuilder {
 public:
  explicit PrintRecordBuilder(SystemType system) : system_(system) {}
  // Appends the record of the next print line of the member.
  void append(const PrintLine& line, std::vector<std::uint8_t>& out);

 private:
  SystemType system_;
  int page_ = 1;
  int line_ = 0;
  std::uint32_t sequence_ = 0;
};

}  // namespace hostsim
