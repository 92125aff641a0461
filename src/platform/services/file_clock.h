#pragma once
// The moment that names files (restore points, world pictures). In a window
// it is the wall clock. In a simulated run it is the wall clock at the start
// plus the simulated time, so the files of a script are named alike on every
// run, whatever the machine's speed: an hour of `wait` is an hour apart.
#include <ctime>

namespace platform {

class Engine;

class FileClock {
 public:
  // The time for the current engine.
  static std::time_t Now();
  // Makes `engine`'s clock start at `start` and run with its simulated time.
  static void Simulate(Engine& engine, std::time_t start);
};

}  // namespace platform
