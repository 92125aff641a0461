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
#include <map>
#include <memory>
#include <mutex>
#include <optional>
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

  Ticket Request(const std::string& world);
  // The thumbnail once it is read; nullopt while it is still being read.
  std::optional<storage::WorldThumbnail> Take(Ticket ticket);

 private:
  struct Queue {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::pair<Ticket, std::string>> waiting;
    std::map<Ticket, storage::WorldThumbnail> done;
    bool stopped = false;
  };
  static void Work(const std::shared_ptr<Queue>& queue);

  std::shared_ptr<Queue> queue_;
  Ticket next_ = 1;
};

}  // namespace shell
