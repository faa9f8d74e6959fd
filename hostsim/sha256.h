// SHA-256 and the HMAC and PBKDF2 built on it, for the host's password
// hashes. Small and self-contained; speed does not matter here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace hostsim {

using Sha256Digest = std::array<std::uint8_t, 32>;

class Sha256 {
 public:
  Sha256();
  void update(std::span<const std::uint8_t> data);
  Sha256Digest finish();

 private:
  void compress(const std::uint8_t* block);

  std::array<std::uint32_t, 8> state_;
  std::array<std::uint8_t, 64> buffer_{};
  std::size_t buffered_ = 0;
  std::uint64_t total_bytes_ = 0;
};

Sha256Digest sha256(std::span<const std::uint8_t> data);
Sha256Digest hmac_sha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message);
// PBKDF2 with HMAC-SHA-256, one 32-byte output block.
Sha256Digest pbkdf2_sha256(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt,
                           std::uint32_t iterations);

}  // namespace hostsim
