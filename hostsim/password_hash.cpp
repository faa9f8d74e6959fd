// Making and checking the stored password hashes (PBKDF2-HMAC-SHA-256).
#include "hostsim/password_hash.h"

#include <array>
#include <optional>
#include <random>
#include <vector>

#include "hostsim/sha256.h"

namespace hostsim {
namespace {

// Builds a stored password form from scheme, iteration count, salt and PBKDF2 hash, and checks a
// password by repeating the derivation with the values read from that form. Because the count and
// salt travel with the hash, a changed default does not invalidate older entries. Checking parses
// and bounds the four parts before the costly derivation starts.
constexpr std::string_view SCHEME = "pbkdf2-sha256";
// Applies to new hashes only; checking takes the salt at the length it was stored with.
constexpr std::size_t SALT_BYTES = 16;
// A stored form asking for more work than this is refused, so that an edited
// database cannot make every sign-on hang.
constexpr std::uint32_t MAX_ITERATIONS = 5'000'000;

std::span<const std::uint8_t> bytes_of(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string to_hex(std::span<const std::uint8_t> bytes) {
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string hex;
  for (std::uint8_t b : bytes) {
    hex += DIGITS[b >> 4];
    hex += DIGITS[b & 0x0F];
  }
  return hex;
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// An odd number of digits or a character outside hexadecimal gives nothing, while empty text gives
// an empty list.
std::optional<std::vector<std::uint8_t>> from_hex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int high = hex_value(hex[i]);
    int low = hex_value(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
  }
  return bytes;
}

// Splits "a$b$c$d" into its four parts.
std::optional<std::array<std::string_view, 4>> split_stored(std::string_view stored) {
  std::array<std::string_view, 4> parts;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    std::size_t end = stored.find('$');
    // A separator must follow the first three parts and must not follow the fourth, so both
    // "a$b$c" and "a$b$c$d$e" are refused.
    if ((end == std::string_view::npos) != (i == parts.size() - 1)) return std::nullopt;
    parts[i] = stored.substr(0, end);
    if (end != std::string_view::npos) stored.remove_prefix(end + 1);
  }
  return parts;
}

std::optional<std::uint32_t> parse_iterations(std::string_view text) {
  // Seven digits reach at most 9,999,999, so the sum below cannot overflow 32 bits before it is
  // compared with the limit.
  if (text.empty() || text.size() > 7) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint32_t>(c - '0');
  }
  if (value == 0 || value > MAX_ITERATIONS) return std::nullopt;
  return value;
}

}  // namespace

std::string make_password_hash(std::string_view password, std::span<const std::uint8_t> salt,
                               std::uint32_t iterations) {
  Sha256Digest hash = pbkdf2_sha256(bytes_of(password), salt, iterations);
  return std::string(SCHEME) + "$" + std::to_string(iterations) + "$" + to_hex(salt) + "$" + to_hex(hash);
}

std::string make_password_hash(std::string_view password, std::uint32_t iterations) {
  std::random_device random;
  std::array<std::uint8_t, SALT_BYTES> salt{};
  // Fresh random bytes give the same password a different stored form on another call; the cast
  // keeps the low eight bits of each draw.
  for (auto& b : salt) b = static_cast<std::uint8_t>(random());
  return make_password_hash(password, salt, iterations);
}

bool verify_password(std::string_view stored, std::string_view password) {
  auto parts = split_stored(stored);
  if (!parts || (*parts)[0] != SCHEME) return false;
  auto iterations = parse_iterations((*parts)[1]);
  auto salt = from_hex((*parts)[2]);
  auto expected = from_hex((*parts)[3]);
  // The size check must come before the comparison, which indexes the stored hash by the 32 bytes
  // of the computed one.
  if (!iterations || !salt || !expected || expected->size() != 32) return false;
  Sha256Digest hash = pbkdf2_sha256(bytes_of(password), *salt, *iterations);
  std::uint8_t difference = 0;  // compare every byte, whatever the first mismatch
  // XOR leaves a bit set wherever two bytes differ and OR keeps it, so the result is zero only
  // when the hashes are equal.
  for (std::size_t i = 0; i < hash.size(); ++i) difference |= static_cast<std::uint8_t>(hash[i] ^ (*expected)[i]);
  return difference == 0;
}

}  // namespace hostsim
