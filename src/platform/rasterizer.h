#pragma once
// The one software rasterizer: every picture on screen and off is drawn by
// it, so tests, the window and exported pictures get the same pixels.
// Coordinates are target pixels with the origin at the lower left; rectangles
// are snapped to whole pixels; sampling is nearest-neighbour; colours are
// alpha-blended ("source over"). The exact pixel and rounding rules are
// written at the top of rasterizer.cpp.
#include <cstdint>

#include "platform/bitmap.h"
#include "platform/math.h"
#include "platform/sprite.h"

namespace platform {

class Rasterizer {
 public:
  explicit Rasterizer(Bitmap& target) : target_(&target) {}

  Bitmap& target() { return *target_; }

  // Limits drawing to a rectangle of the target (UI masks, camera viewports).
  void SetClip(Rect clip);
  void ResetClip();
  // The clip in whole target pixels: [x0, x1) x [y0, y1), inside the target.
  struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
  };
  PixelBox clipBox() const;

  // Sets every pixel inside the clip to the colour as it is, alpha
  // included, without blending (a camera clearing its view).
  void Clear(Color color);
  // Fills a rectangle with a colour.
  void FillRect(Rect dst, Color color);
  // Draws the sprite's rectangle of its texture stretched over dst, times tint.
  void DrawSprite(const Sprite& sprite, Rect dst, Color tint = Color::White(), bool flipX = false, bool flipY = false);
  // Draws part of an image (src in image pixels) stretched over dst.
  void DrawImage(const Bitmap& image, Rect src, Rect dst, Color tint = Color::White(), bool flipX = false,
                 bool flipY = false);
  // Draws an 8-bit coverage mask (rows bottom first) at (x, y) in one colour;
  // text glyphs come this way.
  void DrawMask(const std::uint8_t* mask, int width, int height, int x, int y, Color color);

  // Source-over of one straight-alpha pixel onto another, with the rounding
  // every drawing call uses.
  static Rgba8 Blend(Rgba8 dst, Rgba8 src);
  // Channel-wise product of a pixel and a tint, rounded to nearest.
  static Rgba8 Tint(Rgba8 pixel, Rgba8 tint);

 private:
  PixelBox Covered(Rect r) const;

  Bitmap* target_;
  int clipX0_ = 0, clipY0_ = 0, clipX1_ = 1 << 30, clipY1_ = 1 << 30;
};

}  // namespace platform
