#pragma once
// Named usage events. The app records them through the sink the engine
// holds: the settings' EventRecorder unless a test set another one.
#include <string>

namespace shell {

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void Record(const std::string& event) = 0;
};

// Records the event with the current engine's sink (and in the log).
void SendEvent(const std::string& event);

}  // namespace shell
