// Test helpers: the shipped files read as the program reads them, and a
// fixture emulator at a private image.
#include "testing/emulator_fixture.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "session/charset.h"
#include "session/control_block.h"
#include "session/session.h"

namespace emu::test {

namespace {

// Lines as the program reads them: at most 79 characters, bytes below 32
// dropped, ending at line feed, form feed or Ctrl-Z. Empty lines stay.
std::vector<std::string> read_lines(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  std::vector<std::string> lines;
  std::string line;
  for (char c; in.get(c);) {
    if (c == '\n' || c == '\f' || c == 26) {
      lines.push_back(line);
      line.clear();
      if (c == 26) return lines;
      continue;
    }
    if (static_cast<unsigned char>(c) >= 32 && line.size() < 79) line += c;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The next pair of hex characters (digits, upper-case A-F) at or after pos;
// 0 at a ";" or the end of the line.
std::uint8_t parse_hex_pair(const std::string& line, std::size_t& pos) {
  auto hex_start = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
  auto value = [](char c) { return c <= '9' ? c - '0' : c - 'A' + 10; };
  while (pos < line.size() && line[pos] != ';' && !hex_start(line[pos])) ++pos;
  if (pos >= line.size() || line[pos] == ';' || pos + 1 >= line.size()) return 0;
  const int v = value(line[pos]) * 16 + value(line[pos + 1]);
  pos += 2;
  return static_cast<std::uint8_t>(v);
}

std::optional<std::string> quoted(const std::string& line) {
  const auto first = line.find('"');
  if (first == std::string::npos) return std::nullopt;
  const auto second = line.find('"', first + 1);
  if (second == std::string::npos) return std::nullopt;
  return line.substr(first + 1, second - first - 1);
}

// A number line: the first digit and the character behind it, 1-based.
std::optional<int> number(const std::string& line) {
  const auto at = line.find_first_of("0123456789");
  if (at == std::string::npos || at + 1 >= line.size()) return std::nullopt;
  const int n = (line[at] - '0') * 10 + (line[at + 1] - '0');
  return n > 0 ? n - 1 : 0;
}

}  // namespace

std::optional<fvx::ScanCodeTable> compile_keyscan(const std::string& path) {
  bool ok = false;
  const auto lines = read_lines(path, ok);
  if (!ok) return std::nullopt;
  fvx::ScanCodeTable table;
  for (auto& entry : table) entry = {0x0F, 0};
  std::size_t i = 0;
  for (; i < lines.size(); ++i) {
    if (lines[i].empty()) return std::nullopt;
    if (lines[i].compare(0, 7, "KEYSCAN") == 0) break;
  }
  if (i == lines.size()) return std::nullopt;
  i += 5;  // the KEYSCAN line and the four behind it
  if (i > lines.size() || lines[i - 1].empty()) return table;
  for (; i < lines.size() && !lines[i].empty() && lines[i][0] == ' '; ++i) {
    std::size_t pos = 1;
    const std::uint8_t c = parse_hex_pair(lines[i], pos);
    if (c == 0 || c > 0x7F) continue;
    std::uint8_t s = parse_hex_pair(lines[i], pos);
    if (s == 0) continue;
    if (s == 0x57) {
      s = parse_hex_pair(lines[i], pos);
      if (s == 0) continue;
      table[c].shift_kind = 1;
    }
    table[c].scan_code = s;
  }
  return table;
}

std::optional<SignonDescription> read_signon_file(const std::string& path) {
  bool ok = false;
  const auto lines = read_lines(path, ok);
  if (!ok) return std::nullopt;
  std::size_t i = 0;
  bool system_38 = false;
  for (; i < lines.size(); ++i) {
    if (lines[i].empty()) return std::nullopt;
    if (lines[i].compare(0, 9, "SYSTEM 36") == 0 || lines[i].compare(0, 6, "AS/400") == 0) break;
    if (lines[i].compare(0, 9, "SYSTEM 38") == 0) {
      system_38 = true;
      break;
    }
  }
  const std::size_t needed = system_38 ? 9 : 15;
  if (i + needed > lines.size()) return std::nullopt;
  SignonDescription d;
  auto signature = quoted(lines[i + 1]);
  auto signoff = quoted(lines[i + 2]);
  if (!signature || !signoff) return std::nullopt;
  d.signature = *signature;
  d.signoff_command = *signoff;
  std::vector<int> positions;
  for (std::size_t k = i + 3; k + 1 < i + needed + 1; k += 2) {
    auto row = number(lines[k]);
    auto column = number(lines[k + 1]);
    if (!row || !column) return std::nullopt;
    positions.push_back(*row * 80 + *column);
  }
  d.signature_position = positions[0];
  d.user = positions[1];
  d.password = positions[2];
  if (!system_38) {
    d.menu = positions[3];
    d.library = positions[4];
    d.procedure = positions[5];
  }
  return d;
}

fvx::ResultCode sign_on(const SignonDescription& description, const std::vector<std::string>& values) {
  const int positions[] = {description.user, description.password, description.menu, description.library,
                           description.procedure};
  for (std::size_t i = 0; i < values.size() && i < 5; ++i) {
    const int position = positions[i];
    const std::string& value = values[i];
    if (position < 0 || value.empty()) continue;
    fvx::last_cursor = static_cast<std::uint16_t>(fvx::cursor_position());
    if (fvx::last_cursor != position) {
      if (fvx::ResultCode rc = fvx::move_cursor_to(position); rc != fvx::RC_OK) return rc;
    }
    if (fvx::ResultCode rc = fvx::type_text(value.c_str(), 15); rc != fvx::RC_OK) return rc;
    if (fvx::cursor_position() == position + static_cast<int>(value.size())) {
      if (fvx::ResultCode rc = fvx::send_key(fvx::KEY_FIELD_EXIT, true, 15); rc != fvx::RC_OK) return rc;
    }
  }
  return fvx::press_enter_and_wait(90);
}

std::string screen_ascii(int position, std::size_t n) {
  std::vector<std::uint8_t> bytes(n);
  EXPECT_EQ(fvx::read_screen(position, n, bytes.data()), n);
  fvx::to_ascii(bytes.data(), n);
  return std::string(bytes.begin(), bytes.end());
}

fvx::ResultCode send_request(std::uint8_t code, const std::string& ascii_data) {
  const auto n = static_cast<int>(ascii_data.size());
  const std::uint8_t header[4] = {code, static_cast<std::uint8_t>(0xF0 + (n >> 8)),
                                  static_cast<std::uint8_t>(0xF0 + ((n >> 4) & 0x0F)),
                                  static_cast<std::uint8_t>(0xF0 + (n & 0x0F))};
  std::vector<std::uint8_t> data(ascii_data.begin(), ascii_data.end());
  fvx::write_screen(4, 4, header);
  if (!data.empty()) {  // a count of 0 would mean "up to a zero byte"
    fvx::to_ebcdic(data.data(), data.size());
    fvx::write_screen(9, data.size(), data.data());
  }
  return fvx::press_enter_and_wait(90);
}

std::string data_file(const std::string& name) {
  const char* source = std::getenv("FERROVEX_SOURCE_DIR");
  return std::string(source != nullptr && *source != '\0' ? source : EMU5250_SOURCE_TREE) + "/data/" + name;
}

std::string private_directory(const std::string& name) {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("emu5250-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" +
                               info->name() + "-" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

TestEmulator::TestEmulator(const EmulatorSetup& setup, const HostConnectionFactory& hosts)
    : directory_(private_directory("image")), image_path_(directory_ + "/pcmem") {
  auto started = Emulator::start(image_path_, setup, hosts);
  if (!started.ok()) {
    ADD_FAILURE() << started.error().message;
    return;
  }
  emulator_ = std::move(started.value());
  setenv("FERROVEX_PCMEM", image_path_.c_str(), 1);
  fvx::reset_session_state();
  auto table = compile_keyscan(data_file("emu5250.cfs"));
  EXPECT_TRUE(table.has_value());
  if (table) fvx::scan_code_table = *table;
}

TestEmulator::~TestEmulator() {
  fvx::reset_session_state();
  if (emulator_) emulator_->stop();
  std::filesystem::remove_all(directory_);
}

}  // namespace emu::test
