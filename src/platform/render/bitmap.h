/*
 * Keeps a picture's pixels in one row-after-row vector, reached singly through at() or in bulk
 * through data(), and converts float colours to the same 8-bit form.
 */
#pragma once
// A picture in memory: 8-bit RGBA pixels, rows stored bottom row first, as
// textures and render targets are addressed (y grows upward).
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/base/math.h"

namespace platform {

struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba8&) const = default;
};

class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height, Rgba8 fill = {}) : width_(width), height_(height), pixels_(std::size_t(width) * height, fill) {}

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return pixels_.empty(); }
  // Unchecked: in a picture 4 wide, (1, 2) is index 9, while x = 4 silently lands in the next row.
  Rgba8& at(int x, int y) { return pixels_[std::size_t(y) * width_ + x]; }
  const Rgba8& at(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }
  Rgba8* data() { return pixels_.data(); }
  const Rgba8* data() const { return pixels_.data(); }
  // Resizing this vector would leave width_ and height_ stale.
  std::vector<Rgba8>& pixels() { return pixels_; }
  const std::vector<Rgba8>& pixels() const { return pixels_; }
  void Fill(Rgba8 c) { std::fill(pixels_.begin(), pixels_.end(), c); }
  bool operator==(const Bitmap&) const = default;

 private:
  int width_ = 0, height_ = 0;
  std::vector<Rgba8> pixels_;
};

inline Rgba8 ToRgba8(Color c) {
  // Clamping first keeps the cast in range; adding 0.5 makes truncation round, so 0.5 gives 128.
  auto ch = [](float v) { return static_cast<std::uint8_t>(Clamp(v, 0, 1) * 255.f + 0.5f); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

}  // namespace platform
