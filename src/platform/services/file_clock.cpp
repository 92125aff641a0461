/*
 * Now gives the wall clock unless Simulate has put a SimulatedStart into the current engine.
 */
#include "platform/services/file_clock.h"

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
    // With a start of 1000 and 90.7 seconds of unscaled time this gives 1090, since the cast drops
    // the fraction.
    if (auto* simulated = engine.GetService<SimulatedStart>())
      return simulated->start + static_cast<std::time_t>(engine.time.unscaledTime);
  }
  return std::time(nullptr);
}

void FileClock::Simulate(Engine& engine, std::time_t start) {
  engine.SetService(std::make_shared<SimulatedStart>(SimulatedStart{start}));
}

}  // namespace platform
