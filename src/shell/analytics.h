#pragma once
// Named usage events. The app records them through whatever sink the engine
// holds; without one they go to the log, so nothing is lost or sent by
// surprise.
#include <string>

namespace shell {

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void Record(const std::string& event) = 0;
};

// Records the event with the current engine's sink (the log when none is set).
void SendEvent(const std::string& event);

}  // namespace shell
