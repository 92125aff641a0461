#include "export/picture_file.h"


#include "platform/services/application.h"
#include "platform/services/paths.h"
#include "storage/restore_points.h"

namespace exporter {
namespace {

platform::ImageEncodeOptions RenderOptions() {
  platform::ImageEncodeOptions options;
  options.pngAlpha = false;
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

std::vector<std::uint8_t> PictureFileBytes(const platform::Bitmap& picture, Format format) {
  return platform::EncodeImage(picture, format, RenderOptions());
}

std::vector<std::uint8_t> ThumbnailBytes(const platform::Bitmap& picture, Format format) {
  Format stored = (format == Format::Png || format == Format::Jpg) ? format : Format::Raw;
  return platform::EncodeImage(picture, stored, RenderOptions());
}

}  // namespace exporter
