/*
 * Reduces pictures by averaging whole blocks of pixels. FitInside chooses the size, Edges divides
 * each axis into bands, and RowShrinker sums incoming rows, from the top down, until a band is
 * complete and FinishRow writes its averages.
 */
#include "platform/render/picture_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace platform {
namespace {

// The first source pixel of each destination pixel, and one past the last.
std::vector<int> Edges(int source, int destination) {
  // Reducing 10 to 4 gives edges 0, 3, 5, 8, 10, so bands of 3, 2, 3 and 2 pixels.
  std::vector<int> edges(std::size_t(destination) + 1);
  for (int i = 0; i <= destination; ++i)
    edges[std::size_t(i)] = int((std::int64_t(i) * source + destination / 2) / destination);
  // Keeps every band at least one pixel wide, so FinishRow never divides by zero.
  for (int i = 1; i <= destination; ++i)
    edges[std::size_t(i)] = std::max(edges[std::size_t(i)], edges[std::size_t(i) - 1] + 1);
  edges[std::size_t(destination)] = source;
  return edges;
}

}  // namespace

PixelSize FitInside(PixelSize picture, PixelSize box) {
  if (picture.width <= 0 || picture.height <= 0) return {};
  if (box.width <= 0 || box.height <= 0) return {1, 1};
  // The tighter side decides: 1000 x 500 in 300 x 300 scales by 0.3 to 300 x 150.
  const double scale = std::min({1.0, double(box.width) / picture.width, double(box.height) / picture.height});
  return {std::max(1, int(std::lround(picture.width * scale))), std::max(1, int(std::lround(picture.height * scale)))};
}

Bitmap ScaleDownToFit(const Bitmap& picture, PixelSize box) {
  const PixelSize size = FitInside({picture.width(), picture.height()}, box);
  if (size == PixelSize{picture.width(), picture.height()} || size.width == 0) return picture;
  RowShrinker shrinker({picture.width(), picture.height()}, size);
  for (int y = picture.height() - 1; y >= 0; --y) shrinker.Add(picture.data() + std::size_t(y) * std::size_t(picture.width()));
  return shrinker.Take();
}

RowShrinker::RowShrinker(PixelSize picture, PixelSize fitted)
    : xs_(Edges(picture.width, fitted.width)),
      ys_(Edges(picture.height, fitted.height)),
      sums_(std::size_t(fitted.width) * 4),
      out_(fitted.width, fitted.height),
      next_(picture.height - 1),
      row_(fitted.height - 1) {}

void RowShrinker::Add(const Rgba8* row) {
  // Rows beyond the picture's height are ignored.
  if (row_ < 0) return;
  for (int x = 0; x < out_.width(); ++x) {
    std::uint32_t* sum = &sums_[std::size_t(x) * 4];
    for (int sx = xs_[std::size_t(x)]; sx < xs_[std::size_t(x) + 1]; ++sx) {
      sum[0] += row[sx].r;
      sum[1] += row[sx].g;
      sum[2] += row[sx].b;
      sum[3] += row[sx].a;
    }
  }
  // Rows count down, so a band ends at its lowest row: in the 10 to 4 case, rows 9 and 8 complete
  // reduced row 3.
  if (next_-- == ys_[std::size_t(row_)]) FinishRow();
}

void RowShrinker::FinishRow() {
  const int rows = ys_[std::size_t(row_) + 1] - ys_[std::size_t(row_)];
  for (int x = 0; x < out_.width(); ++x) {
    const std::uint32_t count = std::uint32_t(rows * (xs_[std::size_t(x) + 1] - xs_[std::size_t(x)]));
    std::uint32_t* sum = &sums_[std::size_t(x) * 4];
    // Adding half the count rounds to nearest.
    auto average = [count](std::uint32_t s) { return std::uint8_t((s + count / 2) / count); };
    out_.at(x, row_) = {average(sum[0]), average(sum[1]), average(sum[2]), average(sum[3])};
  }
  std::fill(sums_.begin(), sums_.end(), 0u);
  --row_;
}

}  // namespace platform
