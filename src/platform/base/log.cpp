#include "platform/base/log.h"

#include <cstdio>


namespace platform {
namespace {

std::function<void(const std::string&, const std::string&)>& Sink() {
  // The one piece of process-wide state of the engine: where log lines go.
  static std::function<void(const std::string&, const std::string&)> sink;
  return sink;
}

void Write(const char* level, const std::string& message) {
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
  Sink() = std::move(sink);
}

}  // namespace platform
