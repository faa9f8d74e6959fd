// Builders of ViewDefinition records for tests: the host's side of the
// record formats, written out field by field.
#pragma once

#include <string>

namespace fvx::test {

inline std::string padded(const std::string& text, std::size_t width) {
  std::string out = text.substr(0, width);
  out.resize(width, ' ');
  return out;
}

inline std::string sequence(int n) {
  std::string s = std::to_string(n);
  return std::string(5 - s.size(), '0') + s;
}

inline std::string header_record(int seq, const std::string& view, char type) {
  std::string r = sequence(seq) + "1" + std::string(80, ' ');
  r.replace(56, 6, padded(view, 6));
  r[62] = type;
  return r;  // 86
}

inline std::string file_record(int seq, const std::string& file, const std::string& library,
                               const std::string& member, const std::string& description) {
  std::string r = sequence(seq) + "2" + std::string(84, ' ');
  r.replace(8, 10, padded(file, 10));
  r.replace(18, 10, padded(library, 10));
  r.replace(28, 10, padded(member, 10));
  r.replace(49, 40, padded(description, 40));
  return r;  // 90
}

inline std::string field_record(int seq, const std::string& name, char type, int position, char available = ' ') {
  std::string r = sequence(seq) + "3" + std::string(88, ' ');
  r.replace(6, 10, padded(name, 10));
  r[66] = available;
  r[75] = type;
  std::string p = std::to_string(position);
  r.replace(78, 3, std::string(3 - p.size(), '0') + p);
  return r;  // 94
}

// The third record of a field stream: a kind "3" record no reader takes.
inline std::string stream_third_record() { return field_record(30, "*FILE", 'A', 0, '*'); }

inline std::string other_record(int seq) { return sequence(seq) + "4" + std::string(80, '-'); }  // 86

inline std::string end_record() { return "99999" + std::string(89, ' '); }

}  // namespace fvx::test
