// A headless toolkit for each test, with a fixed clock for the title line.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "dos/clock.h"
#include "toolkit/toolkit.h"

namespace fvx::tk::test {

class FixedClock final : public dos::Clock {
 public:
  dos::LocalTime now{2026, 12, 30, 14, 5, 0};
  std::uint32_t seconds() override { return 1000; }
  dos::LocalTime local_time() override { return now; }
  void poll_pause(std::uint32_t) override {}
};

class ToolkitTest : public testing::Test {
 protected:
  void SetUp() override {
    dos::set_clock(&clock_);
    StartOptions options;
    options.backend = BackendChoice::Headless;
    options.help_file = "no-such-help-file.hlp";
    ASSERT_EQ(start(options), 0);
  }
  void TearDown() override {
    end();
    dos::set_clock(nullptr);
  }
  // The screen rows from `first` to `last`, each cut of trailing blanks.
  static std::string rows(int first, int last) {
    std::string out;
    for (int r = first; r <= last; ++r) {
      std::string row = screen_row(r);
      row.erase(row.find_last_not_of(' ') + 1);
      out += row + "\n";
    }
    return out;
  }

  FixedClock clock_;
};

}  // namespace fvx::tk::test
