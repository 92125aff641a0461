// The world list's thumbnails come from the cache only while the world file
// is as it was when they were kept, and at the size they were fitted to; a
// cache file that is not what the cache writes is passed over and replaced.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/image_file.h"
#include "platform/render/picture_scale.h"
#include "platform/services/atomic_file.h"
#include "storage/data_folder.h"
#include "storage/thumbnail_cache.h"
#include "storage/world_encoder.h"
#include "storage/world_folder.h"
#include "support/temp_home.h"

namespace storage {
namespace {

namespace fs = std::filesystem;
using platform::Bitmap;
using platform::PixelSize;

// The 160 by 120 test picture has this same 4:3 shape, so fitting divides both sides by four and
// fills the box exactly.
constexpr PixelSize kBox{40, 30};
const fs::path kCacheFile = "WORLD.thumb";

// Rows of colours that change every few pixels, so a wrong fit shows.
Bitmap Picture(std::uint8_t shade) {
  // Channel values wrap at 256: with shade 10, x = 100 gives 310, stored as 54. The shade also
  // fills the blue channel, so pictures of different shades differ in every pixel.
  Bitmap picture(160, 120);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      picture.at(x, y) = {std::uint8_t(x * 3 + shade), std::uint8_t(y * 5), shade, 255};
  return picture;
}

class ThumbnailCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(DataFolder()); }

  // PNG keeps pixels exactly, so tests can compare what is read back with a directly scaled
  // Picture. A failed ASSERT here leaves only this helper, not the calling test.
  void WriteWorld(const Bitmap& thumbnail) {
    WorldData world;
    world.tempImg = platform::EncodeImage(thumbnail, platform::ImageFormat::Png);
    ASSERT_TRUE(platform::WriteFileAtomic(WorldFilePath("WORLD"), EncodeWorld(world)));
  }

  // The source must be WorldFile whether the picture was fitted now or kept earlier. A missing
  // picture turns into an empty Bitmap, so the caller's comparison fails instead of throwing.
  Bitmap Read(PixelSize box = kBox) {
    WorldThumbnail thumbnail = ReadThumbnail("WORLD", box);
    EXPECT_EQ(thumbnail.source, WorldThumbnail::Source::WorldFile);
    return thumbnail.picture.value_or(Bitmap{});
  }

  testsupport::TempHome home;
};

TEST_F(ThumbnailCacheTest, AKeptThumbnailIsTheFittedPictureOfTheWorld) {
  WriteWorld(Picture(10));
  const Bitmap fitted = platform::ScaleDownToFit(Picture(10), kBox);
  EXPECT_EQ(Read(), fitted);
  ASSERT_TRUE(fs::exists(ThumbnailCacheFolder() / kCacheFile));
  // Asks the cache directly with the world's present stamp, which shows that the first Read stored
  // the fitted picture and not the full one.
  EXPECT_EQ(CachedThumbnail("WORLD", *StampOf(WorldFilePath("WORLD")), kBox), fitted);
  EXPECT_EQ(Read(), fitted);
}

TEST_F(ThumbnailCacheTest, AWorldWrittenAgainIsReadAgain) {
  WriteWorld(Picture(10));
  Read();
  const fs::file_time_type written = fs::last_write_time(WorldFilePath("WORLD"));
  WriteWorld(Picture(90));
  // The same size and a later time, as a save that changed only pixels leaves it.
  fs::last_write_time(WorldFilePath("WORLD"), written + std::chrono::seconds(1));
  EXPECT_EQ(Read(), platform::ScaleDownToFit(Picture(90), kBox));
}

TEST_F(ThumbnailCacheTest, AnotherBoxIsFittedAgain) {
  WriteWorld(Picture(10));
  Read();
  // The width decides here: 160 / 20 is 8 and 120 / 20 is only 6, so the result is 20 wide and
  // stays below 20 in height.
  EXPECT_EQ(Read({20, 20}), platform::ScaleDownToFit(Picture(10), {20, 20}));
  EXPECT_EQ(Read({20, 20}).width(), 20);
}

TEST_F(ThumbnailCacheTest, ACacheFileThatIsNotOursIsPassedOverAndReplaced) {
  WriteWorld(Picture(10));
  const Bitmap fitted = platform::ScaleDownToFit(Picture(10), kBox);
  // The world file is not touched again, so this one stamp stays valid for the whole loop and a
  // refusal can only come from the damaged bytes.
  const WorldFileStamp stamp = *StampOf(WorldFilePath("WORLD"));
  Read();
  auto kept = *platform::ReadFile(ThumbnailCacheFolder() / kCacheFile);
  const std::vector<std::vector<std::uint8_t>> damaged = {
      {},
      {'Q', 'T'},
      std::vector<std::uint8_t>(kept.begin(), kept.begin() + std::ptrdiff_t(kept.size() / 2)),
      [&] {
        auto garbled = kept;
        // Flips one byte near the end and keeps the length, so a check of the size alone would not
        // notice.
        garbled[garbled.size() - 20] ^= 0xFF;
        return garbled;
      }(),
  };
  for (const auto& bytes : damaged) {
    ASSERT_TRUE(platform::WriteFileAtomic(ThumbnailCacheFolder() / kCacheFile, bytes));
    EXPECT_FALSE(CachedThumbnail("WORLD", stamp, kBox)) << bytes.size() << " bytes";
    EXPECT_EQ(Read(), fitted) << bytes.size() << " bytes";
    EXPECT_EQ(CachedThumbnail("WORLD", stamp, kBox), fitted) << bytes.size() << " bytes";
  }
}

TEST_F(ThumbnailCacheTest, DeletingAWorldDropsItsThumbnail) {
  WriteWorld(Picture(10));
  Read();
  // DeleteWorld returns a reason when it fails, so an empty result means success.
  EXPECT_FALSE(DeleteWorld("WORLD"));
  EXPECT_FALSE(fs::exists(ThumbnailCacheFolder() / kCacheFile));
}

TEST_F(ThumbnailCacheTest, ThumbnailsOfWorldsGoneOutsideTheAppAreDropped) {
  WriteWorld(Picture(10));
  Read();
  // Renaming on disk bypasses DeleteWorld and leaves WORLD.thumb behind without a world.
  fs::rename(WorldFilePath("WORLD"), WorldFilePath("OTHER"));
  ReadThumbnail("OTHER", kBox);
  ForgetThumbnailsOfGoneWorlds();
  EXPECT_FALSE(fs::exists(ThumbnailCacheFolder() / kCacheFile));
  EXPECT_TRUE(fs::exists(ThumbnailCacheFolder() / "OTHER.thumb"));
}

}  // namespace
}  // namespace storage
