#pragma once
// The one way tests wait for work on other threads: check a condition
// until it holds or a time limit passes, never by counting frames (a
// loaded machine runs the frames faster than the threads). The limit is
// generous; a healthy run returns as soon as the condition holds.
#include <chrono>
#include <thread>

#include "platform/core/engine.h"

namespace testsupport {

inline constexpr std::chrono::milliseconds kThreadLimit{20000};

// True once `done()` holds; false when the limit passed first.
template <class Done>
bool WaitFor(Done done, std::chrono::milliseconds limit = kThreadLimit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// The same, running a frame of `frameSeconds` between checks, so outcomes
// posted back to the main thread are delivered.
template <class Done>
bool FramesUntil(platform::Engine& engine, Done done, double frameSeconds = 1.0 / 60,
                 std::chrono::milliseconds limit = kThreadLimit) {
  return WaitFor(
      [&] {
        if (done()) return true;
        engine.Frame(frameSeconds);
        return bool(done());
      },
      limit);
}

}  // namespace testsupport
