#include "shell/analytics.h"

#include "platform/engine.h"
#include "platform/log.h"

namespace shell {

void SendEvent(const std::string& event) {
  if (auto* sink = platform::Engine::Current().GetService<Analytics>()) {
    sink->Record(event);
    return;
  }
  platform::Log::Info("analytics event \"" + event + "\"");
}

}  // namespace shell
