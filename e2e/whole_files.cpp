// The checks of whole PC files.
#include "e2e/whole_files.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "e2e/text_files.h"

namespace fvx::test {

int whole_dif_tuples(const std::string& dif) {
  EXPECT_GE(dif.size(), 11u);
  // EXPECT_GE does not stop the function, and substr below would throw on a wrapped start
  // position. The 11 is the length of the end marker with its CR LF pairs.
  if (dif.size() < 11) return -1;
  EXPECT_EQ(dif.substr(dif.size() - 11), "-1,0\r\nEOD\r\n");
  const int tuples = count_of(dif, "\r\nBOT\r\n");
  char count[6];
  // Three tuples give "00003", matching the header's five-digit count.
  std::snprintf(count, sizeof count, "%05d", tuples);
  EXPECT_EQ(dif.substr(46, 5), count);
  return tuples;
}

}  // namespace fvx::test
