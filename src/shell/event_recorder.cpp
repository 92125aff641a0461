/*
 * Queues events under a mutex and lets one detached worker write them to the file and post them in
 * batches. Record puts an event in `incoming`; the worker moves it out, copies it to `unsent` if
 * there is an endpoint, appends it to the file and then tries to send. The recorder and the worker
 * share ownership of the state, so either may end first.
 */
#include "shell/event_recorder.h"

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "platform/base/log.h"
#include "platform/services/atomic_file.h"
#include "platform/services/http_request.h"
#include "platform/services/paths.h"
#include "platform/services/settings.h"

namespace shell {
namespace {

constexpr std::size_t kMaxUnsent = 1000;  // past this the oldest unsent events are only kept locally

struct Event {
  std::string time;
  std::string name;
};

std::string UtcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

nlohmann::json ToJson(const Event& e) { return {{"time", e.time}, {"name", e.name}}; }

}  // namespace

// Shared between the recorder and its worker thread, which may outlive the
// recorder (a request under way when the app quits ends by its time limit).
struct EventRecorder::Shared {
  EventRecorderOptions options;
  mutable std::mutex mutex;
  std::condition_variable wake;
  std::vector<Event> incoming;  // recorded, not yet written to the file
  std::deque<Event> unsent;     // written, not yet taken by the endpoint
  // Stays set until the worker picks it up, so a Flush during a request is not lost.
  bool flush = false;
  bool stop = false;

  void Run();
  void Append(const std::vector<Event>& events) const;
  void KeepWithinBound() const;
  void SendWaiting(bool evenIfFew);
};

void EventRecorder::Shared::Append(const std::vector<Event>& events) const {
  std::error_code ec;
  std::filesystem::create_directories(options.file.parent_path(), ec);
  {
    // The inner block closes the stream, so its buffered lines are on disk before KeepWithinBound
    // measures the file.
    std::ofstream out(options.file, std::ios::app);
    for (const Event& e : events) out << ToJson(e).dump() << '\n';
    if (!out) platform::Log::Error("usage events: could not write " + options.file.string());
  }
  KeepWithinBound();
}

// Past its bound the file keeps its newest lines, half the bound of them,
// so it is not rewritten with every event.
void EventRecorder::Shared::KeepWithinBound() const {
  std::error_code ec;
  const auto size = std::filesystem::file_size(options.file, ec);
  if (ec || size <= options.maxFileBytes) return;
  std::string error;
  const auto text = platform::ReadTextFile(options.file, &error);
  if (!text) return;
  // The search starts half the bound from the end and keeps what follows the next line break, so
  // no partial line survives. With a bound of 262144 bytes and a file of 262244, it starts at
  // offset 131172. If no break follows, the file becomes empty.
  const std::size_t cut = text->find('\n', text->size() - options.maxFileBytes / 2);
  const std::string kept = cut == std::string::npos ? std::string() : text->substr(cut + 1);
  if (!platform::WriteTextFileAtomic(options.file, kept, &error))
    platform::Log::Error("usage events: the events file could not be shortened: " + error);
}

void EventRecorder::Shared::SendWaiting(bool evenIfFew) {
  std::vector<Event> batch;
  {
    std::lock_guard lock(mutex);
    // With a batch size of 20, 19 waiting events stay queued unless a flush asks for them.
    if (unsent.empty() || (!evenIfFew && unsent.size() < options.batchSize)) return;
    // Copied rather than moved out, so a failed request leaves the events queued. The lock ends
    // with this block, so Record need not wait for the network.
    batch.assign(unsent.begin(), unsent.end());
  }
  nlohmann::json events = nlohmann::json::array();
  for (const Event& e : batch) events.push_back(ToJson(e));
  platform::HttpRequest request;
  request.url = options.url;
  request.method = "POST";
  request.body = nlohmann::json{{"events", events}}.dump();
  request.totalTimeoutMs = options.timeoutMs;
  request.maxAnswerBytes = 4096;
  const platform::HttpAnswer answer = platform::PerformHttp(request);
  if (!answer.ok()) {
    platform::Log::Info("usage events not sent (" + answer.error + "); kept for the next batch");
    return;
  }
  std::lock_guard lock(mutex);
  // Only the worker changes `unsent`, so the batch is still at its front here; events recorded
  // during the request are in `incoming`.
  unsent.erase(unsent.begin(), unsent.begin() + std::ptrdiff_t(std::min(batch.size(), unsent.size())));
}

void EventRecorder::Shared::Run() {
  while (true) {
    std::vector<Event> events;
    bool flushNow = false;
    {
      std::unique_lock lock(mutex);
      wake.wait(lock, [this] { return stop || flush || !incoming.empty(); });
      // Stopping waits until `incoming` is empty, so events queued before the recorder went are
      // still written if the process lasts long enough.
      if (stop && incoming.empty()) return;
      events.swap(incoming);
      flushNow = flush;
      flush = false;
      // Without an endpoint `unsent` stays empty. With one, 1005 waiting events lose their oldest
      // 5 from this queue, though not from the file.
      if (!options.url.empty()) {
        unsent.insert(unsent.end(), events.begin(), events.end());
        while (unsent.size() > kMaxUnsent) unsent.pop_front();
      }
    }
    // The file comes first, so a slow or failed request does not delay or lose the local copy.
    if (!events.empty()) Append(events);
    if (!options.url.empty()) SendWaiting(flushNow);
  }
}

EventRecorder::EventRecorder(EventRecorderOptions options) : shared_(std::make_shared<Shared>()) {
  shared_->options = std::move(options);
  // The thread captures its own shared pointer, never `this`, because it is detached and may run
  // on after the destructor returns. When disabled, no thread is started.
  if (shared_->options.enabled) std::thread([shared = shared_] { shared->Run(); }).detach();
}

EventRecorder::~EventRecorder() {
  std::lock_guard lock(shared_->mutex);
  shared_->stop = true;
  shared_->wake.notify_all();
}

std::shared_ptr<EventRecorder> EventRecorder::FromSettings() {
  EventRecorderOptions options;
  options.enabled = platform::Settings::Get(platform::Settings::kAnalytics) != "false";
  options.url = platform::Settings::Get(platform::Settings::kAnalyticsUrl);
  options.file = platform::Paths::PersistentDataFolder() / "events.jsonl";
  return std::make_shared<EventRecorder>(std::move(options));
}

void EventRecorder::Record(const std::string& event) {
  // With no worker to empty the queue, a disabled recorder must not fill it. The options do not
  // change after construction, so they are read without the lock.
  if (!shared_->options.enabled) return;
  std::lock_guard lock(shared_->mutex);
  shared_->incoming.push_back({UtcNow(), event});
  shared_->wake.notify_one();
}

void EventRecorder::Flush() {
  std::lock_guard lock(shared_->mutex);
  shared_->flush = true;
  shared_->wake.notify_one();
}

std::size_t EventRecorder::unsent() const {
  std::lock_guard lock(shared_->mutex);
  // Events in `incoming` count only when there is an endpoint to send them to. A batch under way
  // still counts until it is accepted.
  return shared_->unsent.size() + (shared_->options.url.empty() ? 0 : shared_->incoming.size());
}

}  // namespace shell
