// Results at the platform's edges (files, shared memory): a value, or the
// system error number with a message saying what failed.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace fvx::dos {

struct Error {
  int code = 0;  // errno, or 0 when the failure has no system error number
  std::string message;
};

template <class T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT(google-explicit-constructor)
  Result(Error error) : error_(std::move(error)) {}  // NOLINT(google-explicit-constructor)

  bool ok() const { return value_.has_value(); }
  T& value() { return *value_; }
  const T& value() const { return *value_; }
  const Error& error() const { return error_; }

 private:
  std::optional<T> value_;
  Error error_;
};

// Error from the current errno, with what was being done.
Error last_error(const std::string& what);

}  // namespace fvx::dos
