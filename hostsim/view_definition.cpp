// Building and reading view definition streams.
#include "hostsim/view_definition.h"

#include <algorithm>
#include <cstdio>

#include "hostsim/ebcdic.h"

namespace hostsim {
namespace {

// Builds a view definition as one ASCII string of fixed-length records, cuts it into EBCDIC parts,
// and reads such parts back. Building and reading use the same offsets, so a change to one side
// must be made on the other. Cutting and reading both find a record's length from the kind at
// index 5, after testing for the end mark, whose record has a blank there. Reading gathers its
// results in a ReceivedDefinition that the caller passes in again for each part.
constexpr std::string_view END_MARK = "99999";

// A record of `length` blanks with its sequence number and kind.
std::string new_record(std::size_t length, int position, char kind) {
  std::string record(length, ' ');
  char sequence[8];
  // Position 1 gives "00010", and position 10000 wraps to "00000". The remainder keeps the number
  // at five digits, and as a multiple of 10 it can't be taken for the end mark.
  std::snprintf(sequence, sizeof sequence, "%05d", (position * 10) % 100000);
  record.replace(0, 5, sequence);
  record[5] = kind;
  return record;
}

// Fills exactly `width` places: shorter text is padded with blanks, longer text is cut. It stops
// at the record's end and so never changes the record's length.
void put(std::string& record, std::size_t offset, std::string_view text, std::size_t width) {
  for (std::size_t i = 0; i < width && offset + i < record.size(); ++i) {
    record[offset + i] = i < text.size() ? text[i] : ' ';
  }
}

// Pads with zeros on the left, so 7 in 3 digits is "007". A longer number would lose its last
// digits in put(), which is why callers take a remainder where a value may be too large.
void put_number(std::string& record, std::size_t offset, int value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*d", digits, value);
  put(record, offset, text, static_cast<std::size_t>(digits));
}

std::string field_text(std::string_view record, std::size_t offset, std::size_t width) {
  return trim_right(record.substr(offset, width));
}

}  // namespace

std::string build_definition(const DefinitionHead& head, std::span<const DefinitionField> fields) {
  int position = 0;
  std::string stream;

  std::string first = new_record(KIND1_LENGTH, ++position, '1');
  put(first, 6, "VIEW DEFINITION", 50);
  put(first, 56, head.view_name, 6);
  first[62] = head.type;
  stream += first;

  std::string second = new_record(KIND2_LENGTH, ++position, '2');
  put(second, 8, head.file, 10);
  put(second, 18, head.library, 10);
  put(second, 28, head.member, 10);
  put(second, 49, head.description, 40);
  stream += second;

  int record_length = 0;
  // Fields that are not available add no length but still count in the heading's number of fields:
  // lengths 10 (available) and 5 (not) give length 10 and count 2.
  for (const auto& f : fields) record_length += f.field.available ? f.field.length : 0;
  std::string heading = new_record(KIND3_LENGTH, ++position, '3');
  put(heading, 6, "*RECORD", 10);
  put(heading, 16, "RECORD FORMAT", 40);
  // The reader takes fields only from kind 3 records with a blank here, so the 'H' keeps the
  // heading from being read as a field.
  heading[66] = 'H';
  put_number(heading, 67, record_length % 100000, 5);
  put_number(heading, 72, static_cast<int>(fields.size()) % 1000, 3);
  stream += heading;

  for (const auto& f : fields) {
    std::string record = new_record(KIND3_LENGTH, ++position, '3');
    put(record, 6, f.field.name, 10);
    put(record, 16, f.field.text, 40);
    record[66] = f.field.available ? ' ' : 'X';
    put_number(record, 67, f.field.length, 5);
    put_number(record, 72, f.field.decimals, 2);
    record[75] = f.field.type;
    put_number(record, 78, f.position % 1000, 3);
    stream += record;
  }
  stream += std::string(END_MARK) + std::string(END_RECORD_LENGTH - END_MARK.size(), ' ');
  return stream;
}

std::vector<std::vector<std::uint8_t>> split_definition(const std::string& stream, std::size_t max_part) {
  std::vector<std::vector<std::uint8_t>> parts;
  std::vector<std::uint8_t> part;
  std::size_t offset = 0;
  while (offset < stream.size()) {
    // This length also serves the end record, which is just as long as a kind 3 record.
    std::size_t length = KIND3_LENGTH;
    if (stream.compare(offset, END_MARK.size(), END_MARK) != 0 && offset + 5 < stream.size()) {
      char kind = stream[offset + 5];
      length = kind == '1' ? KIND1_LENGTH : kind == '2' ? KIND2_LENGTH : kind == '4' ? KIND4_LENGTH : KIND3_LENGTH;
    }
    length = std::min(length, stream.size() - offset);
    // Starts a new part when the record no longer fits. With max_part 200 the kind 1 and kind 2
    // records fill 176 bytes, and the 94-byte heading opens the next part. The test for an empty
    // part avoids sending one with nothing in it.
    if (!part.empty() && part.size() + length > max_part) {
      parts.push_back(std::move(part));
      // A moved-from vector has no guaranteed content, so it is cleared before reuse.
      part.clear();
    }
    append_ebcdic_field(std::string_view(stream).substr(offset, length), length, part);
    offset += length;
  }
  if (!part.empty()) parts.push_back(std::move(part));
  return parts;
}

bool read_definition_part(std::span<const std::uint8_t> part, ReceivedDefinition& definition) {
  std::string text = ebcdic_to_ascii(part);
  std::string_view rest(text);
  while (!rest.empty()) {
    // Refuses any data behind the end record, in the same part or in a later one.
    if (definition.complete) return false;
    if (rest.size() >= END_MARK.size() && rest.substr(0, END_MARK.size()) == END_MARK) {
      definition.complete = true;
      // The blanks after the mark may be missing or cut short, so no more is removed than is
      // there.
      rest.remove_prefix(std::min(rest.size(), END_RECORD_LENGTH));
      continue;
    }
    if (rest.size() < 6) return false;
    char kind = rest[5];
    std::size_t length = kind == '1' ? KIND1_LENGTH : kind == '2' ? KIND2_LENGTH
                       : kind == '3' ? KIND3_LENGTH : kind == '4' ? KIND4_LENGTH : 0;
    // A length of 0 stands for an unknown kind. Once this test has passed, the fixed offsets below
    // lie inside the record.
    if (length == 0 || rest.size() < length) return false;
    std::string_view record = rest.substr(0, length);
    if (kind == '1') {
      definition.has_head = true;
      definition.head.view_name = field_text(record, 56, 6);
      definition.head.type = record[62];
    } else if (kind == '2') {
      definition.has_files = true;
      definition.head.file = field_text(record, 8, 10);
      definition.head.library = field_text(record, 18, 10);
      definition.head.member = field_text(record, 28, 10);
      definition.head.description = field_text(record, 49, 40);
    } else if (kind == '3' && record[66] == ' ') {
      std::string_view digits = record.substr(78, 3);
      int position = 0;
      for (char c : digits) {
        if (c < '0' || c > '9') return false;
        // Builds the number digit by digit: "078" goes 0, 7, 78. Fields read before a bad digit
        // stay in the definition although the result is false.
        position = position * 10 + (c - '0');
      }
      definition.fields.emplace_back(position, field_text(record, 6, 10));
    }
    rest.remove_prefix(length);
  }
  // True means only that this part was sound; whether the definition has ended is told by
  // `complete`.
  return true;
}

}  // namespace hostsim
