/*
 * Blends colours into the canvas, flips it for the engine and finds the extent of a mask.
 */
#include "canvas.h"

#include <algorithm>

namespace assetgen {

void Canvas::Blend(int x, int y, Rgba8 c) {
  if (!Inside(x, y) || c.a == 0) return;
  Rgba8& d = pixels_[Index(x, y)];
  if (c.a == 255 || d.a == 0) {
    d = c;
    return;
  }
  // Half-covering 200 (alpha 128) over opaque 100 gives outA 255 and a channel of (25600 + 12700)
  // / 255 = 150.
  const int outA = c.a + d.a * (255 - c.a) / 255;
  auto channel = [&](int s, int t) { return std::uint8_t((s * c.a + t * d.a * (255 - c.a) / 255) / outA); };
  d = {channel(c.r, d.r), channel(c.g, d.g), channel(c.b, d.b), std::uint8_t(outA)};
}

platform::Bitmap Canvas::ToBitmap() const {
  platform::Bitmap image(width_, height_);
  // Row 0, the top, is copied to the last row of the bitmap.
  for (int y = 0; y < height_; ++y)
    std::copy_n(pixels_.begin() + std::ptrdiff_t(y) * width_, width_, image.data() + std::ptrdiff_t(height_ - 1 - y) * width_);
  return image;
}

Box Mask::Bounds() const {
  // The box starts inside out, so a mask with no pixel set returns one that is empty().
  Box box{width_, height_, -1, -1};
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (bits_[Index(x, y)]) {
        box.x0 = std::min(box.x0, x);
        box.y0 = std::min(box.y0, y);
        box.x1 = std::max(box.x1, x);
        box.y1 = std::max(box.y1, y);
      }
  return box;
}

}  // namespace assetgen
