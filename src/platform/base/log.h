#pragma once
// The platform log: errors and notes go to standard error, one line each.
// Tests may capture the lines instead.
#include <functional>
#include <string>

namespace platform {

class Log {
 public:
  static void Info(const std::string& message);
  static void Error(const std::string& message);
  // Replaces the output (nullptr restores standard error).
  static void SetSink(std::function<void(const std::string& level, const std::string& line)> sink);
};

}  // namespace platform
