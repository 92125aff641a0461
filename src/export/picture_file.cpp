#include "export/picture_file.h"

#include "platform/base/log.h"
#include "platform/services/application.h"
#include "platform/services/paths.h"
#include "storage/clock.h"

namespace exporter {
namespace {

// Thumbnails go into every save, on leaving too, where the user waits:
// the quick level. World pictures are written on a thread of their own
// while the user goes on, and are what users share: level 6, about twice
// the encoding time of level 2 for a file some 11% smaller on a full world
// (up to half on plainer ones); higher levels gain under 1% for 60% more.
constexpr int kThumbnailLevel = 2;
constexpr int kWorldPictureLevel = 6;

platform::ImageEncodeOptions RenderOptions(int level) {
  platform::ImageEncodeOptions options;
  options.pngAlpha = false;
  options.pngCompression = level;
  return options;
}

}  // namespace

std::filesystem::path PictureFolder() {
  std::filesystem::path base;
  switch (platform::Application::platform()) {
    case platform::Platform::Android: base = "/storage/emulated/0/Pictures"; break;
    case platform::Platform::IOS: base = platform::Paths::PicturesFolder() / ".." / "Library"; break;
    case platform::Platform::Desktop: base = platform::Paths::PicturesFolder(); break;
  }
  return base / kScreenshotFolder;
}

std::string PictureFileName(const std::string& stem, const std::tm& localTime, Format format) {
  return stem + "_" + storage::TimeStamp(localTime) + "." + platform::ImageFormatExtension(format);
}

std::filesystem::path NewPicturePath(const std::string& stem, std::time_t now, Format format) {
  const std::filesystem::path folder = PictureFolder();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) platform::Log::Error("cannot create " + folder.string() + ": " + ec.message());
  return folder / PictureFileName(stem, storage::LocalTime(now), format);
}

std::vector<std::uint8_t> PictureFileBytes(const platform::Bitmap& picture, Format format) {
  return platform::EncodeImage(picture, format, RenderOptions(kWorldPictureLevel));
}

std::vector<std::uint8_t> ThumbnailBytes(const platform::Bitmap& picture, Format format) {
  Format stored = (format == Format::Png || format == Format::Jpg) ? format : Format::Raw;
  return platform::EncodeImage(picture, stored, RenderOptions(kThumbnailLevel));
}

}  // namespace exporter
