// Whole files as text for the end-to-end tests and benchmarks: the run log,
// PC files, lists and traces, read and written through the platform's file
// layer, and the two looks the tests take at them.
#pragma once

#include <string>

namespace fvx::test {

// The file's bytes, or empty when it cannot be read.
std::string read_text(const std::string& name);

// Creates (or empties) the file with these bytes; false when that fails.
[[nodiscard]] bool write_text(const std::string& name, const std::string& text);

// The text with its CR bytes taken out (the run log ends its lines CR LF).
std::string without_cr(const std::string& text);

// How often `what` starts in the text (overlapping places count).
int count_of(const std::string& text, const std::string& what);

}  // namespace fvx::test
