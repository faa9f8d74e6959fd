// The output of the format writers: bytes appended to a buffer the caller
// owns and sized once per transfer. Appends past its end are refused and
// remembered, so a writer never overflows it and the caller learns that the
// record did not fit.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace fvx {

class PcOutput {
 public:
  explicit PcOutput(std::span<std::uint8_t> buffer) : buffer_(buffer) {}

  std::size_t size() const { return used_; }
  std::size_t room() const { return buffer_.size() - used_; }
  bool overflowed() const { return overflowed_; }
  std::span<const std::uint8_t> bytes() const { return buffer_.first(used_); }

  void put(std::uint8_t byte) {
    if (std::span<std::uint8_t> at = reserve(1); !at.empty()) at[0] = byte;
  }
  void put(std::span<const std::uint8_t> data) {
    if (std::span<std::uint8_t> at = reserve(data.size()); !at.empty()) std::memcpy(at.data(), data.data(), data.size());
  }
  void put(std::string_view text) {
    if (std::span<std::uint8_t> at = reserve(text.size()); !at.empty()) std::memcpy(at.data(), text.data(), text.size());
  }
  void fill(std::uint8_t byte, std::size_t count) {
    if (std::span<std::uint8_t> at = reserve(count); !at.empty()) std::fill(at.begin(), at.end(), byte);
  }
  // The next n bytes, to be written in place (for conversions done where
  // they land); empty, and the output marked overflowed, when they do not
  // fit. Reserving 0 bytes gives an empty span and is not an overflow.
  std::span<std::uint8_t> reserve(std::size_t n) {
    if (overflowed_ || n > room()) {
      overflowed_ = overflowed_ || n > 0;
      return {};
    }
    std::span<std::uint8_t> at = buffer_.subspan(used_, n);
    used_ += n;
    return at;
  }
  // Gives back the bytes after `mark` (an earlier size()) and forgets an
  // overflow: how a failed or refused record is taken out again.
  void rewind(std::size_t mark) {
    used_ = std::min(mark, used_);
    overflowed_ = false;
  }
  void clear() { rewind(0); }

 private:
  std::span<std::uint8_t> buffer_;
  std::size_t used_ = 0;
  bool overflowed_ = false;
};

}  // namespace fvx
