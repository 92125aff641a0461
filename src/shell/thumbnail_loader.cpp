#include "shell/thumbnail_loader.h"

#include <malloc.h>

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/services/backend.h"

namespace shell {

ThumbnailLoader::ThumbnailLoader(std::function<void()> onDone) : onDone_(std::move(onDone)) {
  for (int i = 0; i < ThreadCount(); ++i) workers_.emplace_back([this](std::stop_token stop) { Work(stop); });
}

int ThumbnailLoader::ThreadCount() {
  return std::clamp(int(std::thread::hardware_concurrency() / 2), 2, 4);
}

ThumbnailLoader::~ThumbnailLoader() {
  for (auto& worker : workers_) worker.request_stop();
  wake_.notify_all();
  workers_.clear();
}

ThumbnailLoader& ThumbnailLoader::Current() {
  auto& engine = platform::Engine::Current();
  if (auto* loader = engine.GetService<ThumbnailLoader>()) return *loader;
  auto loader = std::make_shared<ThumbnailLoader>(platform::WakerOf(engine));
  engine.SetService<ThumbnailLoader>(loader);
  return *loader;
}

ThumbnailLoader::Ticket ThumbnailLoader::Request(const std::string& world, platform::PixelSize box) {
  std::lock_guard lock(mutex_);
  Ticket ticket = next_++;
  queue_.push_back({ticket, world, box});
  wake_.notify_one();
  return ticket;
}

std::optional<storage::WorldThumbnail> ThumbnailLoader::Take(Ticket ticket) {
  std::lock_guard lock(mutex_);
  auto it = done_.find(ticket);
  if (it == done_.end()) return std::nullopt;
  auto node = done_.extract(it);
  return std::optional<storage::WorldThumbnail>(std::in_place, std::move(node.mapped()));
}

void ThumbnailLoader::Work(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  while (!stop.stop_requested()) {
    if (!wake_.wait(lock, stop, [this] { return !queue_.empty(); })) return;
    Job job = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    storage::WorldThumbnail thumbnail = storage::ReadThumbnail(job.world);
    if (thumbnail.picture) thumbnail.picture = platform::ScaleDownToFit(*thumbnail.picture, job.box);
    lock.lock();
    done_.emplace(job.ticket, std::move(thumbnail));
    if (onDone_) onDone_();
    if (queue_.empty()) GiveBackMemory();
  }
}

// Each thread decodes whole world files and full-size pictures; what they
// freed stays with the process until it is handed back, and a list of 200
// worlds would keep some 100 MB it no longer uses.
void ThumbnailLoader::GiveBackMemory() { malloc_trim(0); }

}  // namespace shell
