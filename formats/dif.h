// DIF tables: the header and trailer of a downloaded file, tuples written
// item by item, the scan that finds where an appended file's tuples end,
// and the tuple reader and chunk boundaries of an upload. Everything here
// works on DIF text; turning host fields into items and back is the
// caller's (formats/dif_record.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "dos/files.h"
#include "formats/dif_format.h"
#include "formats/pc_output.h"

namespace fvx {

// --- Writing -----------------------------------------------------------

// The header of a table of field_count vectors (three digits, so at most
// 999), with the tuple count 00000 for the trailer to patch.
std::array<std::uint8_t, DIF_HEADER_LENGTH> make_dif_header(unsigned field_count);

// One tuple put down item by item: the tuple's start, then one item per
// field. Double quotes inside a string are written as they are.
void put_dif_tuple_start(PcOutput& out);
void put_dif_number(PcOutput& out, std::string_view value_text);
void put_dif_string(PcOutput& out, std::string_view text);

// The longest tuple of a record with these fields, number items taking at
// most DIF_NUMBER_TEXT_MAX characters of value text.
std::size_t dif_tuple_max_length(std::size_t number_fields, std::size_t string_fields,
                                 std::size_t string_characters);

// Writes the header at the current position. False when it did not all go out.
bool write_dif_header(dos::File& file, unsigned field_count);

// Writes the end marker at the current position and cuts the file behind
// it, then puts tuple_count (five digits) into the header's count. A file
// whose header is not laid out as this program writes it (one that another
// program began) keeps its own count: five digits at offset 46 would land
// in the middle of its header lines. Counts above 99999 are written as 99999.
bool write_dif_trailer(dos::File& file, std::uint32_t tuple_count);

// --- Appending ---------------------------------------------------------

// Scans DIF text fed in pieces for the tuples of an append. Lines end at
// LF, FF or 0x1A; characters below 32 are not kept.
class DifTupleCounter {
 public:
  // The next piece of the file; returns false once the end marker has been
  // seen (nothing further is needed).
  bool feed(std::span<const std::uint8_t> bytes);
  struct Result {
    std::int32_t tuples;     // tuples before `position`
    std::int64_t position;   // where new tuples are to be written
  };
  // At the end of the file: the count and the write position, or tuples
  // -1 when the text holds no "-1,0" line at all.
  Result finish();
  // Offset of the first line that begins with "-1,0", or -1 so far.
  std::int64_t first_special_line() const { return first_special_; }

 private:
  void end_line();
  std::int64_t offset_ = 0;          // of the next byte fed
  std::int64_t line_start_ = 0;
  std::array<char, 4> kept_{};       // the line's first characters of 32 and above
  std::size_t kept_count_ = 0;
  std::int32_t tuples_ = 0;
  std::int64_t first_special_ = -1;
  std::int64_t last_special_ = -1;
  bool tuple_after_last_special_ = false;
  std::int64_t previous_line_special_ = -1;  // start of the line before, when it was "-1,0"
  bool done_ = false;
  std::int64_t end_position_ = 0;
};

// Counts the tuples of a file opened for reading and writing and leaves it
// positioned where new tuples go: on the "-1,0" line of the end marker, or,
// without one, on the last "-1,0" line (that last, possibly incomplete,
// tuple is not counted). -1 when the file holds no "-1,0" line or cannot
// be read; the file is unchanged either way.
std::int32_t count_dif_tuples(dos::File& file);

// --- Reading -----------------------------------------------------------

enum class DifItemKind : std::uint8_t { Number, String };

struct DifExpectedItem {
  DifItemKind kind;
  std::uint16_t max_length;  // strings: the field length; longer is a bad tuple
};

enum class DifTupleStatus : std::uint8_t {
  Tuple,      // every item read: texts filled
  EndOfData,  // the end marker
  Bad,        // an item of the wrong type or too long, missing, or extra items
  Malformed,  // the bytes do not start with "-1,0" and BOT or EOD
};

struct DifTupleRead {
  DifTupleStatus status;
  std::size_t consumed;  // Tuple and EndOfData only
};

// Reads the tuple at the start of `in` (a chunk cut before a tuple, see
// cut_dif_chunk): texts[i] receives the value text of a number item or the
// text between the quotes of a string item, as views into `in`. Lines may
// end with CR LF or LF.
DifTupleRead read_dif_tuple(std::span<const std::uint8_t> in, std::span<const DifExpectedItem> items,
                            std::span<std::string_view> texts);

// Where the tuple after the one at the start of `in` begins: the next line
// that begins with "-1,0", or the end of `in` (a chunk ends before a tuple).
std::size_t find_next_dif_tuple(std::span<const std::uint8_t> in);

// How much of an upload chunk holds whole tuples. A chunk is cut before the
// end marker (the data ends there) or, on a full read, before the last
// tuple that starts in it; a short read that lacks the marker is used up to
// a final 0x1A. ok is false (3006) when a full read holds no tuple start
// but its first: the tuple does not fit a chunk.
struct DifChunkCut {
  bool ok;
  std::size_t usable;
};
DifChunkCut cut_dif_chunk(std::span<const std::uint8_t> chunk, bool short_read);

// Positions an upload file on its first "-1,0" line and returns that
// offset; -1 when it has none (3006) or cannot be read.
std::int64_t find_first_dif_tuple(dos::File& file);

}  // namespace fvx
