#pragma once
// Writes picture files on threads of their own: each thread gets the path
// and the picture's pixels (which nothing changes while it holds them),
// encodes, writes and ends,
// touching nothing else. The engine's service keeps the threads so the app
// waits for pictures still being written when it ends.
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "export/picture_file.h"

namespace exporter {

class PictureWriter {
 public:
  // The writer of the current engine, made on first use.
  static PictureWriter& Current();

  ~PictureWriter() { WaitForAll(); }

  void Write(std::filesystem::path path, std::shared_ptr<const platform::Bitmap> picture, Format format);
  void WaitForAll();

 private:
  std::mutex mutex_;
  std::vector<std::jthread> threads_;
};

}  // namespace exporter
