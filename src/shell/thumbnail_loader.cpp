#include "shell/thumbnail_loader.h"

#include <exception>
#include <thread>

#include "platform/core/engine.h"

namespace shell {
namespace {

storage::WorldThumbnail ReadSafely(const std::string& world) {
  try {
    return storage::ReadThumbnail(world);
  } catch (const std::exception& error) {
    storage::WorldThumbnail none;
    none.problem = error.what();
    return none;
  }
}

}  // namespace

ThumbnailLoader::ThumbnailLoader() : queue_(std::make_shared<Queue>()) {
  std::thread([queue = queue_] { Work(queue); }).detach();
}

ThumbnailLoader::~ThumbnailLoader() {
  std::lock_guard lock(queue_->mutex);
  queue_->stopped = true;
  queue_->waiting.clear();
  queue_->wake.notify_all();
}

ThumbnailLoader& ThumbnailLoader::Current() {
  auto& engine = platform::Engine::Current();
  if (auto* loader = engine.GetService<ThumbnailLoader>()) return *loader;
  auto loader = std::make_shared<ThumbnailLoader>();
  engine.SetService<ThumbnailLoader>(loader);
  return *loader;
}

ThumbnailLoader::Ticket ThumbnailLoader::Request(const std::string& world) {
  std::lock_guard lock(queue_->mutex);
  Ticket ticket = next_++;
  queue_->waiting.emplace_back(ticket, world);
  queue_->wake.notify_one();
  return ticket;
}

std::optional<storage::WorldThumbnail> ThumbnailLoader::Take(Ticket ticket) {
  std::lock_guard lock(queue_->mutex);
  auto it = queue_->done.find(ticket);
  if (it == queue_->done.end()) return std::nullopt;
  auto node = queue_->done.extract(it);
  return std::optional<storage::WorldThumbnail>(std::in_place, std::move(node.mapped()));
}

void ThumbnailLoader::Work(const std::shared_ptr<Queue>& queue) {
  std::unique_lock lock(queue->mutex);
  for (;;) {
    queue->wake.wait(lock, [&] { return queue->stopped || !queue->waiting.empty(); });
    if (queue->stopped) return;
    auto [ticket, world] = std::move(queue->waiting.front());
    queue->waiting.pop_front();
    lock.unlock();
    storage::WorldThumbnail thumbnail = ReadSafely(world);
    lock.lock();
    if (queue->stopped) return;
    queue->done.emplace(ticket, std::move(thumbnail));
  }
}

}  // namespace shell
