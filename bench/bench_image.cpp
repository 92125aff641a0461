// Speed of the picture codecs on world-sized pictures (saves encode a
// 1440 x 1080 thumbnail every time; the world picture is 2880 x 2160) and of
// cached resource lookups, which placed items do several times each.
#include <benchmark/benchmark.h>

#include "platform/render/image_file.h"
#include "platform/render/picture_scale.h"
#include "platform/render/resources.h"

namespace {

// A world-like picture: the shipped block pictures laid out on the grid,
// `cell` pixels per cell, over a sky-coloured background.
platform::Bitmap WorldPicture(int width, int height, int cell) {
  // The root has to be set before the sprites are asked for, since the folder name given below is
  // relative to it.
  platform::Resources::SetRoot(QT_RESOURCES_DIR);
  const auto blocks = platform::Resources::LoadAllSprites("Planner/Blocks");
  platform::Bitmap image(width, height, {120, 170, 230, 255});
  // With no block pictures the plain background is returned, which also keeps the modulo by
  // blocks.size() below from dividing by zero.
  if (blocks.empty()) return image;
  // Whole cells only: 1440 x 1080 at 18 pixels gives 80 x 60 cells with nothing left over. For
  // sizes that don't divide evenly, the strip at the far edges keeps the background.
  for (int cy = 0; cy < height / cell; ++cy)
    for (int cx = 0; cx < width / cell; ++cx) {
      // Leaves one cell in five as background, in a slanted pattern: columns 0, 5, 10 in row 0 and
      // columns 1, 6, 11 in row 1.
      if ((cx * 7 + cy * 3) % 5 == 0) continue;
      // The tile follows from the cell alone, so each run encodes the same picture. Cell (2, 1)
      // gives 26 + 7 = 33, which with ten blocks would pick number 3.
      const platform::Bitmap& tile = blocks[std::size_t(cx * 13 + cy * 7) % blocks.size()]->texture->image();
      // Nearest-pixel scaling. Multiplying before dividing keeps the integer result useful: for a
      // 32-pixel tile in an 18-pixel cell, x = 9 reads column 288 / 18 = 16 and x = 17 reads
      // column 30, so the index stays inside the tile.
      for (int y = 0; y < cell; ++y)
        for (int x = 0; x < cell; ++x)
          image.at(cx * cell + x, cy * cell + y) = tile.at(x * tile.width() / cell, y * tile.height() / cell);
    }
  return image;
}

void BM_EncodePng(benchmark::State& state) {
  const int scale = int(state.range(1));
  // The cell grows with the picture, so both scales show the same 80 x 60 cells and differ only in
  // pixel count.
  const platform::Bitmap image = WorldPicture(1440 * scale, 1080 * scale, 18 * scale);
  const platform::ImageEncodeOptions options{.pngCompression = int(state.range(0)), .pngAlpha = false};
  std::size_t size = 0;
  for (auto _ : state) size = platform::EncodeImage(image, platform::ImageFormat::Png, options).size();
  // The size of one encoded picture, taken from the last iteration, so that time can be weighed
  // against size for each compression level.
  state.counters["bytes"] = double(size);
}
// Each pair is compression level, then scale: {2, 2} is level 2 on a 2880 x 2160 picture.
BENCHMARK(BM_EncodePng)->Args({1, 1})->Args({2, 1})->Args({6, 1})->Args({2, 2})->Unit(benchmark::kMillisecond);

void BM_EncodeJpeg(benchmark::State& state) {
  const int scale = int(state.range(0));
  const platform::Bitmap image = WorldPicture(1440 * scale, 1080 * scale, 18 * scale);
  std::size_t size = 0;
  for (auto _ : state) size = platform::EncodeImage(image, platform::ImageFormat::Jpg).size();
  state.counters["bytes"] = double(size);
}
BENCHMARK(BM_EncodeJpeg)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_DecodeThumbnailPng(benchmark::State& state) {
  // Drawn and encoded before the loop, so only decoding is timed. The two benchmarks after this
  // one use the same picture and options and can be compared with it directly.
  const auto bytes = platform::EncodeImage(WorldPicture(1440, 1080, 18), platform::ImageFormat::Png,
                                           {.pngCompression = 2, .pngAlpha = false});
  for (auto _ : state) benchmark::DoNotOptimize(platform::DecodeImage(bytes));
}
BENCHMARK(BM_DecodeThumbnailPng)->Unit(benchmark::kMillisecond);

// The same decoded for a world-list entry: reduced row by row as it is read.
void BM_DecodeThumbnailPngToFit(benchmark::State& state) {
  const auto bytes = platform::EncodeImage(WorldPicture(1440, 1080, 18), platform::ImageFormat::Png,
                                           {.pngCompression = 2, .pngAlpha = false});
  for (auto _ : state) benchmark::DoNotOptimize(platform::DecodeImageToFit(bytes, {234, 172}));
}
BENCHMARK(BM_DecodeThumbnailPngToFit)->Unit(benchmark::kMillisecond);

// Decoding whole and then reducing, as the list did before.
void BM_DecodeThumbnailPngThenFit(benchmark::State& state) {
  const auto bytes = platform::EncodeImage(WorldPicture(1440, 1080, 18), platform::ImageFormat::Png,
                                           {.pngCompression = 2, .pngAlpha = false});
  for (auto _ : state) benchmark::DoNotOptimize(platform::ScaleDownToFit(*platform::DecodeImage(bytes), {234, 172}));
}
BENCHMARK(BM_DecodeThumbnailPngThenFit)->Unit(benchmark::kMillisecond);

void BM_EncodePpm(benchmark::State& state) {
  const platform::Bitmap image = WorldPicture(2880, 2160, 36);
  for (auto _ : state) benchmark::DoNotOptimize(platform::EncodeImage(image, platform::ImageFormat::Ppm));
}
BENCHMARK(BM_EncodePpm)->Unit(benchmark::kMillisecond);

void BM_CachedSpriteLookup(benchmark::State& state) {
  platform::Resources::SetRoot(QT_RESOURCES_DIR);
  // These first lookups take the disk reads out of the measure. The loop then does two lookups per
  // iteration, so the reported time is for the pair.
  platform::Resources::LoadSprite("Planner/Blocks/Soil Block");
  platform::Resources::LoadSprite("Planner/Animations/Soil Block 0");
  for (auto _ : state) {
    benchmark::DoNotOptimize(platform::Resources::LoadSprite("Planner/Blocks/Soil Block"));
    benchmark::DoNotOptimize(platform::Resources::LoadSprite("Planner/Animations/Soil Block 0"));
  }
}
BENCHMARK(BM_CachedSpriteLookup);

void BM_LoadCategoryFromDisk(benchmark::State& state) {
  // Setting the root is inside the loop here, unlike in the cached lookup above, so its cost
  // counts in each iteration.
  for (auto _ : state) {
    platform::Resources::SetRoot(QT_RESOURCES_DIR);
    benchmark::DoNotOptimize(platform::Resources::LoadAllSprites("Planner/Blocks"));
  }
}
BENCHMARK(BM_LoadCategoryFromDisk)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
