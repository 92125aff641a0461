#include "platform/services/picture_file.h"

#include "platform/base/log.h"
#include "platform/services/application.h"
#include "platform/services/paths.h"
#include "platform/services/file_clock.h"

namespace platform {
namespace {

// Thumbnails go into every save, on leaving too, where the user waits:
// the quick level. World pictures are written on a thread of their own
// while the user goes on, and are what users share: level 6, about twice
// the encoding time of level 2 for a file some 11% smaller on a full world
// (up to half on plainer ones); higher levels gain under 1% for 60% more.
constexpr int kThumbnailLevel = 2;
constexpr int kWorldPictureLevel = 6;

ImageEncodeOptions RenderOptions(int level) {
  ImageEncodeOptions options;
  options.pngAlpha = false;
  options.pngCompression = level;
  return options;
}

}  // namespace

std::filesystem::path PictureFolder() {
  std::filesystem::path base;
  switch (Application::platform()) {
    case Platform::Android: base = "/storage/emulated/0/Pictures"; break;
    case Platform::IOS: base = Paths::PicturesFolder() / ".." / "Library"; break;
    case Platform::Desktop: base = Paths::PicturesFolder(); break;
  }
  return base / kScreenshotFolder;
}

std::string PictureFileName(const std::string& stem, const std::tm& localTime, ImageFormat format) {
  return stem + "_" + TimeStamp(localTime) + "." + ImageFormatExtension(format);
}

std::filesystem::path NewPicturePath(const std::string& stem, std::time_t now, ImageFormat format) {
  const std::filesystem::path folder = PictureFolder();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) Log::Error("cannot create " + folder.string() + ": " + ec.message());
  return folder / PictureFileName(stem, LocalTime(now), format);
}

std::vector<std::uint8_t> PictureFileBytes(const Bitmap& picture, ImageFormat format) {
  return EncodeImage(picture, format, RenderOptions(kWorldPictureLevel));
}

std::vector<std::uint8_t> ThumbnailBytes(const Bitmap& picture, ImageFormat format) {
  ImageFormat stored = (format == ImageFormat::Png || format == ImageFormat::Jpg) ? format : ImageFormat::Raw;
  return EncodeImage(picture, stored, RenderOptions(kThumbnailLevel));
}

}  // namespace platform
