#include "platform/base/log.h"

#include <cstdio>
#include <mutex>

namespace platform {
namespace {

// Lines may come from worker threads; one at a time, and never to a sink
// that has been replaced.
std::mutex& SinkMutex() {
  static std::mutex mutex;
  return mutex;
}

std::function<void(const std::string&, const std::string&)>& Sink() {
  // The one piece of process-wide state of the engine: where log lines go.
  static std::function<void(const std::string&, const std::string&)> sink;
  return sink;
}

void Write(const char* level, const std::string& message) {
  std::lock_guard lock(SinkMutex());
  if (Sink()) {
    Sink()(level, message);
    return;
  }
  std::fprintf(stderr, "[%s] %s\n", level, message.c_str());
}

}  // namespace

void Log::Info(const std::string& message) { Write("info", message); }
void Log::Error(const std::string& message) { Write("error", message); }
void Log::SetSink(std::function<void(const std::string&, const std::string&)> sink) {
  std::lock_guard lock(SinkMutex());
  Sink() = std::move(sink);
}

}  // namespace platform
