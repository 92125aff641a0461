#pragma once
// The outcome of reading outside data: the value, or a message that says
// what was wrong with the input. Readers never throw past their boundary.
#include <optional>
#include <string>
#include <utility>

namespace storage {

template <class T>
class Result {
 public:
  static Result Success(T value) { return Result(std::move(value), {}); }
  static Result Failure(std::string message) { return Result(std::nullopt, std::move(message)); }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }

  const T& value() const& { return *value_; }
  T& value() & { return *value_; }
  T&& value() && { return std::move(*value_); }

  // Empty when ok().
  const std::string& error() const { return error_; }

 private:
  Result(std::optional<T> value, std::string error) : value_(std::move(value)), error_(std::move(error)) {}

  std::optional<T> value_;
  std::string error_;
};

}  // namespace storage
