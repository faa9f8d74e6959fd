// The fake emulator with the scripted host, the private directory and the
// requests of the engine's loop tests.
#include "transfer/engine_test_support.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "codepage/code_page_037.h"
#include "records/transfer_spec.h"
#include "session/session.h"

namespace fvx::test {

// Keys come out in the order they were pressed. Call this only after key_waiting() returns true,
// since front() on an empty vector is undefined.
int ScriptedKeyboard::read_key() {
  const int key = waiting_.front();
  waiting_.erase(waiting_.begin());
  ++keys_read;
  return key;
}

void EngineTest::SetUp() {
  emu.install();
  ASSERT_GE(find_emulator(), 0);
  ASSERT_EQ(select_session(1), RC_OK);
  dos::set_keyboard(&keyboard);
  // mkdtemp writes the chosen name over the X's, so this must be a writable array.
  char pattern[] = "/tmp/fvx-engine-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  directory_ = pattern;
  old_directory_ = std::filesystem::current_path().string();
  // Relative names such as "pc.dat" now resolve inside the private directory.
  std::filesystem::current_path(directory_);
  reset_spec(current_spec);
  current_criteria.clear();
  set_spec("AS/400", 0);
}

void EngineTest::TearDown() {
  // The keyboard is a member of this fixture, so the pointer to it must not outlast the test.
  dos::set_keyboard(nullptr);
  // Step out of the directory before it is deleted.
  std::filesystem::current_path(old_directory_);
  std::filesystem::remove_all(directory_);
  reset_session_state();
}

void EngineTest::set_spec(const std::string& system_type, int format) {
  set_fixed_text(current_spec.system_type, system_type);
  // Holds one digit, so `format` must be 0 to 9: 3 gives "3", but 10 would give ':'.
  const char digit[2] = {static_cast<char>('0' + format), 0};
  set_fixed_text(current_spec.file_format, digit);
}

TransferRequest EngineTest::make_request(std::uint16_t system_type, std::uint16_t direction, int format,
                                         const std::string& view, char type, const std::string& file) {
  TransferRequest request{};
  request.logon.system_type.set(system_type);
  request.direction.set(direction);
  request.file_format.set(static_cast<std::uint16_t>(format));
  request.replace_pc_file.set(1);
  std::string padded = view;
  // Pads or cuts the name to seven characters, so the type letter is always the eighth: "VIEW" and
  // 'R' give "VIEW   R".
  padded.resize(7, ' ');
  padded += type;
  std::memcpy(request.view, padded.data(), 8);
  // The request starts zeroed and the last byte is never copied to, so a long name is cut but
  // still terminated.
  std::strncpy(request.pc_file_name, file.c_str(), sizeof request.pc_file_name - 1);
  request.member_type.set(1);
  request.replace_member.set(2);
  // Also changes current_spec, which therefore matches the latest request made.
  set_spec(system_type == 1 ? "System 36" : system_type == 2 ? "System 38" : "AS/400", format);
  return request;
}

std::string EngineTest::read_file(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // A file that cannot be opened gives an empty string, just as an empty file does.
  return text.str();
}

void EngineTest::write_file(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary);
  out << bytes;
}

std::vector<std::uint8_t> EngineTest::ebcdic(const std::string& text) {
  static const auto table = emu::ascii_to_code_page_037();
  std::vector<std::uint8_t> out;
  // Without the cast, a character above 0x7F could become a negative index where char is signed.
  for (char c : text) out.push_back(table[static_cast<unsigned char>(c)]);
  return out;
}

std::string EngineTest::ascii(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  for (std::uint8_t b : bytes) out += static_cast<char>(emu::CODE_PAGE_037_TO_ASCII[b]);
  return out;
}

}  // namespace fvx::test
