// What the tests of the criteria editor, the numeric options form and the
// view editor share: a headless toolkit, the fake host link in the
// program's place, an AS/400 specification of a Read view, keys made of
// key codes and typed texts, and whatever a key shows captured on F9.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "host/view_record.h"
#include "records/transfer_spec.h"
#include "specs/program_host_link.h"
#include "testing/fake_host_link.h"
#include "testing/golden_screen.h"
#include "toolkit/help.h"
#include "toolkit/toolkit.h"
#include "toolkit/toolkit_test_fixture.h"
#include "ui/screen_frame.h"

namespace fvx::test {

inline constexpr int CAPTURE = tk::K_F9;

inline void add_keys(std::vector<int>& keys, int key) { keys.push_back(key); }
inline void add_keys(std::vector<int>& keys, const char* text) {
  for (const char* c = text; *c != '\0'; ++c) keys.push_back(static_cast<unsigned char>(*c));
}
inline void add_keys(std::vector<int>& keys, const std::vector<int>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
}
// Keys from key codes, typed texts and other key lists, in order.
template <typename... Parts>
std::vector<int> keys(const Parts&... parts) {
  std::vector<int> out;
  (add_keys(out, parts), ...);
  return out;
}

inline ViewField view_field(std::uint16_t number, std::uint16_t kind, std::string_view name) {
  ViewField field{};
  field.number.set(number);
  field.kind.set(kind);
  set_fixed_text(field.name, name);
  return field;
}

// A file field list: names blank-padded to 10, back to back.
inline std::vector<char> file_field_names(std::initializer_list<const char*> list) {
  std::vector<char> out;
  for (const char* name : list) {
    std::string padded(name);
    padded.resize(HOST_NAME_WIDTH, ' ');
    out.insert(out.end(), padded.begin(), padded.end());
  }
  return out;
}

// "NAME:number" for each field of a record.
inline std::vector<std::string> fields_of(const ViewRecord& record) {
  std::vector<std::string> out;
  for (const auto& f : record.fields) out.push_back(std::string(fixed_text(f.name)) + ":" + std::to_string(f.number.get()));
  return out;
}

// The view screen's menu item n (from 1), wherever its highlight is.
inline std::vector<int> view_option(int n) {
  std::vector<int> k{tk::K_HOME};
  for (int i = 1; i < n; ++i) k.push_back(tk::K_DOWN);
  k.push_back(tk::K_ENTER);
  return k;
}

// What F9 saw: the screen, the status line and the help topic in force.
struct Capture {
  std::string screen;
  std::string status;
  int help = tk::NO_HELP;
};

class ViewScreensTest : public tk::test::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    reset_spec(current_spec);
    set_fixed_text(current_spec.name, "SPEC1");
    set_fixed_text(current_spec.system_type, "AS/400");
    set_fixed_text(current_spec.view_name, "CUSTRD");
    set_fixed_text(current_spec.view_type, "Read");
    current_criteria.clear();
    current_view_record.reset();
    set_host_link(&host_);
    tk::bind_hot_key(CAPTURE, [this] {
      captures_.push_back(Capture{screen_for_golden(), tk::status_line(), tk::help_topic()});
    });
  }
  void TearDown() override {
    set_host_link(nullptr);
    current_view_record.reset();
    current_criteria.clear();
    ToolkitTest::TearDown();
  }

  static void push(const std::vector<int>& keys) {
    for (int key : keys) tk::push_keys({key});
  }
  // Runs `screen` with `keys` queued; what it wrote to standard error (the
  // texts of its message boxes) goes to stderr_.
  int run_with(const std::vector<int>& keys, const std::function<int()>& screen) {
    push(keys);
    testing::internal::CaptureStderr();
    const int result = screen();
    stderr_ = testing::internal::GetCapturedStderr();
    return result;
  }
  bool shown(std::string_view text) const { return stderr_.find(text) != std::string::npos; }

  FakeHostLink host_;
  std::vector<Capture> captures_;
  std::string stderr_;
};

}  // namespace fvx::test
