#pragma once
// Making a picture smaller for a place on screen: the size that fits a box
// with the picture's aspect kept, and a smooth reduction in which every
// new pixel is the average of the pixels it stands for (so a thumbnail
// keeps the look of the whole picture, not of every sixth pixel), of a
// whole picture or of one decoded row by row.
#include <cstdint>
#include <vector>

#include "platform/render/bitmap.h"

namespace platform {

struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

// The largest size with the picture's aspect within `box`, never larger
// than the picture itself, and at least one pixel each way.
PixelSize FitInside(PixelSize picture, PixelSize box);

// The picture reduced to fit `box` (itself when it already fits).
Bitmap ScaleDownToFit(const Bitmap& picture, PixelSize box);

// The same reduction of a picture handed over one row at a time, its top
// row first as picture files keep them, so the full-size picture need never
// be held.
class RowShrinker {
 public:
  // `fitted` no larger than `picture` either way, and not empty.
  RowShrinker(PixelSize picture, PixelSize fitted);
  // The next row: the picture's width in pixels.
  void Add(const Rgba8* row);
  // Once every row is added.
  Bitmap Take() { return std::move(out_); }

 private:
  void FinishRow();

  std::vector<int> xs_, ys_;
  std::vector<std::uint32_t> sums_;
  Bitmap out_;
  int next_;  // the picture's row (counted from the bottom) that comes next
  int row_;   // the reduced row it adds to
};

}  // namespace platform
