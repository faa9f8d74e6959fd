// Reads every line of arbitrary bytes: each line must be terminated and
// hold only what the reader stores.
#include <cstring>

#include "lists/list_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fvx::MemoryLineSource source({data, size});
  fvx::ListLine line;
  // Every call consumes at least one byte, so size + 1 calls reach the end.
  for (std::size_t calls = 0; calls <= size; ++calls) {
    int n = fvx::read_list_line(source, line);
    if (n < 0 || n > 79 || line[79] != 0 || std::strlen(line) != static_cast<std::size_t>(n)) __builtin_trap();
    for (int i = 0; i < n; ++i) {
      if (static_cast<unsigned char>(line[i]) < 32) __builtin_trap();
    }
  }
  return 0;
}
