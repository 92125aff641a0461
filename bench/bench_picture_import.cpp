// Speed of turning a picture into a build: an 80 x 57 import with error
// diffusion, the picture's decoding included, from a photograph-sized PNG
// and from one already the grid's size. The catalogue's colours are worked
// out once per run, before the timed rounds, as the app does.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/render/image_file.h"
#include "platform/render/resources.h"
#include "tools/picture_import.h"

namespace {

// A picture with smooth gradients, hard edges and a transparent corner, as
// a logo or a portrait has.
std::vector<std::uint8_t> PictureFile(int width, int height) {
  platform::Bitmap picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const double u = double(x) / width, v = double(y) / height;
      const bool ring = std::abs(std::hypot(u - 0.5, v - 0.5) - 0.3) < 0.04;
      const std::uint8_t alpha = (u < 0.1 && v > 0.9) ? 0 : 255;
      picture.at(x, y) = ring ? platform::Rgba8{250, 220, 40, alpha}
                              : platform::Rgba8{std::uint8_t(255 * u), std::uint8_t(120 + 100 * v),
                                                std::uint8_t(255 * (1 - u) * v), alpha};
    }
  return platform::EncodeImage(picture, platform::ImageFormat::Png);
}

void BM_ImportPictureWithDithering(benchmark::State& state) {
  platform::Resources::SetRoot(QT_RESOURCES_DIR);
  const std::vector<std::uint8_t> file = PictureFile(int(state.range(0)), int(state.range(1)));
  const auto palette = tools::ImportPalette(tools::ImportLayer::Both, false);
  tools::ImportOptions options;
  options.width = 80;
  options.dither = true;
  std::size_t cells = 0;
  for (auto _ : state) {
    auto picture = platform::DecodeImageToFit(file, {tools::kImportMostWidth * 8, tools::kImportMostHeight * 8});
    const placement::Selection selection = tools::PictureToItems(*picture, palette, options);
    cells = selection.items.size();
    benchmark::DoNotOptimize(selection.items.data());
  }
  state.counters["cells"] = double(cells);
  state.counters["palette"] = double(palette.size());
}
BENCHMARK(BM_ImportPictureWithDithering)->Args({1600, 1140})->Args({80, 57})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
