#include "shell/analytics.h"

#include "platform/core/engine.h"
#include "platform/base/log.h"

namespace shell {

void SendEvent(const std::string& event) {
  if (auto* sink = platform::Engine::Current().GetService<Analytics>()) {
    sink->Record(event);
    return;
  }
  platform::Log::Info("analytics event \"" + event + "\"");
}

}  // namespace shell
