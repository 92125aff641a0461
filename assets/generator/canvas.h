#pragma once
// The generator's drawing surface: RGBA pixels addressed as an artist sees
// them, x to the right and y downward from the top-left corner. ToBitmap turns
// it into the engine's bottom-row-first Bitmap.
#include <vector>

#include "platform/render/bitmap.h"

namespace assetgen {

using platform::Rgba8;

struct Box {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive
  bool empty() const { return x1 < x0 || y1 < y0; }
  int width() const { return x1 - x0 + 1; }
  int height() const { return y1 - y0 + 1; }
};

class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height), pixels_(std::size_t(width) * height) {}

  int width() const { return width_; }
  int height() const { return height_; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  Rgba8 Get(int x, int y) const { return Inside(x, y) ? pixels_[Index(x, y)] : Rgba8{}; }
  bool Opaque(int x, int y) const { return Get(x, y).a > 0; }
  void Set(int x, int y, Rgba8 c) {
    if (Inside(x, y)) pixels_[Index(x, y)] = c;
  }
  // Source-over compositing.
  void Blend(int x, int y, Rgba8 c);
  std::vector<Rgba8>& pixels() { return pixels_; }
  const std::vector<Rgba8>& pixels() const { return pixels_; }

  platform::Bitmap ToBitmap() const;

 private:
  std::size_t Index(int x, int y) const { return std::size_t(y) * width_ + x; }
  int width_, height_;
  std::vector<Rgba8> pixels_;
};

// Which pixels a shape covers.
class Mask {
 public:
  Mask(int width, int height) : width_(width), height_(height), bits_(std::size_t(width) * height) {}

  int width() const { return width_; }
  int height() const { return height_; }
  bool Get(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_ && bits_[Index(x, y)]; }
  void Set(int x, int y, bool on = true) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) bits_[Index(x, y)] = on;
  }
  Box Bounds() const;

 private:
  std::size_t Index(int x, int y) const { return std::size_t(y) * width_ + x; }
  int width_, height_;
  std::vector<std::uint8_t> bits_;
};

}  // namespace assetgen
