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
// The threads only read files, decode and scale; the pictures go back to
// the main thread, which alone touches the scene, and `onDone` tells it
// one is ready.
//
// The threads share nothing with the loader but its queue, which they own a
// part of, so the loader (and quitting the app) never waits for them: a read
// that hangs on a slow disk only keeps its own thread. A file that fails to
// decode in any way, even by running out of memory, gives no picture.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "platform/render/picture_scale.h"
#include "storage/world_folder.h"

namespace shell {

class ThumbnailLoader {
 public:
  using Ticket = std::uint64_t;

  // Half the machine's cores, from 2 to 4: decoding a thumbnail from its
  // world file takes some 25 ms (a cached one 1 to 2 ms), and a list of
  // 200 should fill within a second.
  static int ThreadCount();

  explicit ThumbnailLoader(std::function<void()> onDone = {});
  ~ThumbnailLoader();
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
  struct Job {
    Ticket ticket;
    Read read;
    platform::PixelSize box;
  };
  struct Queue {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> waiting;
    std::map<Ticket, storage::WorldThumbnail> done;
    std::set<Ticket> forgotten;
    std::function<void()> onDone;
    bool stopped = false;
  };
  static void Work(const std::shared_ptr<Queue>& queue);
  static void GiveBackMemory();
  Ticket Enqueue(Read read, platform::PixelSize box);

  std::shared_ptr<Queue> queue_;
  Ticket next_ = 1;
};

}  // namespace shell
