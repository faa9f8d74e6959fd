// The fuzz targets of the formats share one reading of their input: a small
// header choosing the record layout and the options, then the data.
//
//   byte 0      field count (1-8, modulo)
//   then        2 bytes per field descriptor, as the host sends them
//   next byte   bit 0 skip bad records, bit 1 unpacked blocks, bit 2
//               System/36, bits 3-4 decimal point ('.', ',', none, '.'
//               with ' ' as separator), bit 5 leading zeros, bit 6
//               trailing zeros
//   the rest    the PC data or host records
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "formats/format.h"

namespace fvx::format_fuzzing {

struct Input {
  std::vector<FieldDescriptor> fields;
  FormatContext ctx;
  std::span<const std::uint8_t> data;
};

// False when the input is too short for its header.
bool parse_input(const std::uint8_t* data, std::size_t size, Input& input);

// Code page 037 in force, once.
void use_code_page_037();

// Reads records from the data the way the upload does; traps when a reader
// breaks the rules of format.h.
void read_all(int format, Input& input);

}  // namespace fvx::format_fuzzing
