#pragma once
// World-list thumbnails fitted to their entry, kept in the app's own data
// folder so the list shows them again without decoding each world's
// full-size picture. Each is keyed by its world file's size and time of
// last write and by the box it was fitted to; one whose key does not match,
// or that does not decode, is passed over (and replaced by the next read).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/render/bitmap.h"
#include "platform/render/picture_scale.h"

namespace storage {

// What a world file was when its thumbnail was read.
struct WorldFileStamp {
  std::uintmax_t size = 0;
  std::int64_t written = 0;  // the file time's own ticks
  bool operator==(const WorldFileStamp&) const = default;
};

// nullopt when the world file is missing.
std::optional<WorldFileStamp> StampOf(const std::filesystem::path& worldFile);

std::filesystem::path ThumbnailCacheFolder();

std::optional<platform::Bitmap> CachedThumbnail(const std::string& world, const WorldFileStamp& stamp,
                                                platform::PixelSize box);
// Failures are logged and otherwise ignored: the thumbnail is read from the world again.
void CacheThumbnail(const std::string& world, const WorldFileStamp& stamp, platform::PixelSize box,
                    const platform::Bitmap& fitted);
void ForgetCachedThumbnail(const std::string& world);
// Removes the cached thumbnails of worlds whose file is gone (deleted or
// renamed outside the app).
void ForgetThumbnailsOfGoneWorlds();

}  // namespace storage
