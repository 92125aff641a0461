#pragma once
// The app's usage events: each is appended, with its time, as one JSON line
// to a local events file (kept under a size bound, oldest lines dropped),
// and, where the settings name an endpoint, sent to it in batches. All file
// and network work happens on a worker thread, so recording costs the
// interface thread a queue push; a failure is logged and never reaches the
// app. With the setting "analytics" false nothing is recorded at all.
//
// A batch is POSTed as {"events": [{"time": "2026-12-24T18:05:09Z",
// "name": "Planner Click"}, ...]}; a batch that is not taken (no answer,
// or not a 2xx status) is sent again with the next one.
#include <filesystem>
#include <memory>
#include <string>

#include "shell/analytics.h"

namespace shell {

struct EventRecorderOptions {
  bool enabled = true;
  std::filesystem::path file;  // the local events file
  std::string url;             // where batches go; empty: kept locally only
  std::size_t maxFileBytes = 256 * 1024;
  std::size_t batchSize = 20;  // events that make a batch worth sending
  long timeoutMs = 10000;
};

class EventRecorder final : public Analytics {
 public:
  explicit EventRecorder(EventRecorderOptions options);
  ~EventRecorder() override;

  // The recorder the settings describe.
  static std::shared_ptr<EventRecorder> FromSettings();

  void Record(const std::string& event) override;
  // Sends what is waiting even if it makes no full batch (the app quits).
  void Flush();
  // Events recorded and not yet sent (for tests and the app's end).
  std::size_t unsent() const;

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

}  // namespace shell
