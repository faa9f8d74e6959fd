// SHA-256, HMAC and PBKDF2 against published vectors, and the stored form
// of the host's password hashes.
#include "hostsim/sha256.h"

#include <gtest/gtest.h>

#include <string>

#include "hostsim/password_hash.h"

namespace hostsim {
namespace {

std::span<const std::uint8_t> bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

std::string hex(const Sha256Digest& d) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (auto b : d) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

TEST(Sha256Test, PublishedVectors) {
  struct {
    std::string input;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      // two blocks: the padding spills over
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000, 'a'), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
  };
  for (const auto& c : cases) EXPECT_EQ(hex(sha256(bytes(c.input))), c.digest) << c.input.size();
}

TEST(Sha256Test, HmacAndPbkdf2Vectors) {
  // HMAC-SHA-256 test case 2 of RFC 4231, and a key longer than a block (case 6).
  EXPECT_EQ(hex(hmac_sha256(bytes("Jefe"), bytes("what do ya want for nothing?"))),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  EXPECT_EQ(hex(hmac_sha256(bytes(std::string(131, '\xaa')),
                            bytes("Test Using Larger Than Block-Size Key - Hash Key First"))),
            "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
  // PBKDF2-HMAC-SHA-256 of RFC 7914, first 32 bytes.
  EXPECT_EQ(hex(pbkdf2_sha256(bytes("passwd"), bytes("salt"), 1)),
            "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc");
  EXPECT_EQ(hex(pbkdf2_sha256(bytes("password"), bytes("salt"), 4096)),
            "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
}

TEST(PasswordHashTest, StoredFormChecksThePasswordOnly) {
  std::string stored = make_password_hash("PW01", 10);
  EXPECT_EQ(stored.find("PW01"), std::string::npos);
  EXPECT_TRUE(verify_password(stored, "PW01"));
  EXPECT_FALSE(verify_password(stored, "PW02"));
  EXPECT_FALSE(verify_password(stored, "pw01"));
  // Two hashes of one password differ by their salt.
  EXPECT_NE(stored, make_password_hash("PW01", 10));
}

TEST(PasswordHashTest, MalformedStoredFormsMatchNothing) {
  std::string good = make_password_hash("X", 5);
  const std::string cases[] = {
      "",
      "X",
      "pbkdf2-sha256$5$00$00",                                       // hash too short
      "md5$5" + good.substr(good.find('$', 14)),                     // other scheme
      "pbkdf2-sha256$0" + good.substr(good.find('$', 14)),           // no work
      "pbkdf2-sha256$99999999" + good.substr(good.find('$', 14)),    // too much work
      good.substr(0, good.size() - 1) + "g",                         // not hex
      good + "$",                                                    // extra part
  };
  for (const auto& stored : cases) EXPECT_FALSE(verify_password(stored, "X")) << stored;
  EXPECT_TRUE(verify_password(good, "X"));
}

}  // namespace
}  // namespace hostsim
