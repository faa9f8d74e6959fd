// Salted password hashes as the host database stores them, for the sign-on
// users and the application user IDs: never the password itself.
//
// Stored form:  pbkdf2-sha256$ITERATIONS$SALT$HASH
// with SALT (16 bytes) and HASH (32 bytes) in lower-case hexadecimal.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace hostsim {

inline constexpr std::uint32_t PASSWORD_HASH_ITERATIONS = 20000;

// A new stored form with a random salt.
std::string make_password_hash(std::string_view password,
                               std::uint32_t iterations = PASSWORD_HASH_ITERATIONS);
// The stored form for a given salt (tests, reproducible scripts).
std::string make_password_hash(std::string_view password, std::span<const std::uint8_t> salt,
                               std::uint32_t iterations);
// True when password matches the stored form; a malformed stored form
// matches nothing.
bool verify_password(std::string_view stored, std::string_view password);

}  // namespace hostsim
