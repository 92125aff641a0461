#pragma once
// The wall clock of the benchmarks that time a part of a round themselves.
#include <chrono>

namespace benchclock {

inline double MillisecondsSince(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace benchclock
