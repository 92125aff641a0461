#pragma once
// Making a picture smaller for a place on screen: the size that fits a box
// with the picture's aspect kept, and a smooth reduction in which every
// new pixel is the average of the pixels it stands for (so a thumbnail
// keeps the look of the whole picture, not of every sixth pixel).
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

}  // namespace platform
