#pragma once
// The picture file rule shared by world and outfit pictures: the folder
// "QuorvelToolsScreenshots" in the user's pictures, a name made of a stem
// and the local time ("CASTLE_20240303_140509.png"), and the file's bytes
// in the chosen format.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/bitmap.h"
#include "platform/render/image_file.h"

namespace platform {

inline constexpr const char* kScreenshotFolder = "QuorvelToolsScreenshots";

// Where pictures go on the current platform.
std::filesystem::path PictureFolder();
// The stem, "_", the time as yyyyMMdd_HHmmss, ".", the format's name.
std::string PictureFileName(const std::string& stem, const std::tm& localTime, ImageFormat format);
// The path of a new picture taken at `now` in the picture folder, which is
// made if missing (a failure is logged; the write then says why).
std::filesystem::path NewPicturePath(const std::string& stem, std::time_t now, ImageFormat format);

// The whole file: PNG or JPEG data, the PPM header and the raw RGB bytes
// (top row first), or the raw bytes alone.
std::vector<std::uint8_t> PictureFileBytes(const Bitmap& picture, ImageFormat format);
// What a thumbnail stores: PNG, JPEG, or the raw RGB bytes for the others.
std::vector<std::uint8_t> ThumbnailBytes(const Bitmap& picture, ImageFormat format);

}  // namespace platform
