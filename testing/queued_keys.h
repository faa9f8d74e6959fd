// A keyboard whose keys a test queues: the waits' keyboard test finds them
// in order (27 is Escape) and finds none once they are read.
#pragma once

#include <vector>

#include "dos/clock.h"

namespace fvx::test {

class QueuedKeys final : public dos::KeyboardTest {
 public:
  std::vector<int> keys;
  bool key_waiting() override { return !keys.empty(); }
  int read_key() override {
    int k = keys.front();
    keys.erase(keys.begin());
    return k;
  }
};

}  // namespace fvx::test
