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
#include <optional>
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

// The bytes of a chunk that a format's upload cut keeps (DIF tuples,
// worksheet rows); nothing when it refuses the chunk.
using ChunkCut = std::optional<std::size_t> (*)(std::span<const std::uint8_t> chunk, bool short_read);

// Cuts one chunk and reads its records as an upload does, with code page
// 037 in force. Its input has a header of its own:
//   byte 0    one to four fields of the kinds a host view has
//   byte 1    bit 0 skip bad records, bit 1 a short read (the file ended)
//   the rest  the chunk
void read_cut_chunk(int format, ChunkCut cut, const std::uint8_t* data, std::size_t size);

}  // namespace fvx::format_fuzzing
