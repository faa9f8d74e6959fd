// Large data sets for benchmarks: library BENCHLIB with the data file
// BIGFILE (member BIGDATA, `records` records of a zoned key, two character
// fields, a packed and a binary number), the Read view BIGRD on it and the
// Enter view BIGEN (member BIGNEW, empty), the narrow views BIGNRD and
// BIGNEN on the same members (the key and the code only: 13 bytes a
// record), the wide file BIGWIDE (416 bytes a record: member WIDEDATA of
// `wide_records` records behind the Read view BIGWRD, member WIDENEW
// behind the Enter view BIGWEN), and the source file QSOURCE with member
// BIGSRC of `source_lines` lines behind the Library view BIGSRC.
// Generating again replaces what an earlier run made.
#pragma once

#include <cstdint>

#include "hostsim/host_database.h"

namespace hostsim {

struct LargeDataSize {
  std::int64_t records = 1'000'000;
  std::int64_t source_lines = 10'000;
  std::int64_t wide_records = 0;
};

DbResult<bool> generate_large_data(HostDatabase& db, const LargeDataSize& size);

}  // namespace hostsim
