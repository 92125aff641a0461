#include "export/picture_writer.h"

#include "platform/services/atomic_file.h"
#include "platform/core/engine.h"
#include "platform/base/log.h"

namespace exporter {

PictureWriter& PictureWriter::Current() {
  auto& engine = platform::Engine::Current();
  if (auto* writer = engine.GetService<PictureWriter>()) return *writer;
  auto writer = std::make_shared<PictureWriter>();
  engine.SetService<PictureWriter>(writer);
  return *writer;
}

void PictureWriter::Write(std::filesystem::path path, std::shared_ptr<const platform::Bitmap> picture, Format format) {
  std::lock_guard lock(mutex_);
  threads_.emplace_back([path = std::move(path), picture = std::move(picture), format] {
    std::string error;
    if (!platform::WriteFileAtomic(path, PictureFileBytes(*picture, format), &error))
      platform::Log::Error("cannot write the picture " + path.string() + ": " + error);
  });
}

void PictureWriter::WaitForAll() {
  std::vector<std::jthread> running;
  {
    std::lock_guard lock(mutex_);
    running.swap(threads_);
  }
  running.clear();
}

}  // namespace exporter
