/*
 * Logs a usage event and hands it to the current engine's sink, first installing an EventRecorder
 * if the engine holds none.
 */
#include "shell/analytics.h"

#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "shell/event_recorder.h"

namespace shell {

void SendEvent(const std::string& event) {
  platform::Engine& engine = platform::Engine::Current();
  if (!engine.GetService<Analytics>()) engine.SetService<Analytics>(EventRecorder::FromSettings(engine.tasks));
  platform::Log::Info("analytics event \"" + event + "\"");
  engine.GetService<Analytics>()->Record(event);
}

}  // namespace shell
