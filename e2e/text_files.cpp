/*
 * Reads and writes whole files through the dos file layer and does simple text work on their
 * contents.
 */
#include "e2e/text_files.h"

#include "dos/files.h"

namespace fvx::test {

std::string read_text(const std::string& name) {
  auto bytes = dos::read_whole_file(name);
  return bytes.ok() ? std::string(bytes.value().begin(), bytes.value().end()) : "";
}

bool write_text(const std::string& name, const std::string& text) {
  auto file = dos::File::open(name, dos::OpenMode::Create);
  // The close counts as well, since a write error may show only there.
  return file.ok() && file.value().write_all(text) && file.value().close() == 0;
}

std::string without_cr(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != '\r') out += c;
  }
  return out;
}

int count_of(const std::string& text, const std::string& what) {
  int n = 0;
  // Moving on by one character counts overlaps: "aa" is found twice in "aaa".
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace fvx::test
