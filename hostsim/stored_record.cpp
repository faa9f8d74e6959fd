// A small JSON reader and writer for arrays of strings and numbers.
#include "hostsim/stored_record.h"

#include <cstdint>

namespace hostsim {
namespace {

void append_json_string(std::string_view text, std::string& out) {
  static constexpr char HEX[] = "0123456789abcdef";
  out += '"';
  for (char c : text) {
    auto byte = static_cast<std::uint8_t>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte >= 0x7F) {
      // Latin-1 and control characters as \u00XX, so the text stays ASCII.
      out += "\\u00";
      out += HEX[byte >> 4];
      out += HEX[byte & 0x0F];
    } else {
      out += c;
    }
  }
  out += '"';
}

class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}

  void skip_space() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' ||
                                   text_[pos_] == '\r')) {
      ++pos_;
    }
  }
  bool take(char c) {
    skip_space();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  bool at_end() {
    skip_space();
    return pos_ == text_.size();
  }
  char peek() {
    skip_space();
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }

  // A string; the caller has seen the opening quote at peek().
  std::optional<std::string> string() {
    // Steps over the opening quote, which peek() has already skipped spaces to reach. Running out
    // of text before the closing quote ends in nullopt.
    ++pos_;
    std::string out;
    while (pos_ < text_.size()) {
      char c = text_[pos_++];
      if (c == '"') return out;
      if (c == '\\') {
        if (pos_ >= text_.size()) return std::nullopt;
        char e = text_[pos_++];
        switch (e) {
          case '"': out += '"'; break;
          case '\\': out += '\\'; break;
          case '/': out += '/'; break;
          case 'b': out += '\b'; break;
          case 'f': out += '\f'; break;
          case 'n': out += '\n'; break;
          case 'r': out += '\r'; break;
          case 't': out += '\t'; break;
          case 'u': {
            // Four digits must remain, so the loop below can read them without testing for the end
            // each time.
            if (pos_ + 4 > text_.size()) return std::nullopt;
            unsigned code = 0;
            for (int i = 0; i < 4; ++i) {
              char h = text_[pos_++];
              int v = h >= '0' && h <= '9' ? h - '0' : h >= 'a' && h <= 'f' ? h - 'a' + 10
                                                     : h >= 'A' && h <= 'F' ? h - 'A' + 10 : -1;
              if (v < 0) return std::nullopt;
              code = code << 4 | static_cast<unsigned>(v);
            }
            // A character beyond 0xFFFF comes as two escapes and so gives two question marks,
            // while its UTF-8 form gives one.
            out += code <= 0xFF ? static_cast<char>(code) : '?';
            break;
          }
          default: return std::nullopt;
        }
      } else if (static_cast<std::uint8_t>(c) >= 0xC0 && static_cast<std::uint8_t>(c) < 0xF8) {
        // UTF-8 typed by a person into the database: Latin-1 where it can be.
        unsigned code = static_cast<std::uint8_t>(c);
        int more = code >= 0xF0 ? 3 : code >= 0xE0 ? 2 : 1;
        // Drops the length bits of the lead byte. For 0xC3 0xA9, more is 1 and the mask 0x1F
        // leaves 3; then 3 << 6 | 0x29 gives 0xE9.
        code &= 0x3Fu >> more;
        for (int i = 0; i < more; ++i) {
          if (pos_ >= text_.size() || (static_cast<std::uint8_t>(text_[pos_]) & 0xC0) != 0x80) return std::nullopt;
          code = code << 6 | (static_cast<std::uint8_t>(text_[pos_++]) & 0x3F);
        }
        out += code <= 0xFF ? static_cast<char>(code) : '?';
      } else {
        out += c;
      }
    }
    return std::nullopt;
  }

  // The characters of a number, true, false or null.
  std::string_view token() {
    skip_space();
    std::size_t start = pos_;
    while (pos_ < text_.size()) {
      char c = text_[pos_];
      if (c == ',' || c == ']' || c == ' ' || c == '\t' || c == '\n' || c == '\r') break;
      ++pos_;
    }
    return text_.substr(start, pos_ - start);
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

HostValue default_value(const FieldDef& field) {
  return field.numeric() ? HostValue::of_number(Decimal{0, field.decimals}) : HostValue::of_text("");
}

}  // namespace

std::string encode_stored_record(std::span<const HostValue> values) {
  std::string out = "[";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += ',';
    if (values[i].is_number) {
      out += values[i].number.to_string();
    } else {
      append_json_string(values[i].text, out);
    }
  }
  out += ']';
  return out;
}

// On false, values keeps what was decoded before the failure, so it is complete only when the
// result is true.
bool decode_stored_record(std::string_view json, std::span<const FieldDef> fields, std::vector<HostValue>& values) {
  values.clear();
  JsonReader reader(json);
  if (!reader.take('[')) return false;
  bool first = true;
  while (!reader.take(']')) {
    if (!first && !reader.take(',')) return false;
    first = false;
    std::size_t index = values.size();
    // Each element that has a field adds exactly one value, so values.size() is the field index.
    // Once the fields are filled it stops growing and field stays null, which marks the rest as
    // extra.
    const FieldDef* field = index < fields.size() ? &fields[index] : nullptr;
    if (reader.peek() == '"') {
      auto text = reader.string();
      if (!text) return false;
      // The extra string has still been read, so the cursor is past it and a broken one is
      // refused.
      if (!field) continue;
      if (field->numeric()) {
        auto number = Decimal::parse(*text);
        if (!number) return false;
        values.push_back(HostValue::of_number(*number));
      } else {
        values.push_back(HostValue::of_text(std::move(*text)));
      }
      continue;
    }
    std::string_view token = reader.token();
    // Empty at a comma, a bracket or the end, so [1,] and [1,,2] are refused.
    if (token.empty()) return false;
    if (token == "null" || token == "true" || token == "false") {
      if (token != "null") return false;
      if (field) values.push_back(default_value(*field));
      continue;
    }
    auto number = Decimal::parse(token);
    if (!number) return false;
    if (!field) continue;
    values.push_back(field->numeric() ? HostValue::of_number(*number) : HostValue::of_text(number->to_string()));
  }
  // Only spaces may follow the closing bracket.
  if (!reader.at_end()) return false;
  while (values.size() < fields.size()) values.push_back(default_value(fields[values.size()]));
  return true;
}

}  // namespace hostsim
