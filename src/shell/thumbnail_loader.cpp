#include "shell/thumbnail_loader.h"

#include "platform/base/freed_memory.h"
#include "platform/core/engine.h"
#include "storage/world_history.h"

namespace shell {
namespace {

// Counts a read from its posting until its job has ended or was dropped;
// held by the job, so it ends with it either way.
class Unfinished {
 public:
  explicit Unfinished(std::shared_ptr<std::atomic<int>> count) : count_(std::move(count)) { ++*count_; }
  Unfinished(const Unfinished& other) : count_(other.count_) { ++*count_; }
  Unfinished& operator=(const Unfinished&) = delete;
  ~Unfinished() { --*count_; }
  // No other read is posted and unfinished.
  bool last() const { return count_->load() == 1; }

 private:
  std::shared_ptr<std::atomic<int>> count_;
};

}  // namespace

ThumbnailLoader::ThumbnailLoader(platform::TaskRunner& runner) : runner_(runner) {}

ThumbnailLoader& ThumbnailLoader::Current() {
  auto& engine = platform::Engine::Current();
  if (auto* loader = engine.GetService<ThumbnailLoader>()) return *loader;
  engine.SetService(std::make_shared<ThumbnailLoader>(engine.tasks));
  return *engine.GetService<ThumbnailLoader>();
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

// Each read takes whole world files (and restore points decode whole
// worlds and full-size pictures); what the reads freed stays with the
// process until it is handed back, some 60 MB for the entries in view.
ThumbnailLoader::Ticket ThumbnailLoader::Enqueue(Read read, platform::PixelSize box) {
  const Ticket ticket = next_++;
  reads_.emplace(ticket, runner_.Post([read = std::move(read), box, unfinished = Unfinished(unfinished_)] {
    storage::WorldThumbnail thumbnail = read(box);
    if (unfinished.last()) platform::ReturnFreedMemory();
    return thumbnail;
  }, {}, {.awaited = true}));
  return ticket;
}

std::optional<storage::WorldThumbnail> ThumbnailLoader::Take(Ticket ticket) {
  auto it = reads_.find(ticket);
  if (it == reads_.end()) return std::nullopt;
  std::optional<platform::TaskOutcome<storage::WorldThumbnail>> outcome = it->second.Take();
  if (!outcome) return std::nullopt;
  reads_.erase(it);
  if (outcome->ok()) return std::move(outcome->value);
  storage::WorldThumbnail none;
  none.problem = outcome->failure;
  return none;
}

void ThumbnailLoader::Forget(Ticket ticket) { reads_.erase(ticket); }

}  // namespace shell
