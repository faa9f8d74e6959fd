// Print control for each system type.
#include "hostsim/print_records.h"

#include <cstdio>

#include "hostsim/ebcdic.h"

namespace hostsim {
namespace {

void append_binary(std::uint32_t value, int bytes, std::vector<std::uint8_t>& out) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(to_ebcdic(static_cast<char>((value >> (8 * i)) & 0xFF)));
}

}  // namespace

void PrintRecordBuilder::append(const PrintLine& line, std::vector<std::uint8_t>& out) {
  int page = line.page < 1 ? 1 : line.page;
  int target = line.line < 0 ? 0 : line.line;
  if (system_ == SystemType::System36) {
    append_binary(static_cast<std::uint32_t>(page) & 0xFFFF, 2, out);
    append_binary(static_cast<std::uint32_t>(target) & 0xFFFF, 2, out);
    append_binary(++sequence_, 4, out);
    append_ebcdic_field(line.text, 128, out);
  } else {
    char control[8];
    int advance = target - line_;
    if (page == page_ && advance >= 1 && advance <= 9) {
      std::snprintf(control, sizeof control, "   %d", advance);
    } else {
      // A skip to a lower line starts a new page. A page that starts at or
      // below the current line cannot be told apart from a skip on the same
      // page in this form; it is sent as that skip.
      std::snprintf(control, sizeof control, "%03d ", target % 1000);
    }
    append_ebcdic_field(control, 4, out);
    append_ebcdic_field(line.text, 132, out);
  }
  page_ = page;
  line_ = target;
}

}  // namespace hostsim
