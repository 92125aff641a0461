#pragma once
// Reads world-list thumbnails on threads of their own, so a menu with many
// worlds draws its first frame at once and the pictures appear as they are
// decoded. Each picture is made as small as the place it is shown in
// before it is handed over (a world keeps a 1440 x 1080 thumbnail; its
// entry shows some 230 x 170 pixels), so the list keeps megabytes, not a
// gigabyte, and draws them without sampling the full size every frame.
// World thumbnails come from the thumbnail cache while their world file
// is unchanged (storage::ReadThumbnail), so only a world saved since is
// decoded again.
// The reads are jobs of the engine's task runner: they only read files,
// decode and scale; the pictures go back to the main thread, which alone
// touches the scene, and a job's end wakes a sleeping window. A forgotten
// request that has not begun is never read. A file that fails to decode in
// any way, even by running out of memory, gives no picture. Once the last
// read of a burst ends, the memory the reads freed is handed back, holding
// no lock.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/task_runner.h"
#include "platform/render/picture_scale.h"
#include "storage/world_folder.h"

namespace shell {

class ThumbnailLoader {
 public:
  using Ticket = std::uint64_t;

  explicit ThumbnailLoader(platform::TaskRunner& runner);
  ThumbnailLoader(const ThumbnailLoader&) = delete;
  ThumbnailLoader& operator=(const ThumbnailLoader&) = delete;

  // The loader of the current engine, made on first use.
  static ThumbnailLoader& Current();

  // The thumbnail of `world`, fitted inside `box` with its aspect kept.
  Ticket Request(const std::string& world, platform::PixelSize box);
  // The picture of a restore point fitted the same way, or that it is damaged.
  Ticket RequestRestorePoint(const std::filesystem::path& file, platform::PixelSize box);
  // The thumbnail once it is read; nullopt while it is still being read.
  std::optional<storage::WorldThumbnail> Take(Ticket ticket);
  // The caller no longer wants it: not read if still waiting, dropped once read.
  void Forget(Ticket ticket);

 private:
  // Reads a thumbnail fitted inside the box.
  using Read = std::function<storage::WorldThumbnail(platform::PixelSize box)>;
  Ticket Enqueue(Read read, platform::PixelSize box);

  platform::TaskRunner& runner_;
  std::map<Ticket, platform::Task<storage::WorldThumbnail>> reads_;
  // Reads posted and not yet ended or dropped.
  std::shared_ptr<std::atomic<int>> unfinished_ = std::make_shared<std::atomic<int>>(0);
  Ticket next_ = 1;
};

}  // namespace shell
