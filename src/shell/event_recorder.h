#pragma once
// The app's usage events: each is appended, with its time, as one JSON line
// to a local events file (kept under a size bound, oldest lines dropped),
// and, where the settings name an endpoint, sent to it in batches. Events
// not yet taken by the endpoint are kept in a file of their own until they
// are, so none is lost with the run: what is left is sent when the recorder
// ends (the app quits; bounded by a short time), and what even that could
// not send goes at the next start. All file and network work is done by
// jobs of the engine's task runner, one at a time, so recording costs the
// interface thread a queue push; a failure is logged and never reaches the
// app. With the setting "analytics" false nothing is recorded at all.
//
// A batch is POSTed as {"events": [{"time": "2026-12-24T18:05:09Z",
// "name": "Planner Click"}, ...]}; a batch that is not taken (no answer,
// or not a 2xx status) is sent again with the next one.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/task_runner.h"
#include "shell/analytics.h"

namespace shell {

struct EventRecorderOptions {
  bool enabled = true;
  std::filesystem::path file;        // the local events file
  std::filesystem::path unsentFile;  // the events the endpoint has not taken yet
  std::string url;                   // where batches go; empty: kept locally only
  std::size_t maxFileBytes = 256 * 1024;
  std::size_t batchSize = 20;  // events that make a batch worth sending
  long timeoutMs = 10000;
  long endTimeoutMs = 2000;  // the send at the recorder's end takes at most this long
};

class EventRecorder final : public Analytics {
 public:
  EventRecorder(EventRecorderOptions options, platform::TaskRunner& runner);
  // Waits for its jobs, then sends what is still unsent, within endTimeoutMs.
  ~EventRecorder() override;

  // The recorder the settings describe.
  static std::shared_ptr<EventRecorder> FromSettings(platform::TaskRunner& runner);

  void Record(const std::string& event) override;
  // Sends what is waiting even if it makes no full batch.
  void Flush();
  // Events recorded and not yet sent.
  std::size_t unsent() const;

 private:
  struct Shared;
  void Post(bool sendEvenIfFew, bool takeRecorded = true);

  std::shared_ptr<Shared> shared_;
  platform::TaskRunner& runner_;
  std::vector<platform::TaskWatch> jobs_;
};

}  // namespace shell
