#include "platform/render/picture_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace platform {
namespace {

// The first source pixel of each destination pixel, and one past the last.
std::vector<int> Edges(int source, int destination) {
  std::vector<int> edges(std::size_t(destination) + 1);
  for (int i = 0; i <= destination; ++i)
    edges[std::size_t(i)] = int((std::int64_t(i) * source + destination / 2) / destination);
  for (int i = 1; i <= destination; ++i)
    edges[std::size_t(i)] = std::max(edges[std::size_t(i)], edges[std::size_t(i) - 1] + 1);
  edges[std::size_t(destination)] = source;
  return edges;
}

}  // namespace

PixelSize FitInside(PixelSize picture, PixelSize box) {
  if (picture.width <= 0 || picture.height <= 0) return {};
  if (box.width <= 0 || box.height <= 0) return {1, 1};
  const double scale = std::min({1.0, double(box.width) / picture.width, double(box.height) / picture.height});
  return {std::max(1, int(std::lround(picture.width * scale))), std::max(1, int(std::lround(picture.height * scale)))};
}

Bitmap ScaleDownToFit(const Bitmap& picture, PixelSize box) {
  const PixelSize size = FitInside({picture.width(), picture.height()}, box);
  if (size == PixelSize{picture.width(), picture.height()} || size.width == 0) return picture;
  const std::vector<int> xs = Edges(picture.width(), size.width), ys = Edges(picture.height(), size.height);
  Bitmap out(size.width, size.height);
  std::vector<std::uint32_t> sums(std::size_t(size.width) * 4);
  for (int y = 0; y < size.height; ++y) {
    std::fill(sums.begin(), sums.end(), 0u);
    for (int sy = ys[std::size_t(y)]; sy < ys[std::size_t(y) + 1]; ++sy) {
      const Rgba8* row = picture.data() + std::size_t(sy) * std::size_t(picture.width());
      for (int x = 0; x < size.width; ++x) {
        std::uint32_t* sum = &sums[std::size_t(x) * 4];
        for (int sx = xs[std::size_t(x)]; sx < xs[std::size_t(x) + 1]; ++sx) {
          sum[0] += row[sx].r;
          sum[1] += row[sx].g;
          sum[2] += row[sx].b;
          sum[3] += row[sx].a;
        }
      }
    }
    const int rows = ys[std::size_t(y) + 1] - ys[std::size_t(y)];
    for (int x = 0; x < size.width; ++x) {
      const std::uint32_t count = std::uint32_t(rows * (xs[std::size_t(x) + 1] - xs[std::size_t(x)]));
      const std::uint32_t* sum = &sums[std::size_t(x) * 4];
      auto average = [count](std::uint32_t s) { return std::uint8_t((s + count / 2) / count); };
      out.at(x, y) = {average(sum[0]), average(sum[1]), average(sum[2]), average(sum[3])};
    }
  }
  return out;
}

}  // namespace platform
