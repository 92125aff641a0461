#include "shell/event_recorder.h"

#include <ctime>
#include <deque>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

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

std::string Lines(const std::deque<Event>& events) {
  std::string text;
  for (const Event& e : events) text += ToJson(e).dump() + '\n';
  return text;
}

// The events of a file of JSON lines; a damaged line is left out.
std::deque<Event> ReadEvents(const std::filesystem::path& file) {
  std::deque<Event> events;
  std::string error;
  const auto text = platform::ReadTextFile(file, &error);
  if (!text) return events;
  std::size_t start = 0;
  while (start < text->size()) {
    std::size_t end = text->find('\n', start);
    if (end == std::string::npos) end = text->size();
    const nlohmann::json line = nlohmann::json::parse(text->substr(start, end - start), nullptr, false);
    if (line.is_object() && line.value("name", nlohmann::json()).is_string() &&
        line.value("time", nlohmann::json()).is_string())
      events.push_back({line["time"], line["name"]});
    start = end + 1;
  }
  return events;
}

}  // namespace

// Shared by the recorder and its jobs. `incoming` and `unsent` are read by
// the interface thread too, so under the lock; the files are the jobs' alone.
struct EventRecorder::Shared {
  EventRecorderOptions options;
  mutable std::mutex mutex;
  std::vector<Event> incoming;  // recorded, not yet written to the files
  bool writeAsked = false;      // a job that takes `incoming` is posted
  std::deque<Event> unsent;     // written, not yet taken by the endpoint
  bool unsentRead = false;

  bool sends() const { return !options.url.empty(); }
  void Work(bool evenIfFew, long timeoutMs, bool takeRecorded);
  void ReadUnsent();
  void Append(const std::filesystem::path& file, const std::vector<Event>& events) const;
  void KeepWithinBound() const;
  void KeepUnsent(const std::deque<Event>& events) const;
  void SendWaiting(bool evenIfFew, long timeoutMs);
};

void EventRecorder::Shared::ReadUnsent() {
  if (unsentRead) return;
  unsentRead = true;
  std::deque<Event> kept = ReadEvents(options.unsentFile);
  std::lock_guard lock(mutex);
  unsent.insert(unsent.begin(), kept.begin(), kept.end());
}

void EventRecorder::Shared::Append(const std::filesystem::path& file, const std::vector<Event>& events) const {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::app);
  for (const Event& e : events) out << ToJson(e).dump() << '\n';
  if (!out) platform::Log::Error("usage events: could not write " + file.string());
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

void EventRecorder::Shared::KeepUnsent(const std::deque<Event>& events) const {
  std::string error;
  std::error_code ec;
  std::filesystem::create_directories(options.unsentFile.parent_path(), ec);
  if (!platform::WriteTextFileAtomic(options.unsentFile, Lines(events), &error))
    platform::Log::Error("usage events: the unsent events could not be kept: " + error);
}

void EventRecorder::Shared::SendWaiting(bool evenIfFew, long timeoutMs) {
  std::vector<Event> batch;
  {
    std::lock_guard lock(mutex);
    if (unsent.empty() || (!evenIfFew && unsent.size() < options.batchSize)) return;
    batch.assign(unsent.begin(), unsent.end());
  }
  nlohmann::json events = nlohmann::json::array();
  for (const Event& e : batch) events.push_back(ToJson(e));
  platform::HttpRequest request;
  request.url = options.url;
  request.method = "POST";
  request.body = nlohmann::json{{"events", events}}.dump();
  request.connectTimeoutMs = std::min(request.connectTimeoutMs, timeoutMs);
  request.totalTimeoutMs = timeoutMs;
  request.maxAnswerBytes = 4096;
  const platform::HttpAnswer answer = platform::PerformHttp(request);
  if (!answer.ok()) {
    platform::Log::Info("usage events not sent (" + answer.error + "); kept for the next batch");
    return;
  }
  std::deque<Event> left;
  {
    std::lock_guard lock(mutex);
    unsent.erase(unsent.begin(), unsent.begin() + std::ptrdiff_t(std::min(batch.size(), unsent.size())));
    left = unsent;
  }
  KeepUnsent(left);
}

// One job's work: the events recorded since the last go to the files, and
// a batch goes out once there is one (or at once, when asked). Without
// `takeRecorded` only what an earlier run left is sent.
void EventRecorder::Shared::Work(bool evenIfFew, long timeoutMs, bool takeRecorded) {
  if (sends()) ReadUnsent();
  std::vector<Event> events;
  std::deque<Event> toKeep;
  {
    std::lock_guard lock(mutex);
    if (takeRecorded) {
      events.swap(incoming);
      writeAsked = false;
    }
    if (sends() && !events.empty()) {
      unsent.insert(unsent.end(), events.begin(), events.end());
      while (unsent.size() > kMaxUnsent) unsent.pop_front();
      toKeep = unsent;
    }
  }
  if (!events.empty()) {
    Append(options.file, events);
    KeepWithinBound();
    if (sends()) KeepUnsent(toKeep);
  }
  if (sends()) SendWaiting(evenIfFew, timeoutMs);
}

EventRecorder::EventRecorder(EventRecorderOptions options, platform::TaskRunner& runner)
    : shared_(std::make_shared<Shared>()), runner_(runner) {
  shared_->options = std::move(options);
  // What an earlier run could not send goes now, on its own: the events of
  // this run wait for their batch.
  if (shared_->options.enabled && shared_->sends()) Post(true, false);
}

EventRecorder::~EventRecorder() {
  for (const platform::TaskWatch& job : jobs_) job.Wait();
  if (shared_->options.enabled) shared_->Work(true, shared_->options.endTimeoutMs, true);
}

std::shared_ptr<EventRecorder> EventRecorder::FromSettings(platform::TaskRunner& runner) {
  EventRecorderOptions options;
  options.enabled = platform::Settings::Get(platform::Settings::kAnalytics) != "false";
  options.url = platform::Settings::Get(platform::Settings::kAnalyticsUrl);
  options.file = platform::Paths::PersistentDataFolder() / "events.jsonl";
  options.unsentFile = platform::Paths::PersistentDataFolder() / "events-unsent.jsonl";
  return std::make_shared<EventRecorder>(std::move(options), runner);
}

// The jobs share one lane and run to their end, so the app's end writes
// every event recorded; each takes all the events recorded before it ran.
void EventRecorder::Post(bool sendEvenIfFew, bool takeRecorded) {
  std::erase_if(jobs_, [](const platform::TaskWatch& job) { return job.done(); });
  const long timeoutMs = shared_->options.timeoutMs;
  jobs_.push_back(runner_
                      .Post([shared = shared_, sendEvenIfFew, timeoutMs, takeRecorded] {
                        shared->Work(sendEvenIfFew, timeoutMs, takeRecorded);
                        return true;
                      },
                            {}, {.lane = "usage events", .runToEnd = true})
                      .Watch());
}

void EventRecorder::Record(const std::string& event) {
  if (!shared_->options.enabled) return;
  {
    std::lock_guard lock(shared_->mutex);
    shared_->incoming.push_back({UtcNow(), event});
    if (std::exchange(shared_->writeAsked, true)) return;
  }
  Post(false);
}

void EventRecorder::Flush() {
  if (shared_->options.enabled) Post(true);
}

std::size_t EventRecorder::unsent() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->unsent.size() + (shared_->sends() ? shared_->incoming.size() : 0);
}

}  // namespace shell
