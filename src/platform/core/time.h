#pragma once
#include <cstdint>

namespace platform {

// The frame clock. Advanced by the engine each frame by the time the frame
// stands for: real time in the window, 1/60 s a frame when simulated.
struct Time {
  double time = 0;
  double deltaTime = 0;
  double unscaledTime = 0;
  std::int64_t frameCount = 0;
};

}  // namespace platform
