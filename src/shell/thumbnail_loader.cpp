#include "shell/thumbnail_loader.h"

#include "platform/core/engine.h"

namespace shell {

ThumbnailLoader::ThumbnailLoader() : worker_([this](std::stop_token stop) { Work(stop); }) {}

ThumbnailLoader::~ThumbnailLoader() {
  worker_.request_stop();
  wake_.notify_all();
}

ThumbnailLoader& ThumbnailLoader::Current() {
  auto& engine = platform::Engine::Current();
  if (auto* loader = engine.GetService<ThumbnailLoader>()) return *loader;
  auto loader = std::make_shared<ThumbnailLoader>();
  engine.SetService<ThumbnailLoader>(loader);
  return *loader;
}

ThumbnailLoader::Ticket ThumbnailLoader::Request(const std::string& world) {
  std::lock_guard lock(mutex_);
  Ticket ticket = next_++;
  queue_.emplace_back(ticket, world);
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
    auto [ticket, world] = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    storage::WorldThumbnail thumbnail = storage::ReadThumbnail(world);
    lock.lock();
    done_.emplace(ticket, std::move(thumbnail));
  }
}

}  // namespace shell
