// A host application for tests of the host link: attached to a block of the
// fake emulator, it reads each request from the screen on Enter, records it
// and writes the reply a test script gives, framed as the real host frames
// it (marker, reply code, length field, data at position 9).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "testing/fake_emulator.h"

namespace fvx::test {

struct HostRequest {
  std::uint8_t code = 0;
  std::uint16_t length = 0;
  bool packed = false;
  std::vector<std::uint8_t> data;  // the `length` screen bytes from position 9
  std::string text() const;        // data as ASCII (code page 037)
};

struct HostReply {
  bool answer = true;            // false: the host never answers this Enter
  std::uint8_t marker = 0xFF;
  std::uint8_t code = 0;
  std::vector<std::uint8_t> data;  // written at position 9 as given
  bool packed = false;
  int length = -1;               // length field; -1: the size of data
};

// A reply carrying an ASCII text, converted to EBCDIC.
HostReply text_reply(std::uint8_t code, const std::string& ascii);
// An error reply (0xFB) with its packed error group.
HostReply error_reply(std::uint8_t error, std::uint8_t detail = 0);
std::vector<std::uint8_t> ebcdic(const std::string& ascii);

class ScriptedHost {
 public:
  // Attaches itself to the emulator's Enter; with attach false another
  // double (the sign-on host) hands it the Enters of the host application.
  explicit ScriptedHost(FakeEmulator& emulator, int block = 0, bool attach = true);

  // The reply to each request: `respond` when set, else the next queued
  // reply, else an empty reply with code 0.
  std::function<HostReply(const HostRequest&)> respond;
  std::deque<HostReply> queued;
  std::vector<HostRequest> requests;

  std::vector<std::uint8_t> request_codes() const;
  // Reads the request, writes the reply; false when the host stays silent.
  bool on_enter(FakeEmulator& emulator, int block);

 private:
  int block_;
};

}  // namespace fvx::test
