/*
 * Gives the time for file names from the wall clock, or from a start time stored as an engine
 * service plus that engine's unscaled time.
 */
#include "platform/services/file_clock.h"

#include <cstdio>
#include <memory>

#include "platform/core/engine.h"

namespace platform {
namespace {

struct SimulatedStart {
  std::time_t start;
};

}  // namespace

std::time_t FileClock::Now() {
  if (Engine::HasCurrent()) {
    Engine& engine = Engine::Current();
    // Without this service, set by Simulate, the wall clock below answers. The cast drops
    // fractions: start 1000 and 2.9 seconds give 1002.
    if (auto* simulated = engine.GetService<SimulatedStart>())
      return simulated->start + static_cast<std::time_t>(engine.time.unscaledTime);
  }
  return std::time(nullptr);
}

void FileClock::Simulate(Engine& engine, std::time_t start) {
  engine.SetService(std::make_shared<SimulatedStart>(SimulatedStart{start}));
}

std::string TimeStamp(const std::tm& t) {
  char stamp[32];
  // tm counts years from 1900 and months from 0, so 124 and 2 print as 202403.
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d_%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                t.tm_hour, t.tm_min, t.tm_sec);
  return stamp;
}

std::tm LocalTime(std::time_t when) {
  std::tm out{};
  localtime_r(&when, &out);
  return out;
}

}  // namespace platform
