#pragma once
// Reads world-list thumbnails on a thread of its own, so a menu with many
// worlds draws its first frame at once and the pictures appear as they are
// decoded. The thread only reads files and decodes them; the pictures are
// handed back to the main thread, which alone touches the scene.
//
// The thread shares nothing with the loader but its queue, which it owns a
// part of, so the loader (and quitting the app) never waits for it: a read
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

#include "storage/world_folder.h"

namespace shell {

class ThumbnailLoader {
 public:
  using Ticket = std::uint64_t;

  ThumbnailLoader();
  ~ThumbnailLoader();
  ThumbnailLoader(const ThumbnailLoader&) = delete;
  ThumbnailLoader& operator=(const ThumbnailLoader&) = delete;

  // The loader of the current engine, made on first use.
  static ThumbnailLoader& Current();

  // The thumbnail of a world in the list.
  Ticket Request(const std::string& world);
  // The picture of a restore point, or that it is damaged.
  Ticket RequestRestorePoint(const std::filesystem::path& file);
  // The thumbnail once it is read; nullopt while it is still being read.
  std::optional<storage::WorldThumbnail> Take(Ticket ticket);
  // The caller no longer wants it: not read if still waiting, dropped once read.
  void Forget(Ticket ticket);

 private:
  struct Queue {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::pair<Ticket, std::function<storage::WorldThumbnail()>>> waiting;
    std::map<Ticket, storage::WorldThumbnail> done;
    std::set<Ticket> forgotten;
    bool stopped = false;
  };
  static void Work(const std::shared_ptr<Queue>& queue);
  Ticket Enqueue(std::function<storage::WorldThumbnail()> read);

  std::shared_ptr<Queue> queue_;
  Ticket next_ = 1;
};

}  // namespace shell
