// The real spreadsheet program the DIF and worksheet tests check files
// with: gnumeric's converter `ssconvert`, its CSV exports read back as
// rows of cells, and the comparison of those rows with expected ones.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace fvx::sheets_testing {

using Rows = std::vector<std::vector<std::string>>;

bool ssconvert_installed();

// ssconvert IN OUT (formats by the file extensions), its chatter kept out
// of the test output; true when it ended well and wrote OUT.
bool ssconvert(const std::string& in, const std::string& out);

// What the spreadsheet shows of a file: its CSV export as rows of cells.
// A sheet without values comes out as one empty line, which is dropped.
Rows as_seen_by_peer(const std::string& file);

// Labels must match exactly; numbers to the last bits of a double. The
// peer prints what it holds to 20 digits (99999.99 read from DIF text shows
// as 99999.990000000000002), and a worksheet holds the doubles of the host
// conversion, which cuts the mantissa instead of rounding it (123.45 shows
// as 123.44999999999998863).
testing::AssertionResult same_cells(const Rows& actual, const Rows& expected);

}  // namespace fvx::sheets_testing
