/*
 * Runs thumbnail reads on a few detached threads that share one queue. A request gets a ticket and
 * waits in line; a thread reads it outside the lock, stores the result under the ticket and calls
 * onDone, after which Take hands it over once. One mutex guards the waiting jobs, the results, the
 * forgotten tickets and the stop flag.
 */
#include "shell/thumbnail_loader.h"

#include <algorithm>
#include <exception>
#include <thread>

#include "platform/base/freed_memory.h"
#include "platform/core/engine.h"
#include "platform/services/backend.h"
#include "storage/world_history.h"

namespace shell {
namespace {

// An exception that left a thread's function would end the whole process, so a standard one,
// including bad_alloc, becomes a thumbnail with its message as the problem.
storage::WorldThumbnail ReadSafely(const std::function<storage::WorldThumbnail(platform::PixelSize)>& read,
                                   platform::PixelSize box) {
  try {
    return read(box);
  } catch (const std::exception& error) {
    storage::WorldThumbnail none;
    none.problem = error.what();
    return none;
  }
}

}  // namespace

// The core count may be reported as 0, which still gives 2 threads; 6 cores give 3 and 16 give 4.
int ThumbnailLoader::ThreadCount() { return std::clamp(int(std::thread::hardware_concurrency() / 2), 2, 4); }

ThumbnailLoader::ThumbnailLoader(std::function<void()> onDone) : queue_(std::make_shared<Queue>()) {
  queue_->onDone = std::move(onDone);
  // The callback is set before any thread starts. Each thread holds its own share of the queue, so
  // the queue outlives the loader while a read is running.
  for (int i = 0; i < ThreadCount(); ++i) std::thread([queue = queue_] { Work(queue); }).detach();
}

ThumbnailLoader::~ThumbnailLoader() {
  // Work checks the flag and calls onDone under this same mutex, so once the destructor has set it
  // no callback follows. Waiting jobs are dropped; a running read finishes and its result is
  // discarded.
  std::lock_guard lock(queue_->mutex);
  queue_->stopped = true;
  queue_->waiting.clear();
  queue_->wake.notify_all();
}

ThumbnailLoader& ThumbnailLoader::Current() {
  auto& engine = platform::Engine::Current();
  if (auto* loader = engine.GetService<ThumbnailLoader>()) return *loader;
  auto loader = std::make_shared<ThumbnailLoader>(platform::WakerOf(engine));
  engine.SetService<ThumbnailLoader>(loader);
  return *loader;
}

ThumbnailLoader::Ticket ThumbnailLoader::Request(const std::string& world, platform::PixelSize box) {
  return Enqueue([world](platform::PixelSize fit) { return storage::ReadThumbnail(world, fit); }, box);
}

ThumbnailLoader::Ticket ThumbnailLoader::RequestRestorePoint(const std::filesystem::path& file,
                                                             platform::PixelSize box) {
  return Enqueue(
      [file](platform::PixelSize fit) {
        storage::WorldThumbnail thumbnail = storage::ReadRestorePointThumbnail(file);
        // The restore point's picture arrives unscaled and is shrunk here, still on the worker
        // thread.
        if (thumbnail.picture) thumbnail.picture = platform::ScaleDownToFit(*thumbnail.picture, fit);
        return thumbnail;
      },
      box);
}

ThumbnailLoader::Ticket ThumbnailLoader::Enqueue(Read read, platform::PixelSize box) {
  std::lock_guard lock(queue_->mutex);
  // The mutex also guards the ticket counter, though it lives outside the queue.
  Ticket ticket = next_++;
  queue_->waiting.push_back({ticket, std::move(read), box});
  queue_->wake.notify_one();
  return ticket;
}

std::optional<storage::WorldThumbnail> ThumbnailLoader::Take(Ticket ticket) {
  std::lock_guard lock(queue_->mutex);
  auto it = queue_->done.find(ticket);
  if (it == queue_->done.end()) return std::nullopt;
  // The result leaves the map, so a second Take of the same ticket gives nullopt.
  auto node = queue_->done.extract(it);
  return std::optional<storage::WorldThumbnail>(std::in_place, std::move(node.mapped()));
}

void ThumbnailLoader::Forget(Ticket ticket) {
  std::lock_guard lock(queue_->mutex);
  if (queue_->done.erase(ticket)) return;
  auto waiting = std::find_if(queue_->waiting.begin(), queue_->waiting.end(),
                              [ticket](const Job& job) { return job.ticket == ticket; });
  if (waiting != queue_->waiting.end()) {
    queue_->waiting.erase(waiting);
    return;
  }
  // A job being read is in neither list, so its ticket is noted for Work to discard the result.
  queue_->forgotten.insert(ticket);
}

void ThumbnailLoader::Work(const std::shared_ptr<Queue>& queue) {
  std::unique_lock lock(queue->mutex);
  for (;;) {
    queue->wake.wait(lock, [&] { return queue->stopped || !queue->waiting.empty(); });
    if (queue->stopped) return;
    Job job = std::move(queue->waiting.front());
    queue->waiting.pop_front();
    // Reading without the lock lets the other threads take jobs and the main thread call in
    // meanwhile.
    lock.unlock();
    storage::WorldThumbnail thumbnail = ReadSafely(job.read, job.box);
    lock.lock();
    if (queue->stopped) return;
    // Erasing tells whether the ticket was forgotten and clears the mark in one step.
    if (!queue->forgotten.erase(job.ticket)) {
      queue->done.emplace(job.ticket, std::move(thumbnail));
      // The callback runs with the mutex held, so it must not call Take, Forget or a request
      // itself: the mutex is not recursive and would deadlock.
      if (queue->onDone) queue->onDone();
    }
    if (queue->waiting.empty()) GiveBackMemory();
  }
}

// Each thread reads whole world files (and restore points decode whole
// worlds and full-size pictures); what they freed stays with the process
// until it is handed back, some 60 MB for the entries in view.
void ThumbnailLoader::GiveBackMemory() { platform::ReturnFreedMemory(); }

}  // namespace shell
