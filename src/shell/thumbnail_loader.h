#pragma once
// Reads world-list thumbnails on a thread of its own, so a menu with many
// worlds draws its first frame at once and the pictures appear as they are
// decoded. The thread only reads files and decodes them; the pictures are
// handed back to the main thread, which alone touches the scene.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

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
  void Work(std::stop_token stop);

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::deque<std::pair<Ticket, std::string>> queue_;
  std::map<Ticket, storage::WorldThumbnail> done_;
  Ticket next_ = 1;
  std::jthread worker_;
};

}  // namespace shell
