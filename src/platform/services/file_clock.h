#pragma once
// The moment that names files (restore points, world pictures). In a window
// it is the wall clock. In a simulated run it is the wall clock at the start
// plus the simulated time, so the files of a script are named alike on every
// run, whatever the machine's speed: an hour of `wait` is an hour apart.
// File names carry its local time as "20240303_140509".
#include <ctime>
#include <string>

namespace platform {

class Engine;

class FileClock {
 public:
  // The time for the current engine.
  static std::time_t Now();
  // Makes `engine`'s clock start at `start` and run with its simulated time.
  static void Simulate(Engine& engine, std::time_t start);
};

// "20240303_140509" for that local time.
std::string TimeStamp(const std::tm& localTime);

// The clock's local time, for file names.
std::tm LocalTime(std::time_t when);

}  // namespace platform
