/*
 * Keeps one file per world, holding a key and a PNG of the fitted picture, and hands the picture
 * back only while the key still matches. A caller stamps the world file first, then passes the
 * same stamp and box to look up or to store. Both directions build the key with the same helper,
 * so a lookup is a plain byte comparison. Nothing is held in memory between calls; the folder on
 * disk is the only state.
 */
#include "storage/thumbnail_cache.h"

#include <algorithm>
#include <array>
#include <system_error>
#include <vector>

#include "platform/base/log.h"
#include "platform/render/image_file.h"
#include "platform/services/atomic_file.h"
#include "platform/services/paths.h"
#include "storage/data_folder.h"

namespace storage {
namespace {

namespace fs = std::filesystem;

// A cache file: this mark, the key, then the fitted picture as PNG.
constexpr std::array<std::uint8_t, 8> kMark = {'Q', 'T', 'T', 'H', 'U', 'M', 'B', '1'};
// World size, write time, box width and box height as Header writes them: 24 bytes, 32 with the
// mark. Change both together, or the picture is cut at the wrong offset.
constexpr std::size_t kKeyBytes = 8 + 8 + 4 + 4;
constexpr std::size_t kHeaderBytes = kMark.size() + kKeyBytes;
// Far above a fitted thumbnail's PNG, even one kept at its full size.
constexpr std::uintmax_t kCacheFileReadLimit = 32ull << 20;

constexpr std::string_view kCacheExtension = ".thumb";

fs::path CacheFileOf(const std::string& world) { return ThumbnailCacheFolder() / (world + std::string(kCacheExtension)); }

// Lowest byte first, whatever the machine's own order: 258 in 4 bytes becomes 02 01 00 00.
void PutNumber(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(value >> (8 * i)));
}

std::vector<std::uint8_t> Header(const WorldFileStamp& stamp, platform::PixelSize box) {
  std::vector<std::uint8_t> header(kMark.begin(), kMark.end());
  PutNumber(header, stamp.size, 8);
  PutNumber(header, std::uint64_t(stamp.written), 8);
  PutNumber(header, std::uint32_t(box.width), 4);
  PutNumber(header, std::uint32_t(box.height), 4);
  return header;
}

}  // namespace

std::optional<WorldFileStamp> StampOf(const fs::path& worldFile) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(worldFile, ec);
  if (ec) return std::nullopt;
  const fs::file_time_type written = fs::last_write_time(worldFile, ec);
  if (ec) return std::nullopt;
  return WorldFileStamp{size, std::int64_t(written.time_since_epoch().count())};
}

fs::path ThumbnailCacheFolder() { return platform::Paths::PersistentDataFolder() / "thumbnails"; }

std::optional<platform::Bitmap> CachedThumbnail(const std::string& world, const WorldFileStamp& stamp,
                                                platform::PixelSize box) {
  auto bytes = platform::ReadFile(CacheFileOf(world), nullptr, kCacheFileReadLimit);
  // The length check comes first because std::equal reads a whole header's worth from the file's
  // bytes.
  if (!bytes || bytes->size() < kHeaderBytes) return std::nullopt;
  const std::vector<std::uint8_t> header = Header(stamp, box);
  if (!std::equal(header.begin(), header.end(), bytes->begin())) return std::nullopt;
  auto picture = platform::DecodeImage(std::span(*bytes).subspan(kHeaderBytes));
  // A picture that could not have been fitted to the box is not one this cache wrote.
  if (!picture || picture->width() > box.width || picture->height() > box.height) return std::nullopt;
  return picture;
}

void CacheThumbnail(const std::string& world, const WorldFileStamp& stamp, platform::PixelSize box,
                    const platform::Bitmap& fitted) {
  std::vector<std::uint8_t> bytes = Header(stamp, box);
  // Stored without compression: a reduced world picture shrinks by only a
  // third at zlib's low levels, at 3 ms against 0.1 ms on the loading thread.
  const std::vector<std::uint8_t> png = platform::EncodeImage(fitted, platform::ImageFormat::Png, {.pngCompression = 0});
  // An encoding failure leaves before the old cache file is touched.
  if (png.empty()) return;
  bytes.insert(bytes.end(), png.begin(), png.end());
  std::error_code ec;
  fs::create_directories(ThumbnailCacheFolder(), ec);
  std::string error;
  if (!platform::WriteFileAtomic(CacheFileOf(world), bytes, &error, {.durable = false}))
    platform::Log::Error("cannot keep the thumbnail of " + world + ": " + error);
}

void ForgetCachedThumbnail(const std::string& world) {
  std::error_code ec;
  // A world without a cached file is no error here.
  fs::remove(CacheFileOf(world), ec);
}

void ForgetThumbnailsOfGoneWorlds() {
  std::error_code ec;
  // Collected first and removed afterwards, since deleting while a directory_iterator runs leaves
  // it unspecified what the iterator still sees. A missing folder gives an empty loop.
  std::vector<fs::path> gone;
  for (const auto& entry : fs::directory_iterator(ThumbnailCacheFolder(), ec))
    if (entry.path().extension() == kCacheExtension && !fs::exists(WorldFilePath(entry.path().stem().string()), ec))
      gone.push_back(entry.path());
  for (const fs::path& file : gone) fs::remove(file, ec);
}

}  // namespace storage
