#pragma once
// What a window's loop does once its picture stands still: it sleeps until
// the engine says work is due (never, when nothing is), passes the sleep to
// the clock and runs a frame that stands for one frame's time only. Tests
// that step frames back to back never see what waits on a sleeping window.
#include <cmath>

#include "platform/core/engine.h"

namespace testsupport {

// False, and no frame, when nothing is due.
inline bool SleepUntilWorkThenFrame(platform::Engine& engine, double frameSeconds) {
  const double sleep = engine.SecondsUntilWork();
  if (std::isinf(sleep)) return false;
  engine.PassIdleTime(sleep);
  engine.Frame(frameSeconds);
  return true;
}

// Sleeps and steps until nothing is due within `seconds` (a still screen's
// first wakes done), at most a hundred times.
inline void SleepUntilNothingDueWithin(platform::Engine& engine, double seconds, double frameSeconds) {
  for (int wakes = 0; wakes < 100 && engine.SecondsUntilWork() < seconds; ++wakes)
    SleepUntilWorkThenFrame(engine, frameSeconds);
}

}  // namespace testsupport
