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
  // Whole target pixels [x0, x1) x [y0, y1).
  struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
  };
  void SetClipPixels(PixelBox box);
  // The clip, inside the target.
  PixelBox clipBox() const;
  // The pixels a rectangle covers, before clipping.
  static PixelBox Covered(Rect r);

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
  // One axis of a stretched draw: how covered pixels map to source pixels
  // (the rule is at the top of rasterizer.cpp).
  struct Axis {
    std::int64_t start = 0, step = 0;  // 32.32 fixed point, from the first covered pixel
    int sourceStart = 0, sourceCount = 0;
    bool flip = false;
  };
  // A draw worked out once, so that it can be drawn under several clips (a
  // camera's tiles) with the very same pixels.
  struct Stamp {
    const Bitmap* image = nullptr;
    PixelBox covered;
    Axis across, up;
    Rgba8 tint;
    bool empty() const { return !image || covered.empty(); }
  };
  static Stamp Prepare(const Bitmap& image, Rect src, Rect dst, Color tint = Color::White(), bool flipX = false,
                       bool flipY = false);
  void Draw(const Stamp& stamp);

  // Draws an 8-bit coverage mask (rows bottom first) at (x, y) in one colour;
  // text glyphs come this way.
  void DrawMask(const std::uint8_t* mask, int width, int height, int x, int y, Color color);

  // Source-over of one straight-alpha pixel onto another, with the rounding
  // every drawing call uses.
  static Rgba8 Blend(Rgba8 dst, Rgba8 src);
  // Channel-wise product of a pixel and a tint, rounded to nearest.
  static Rgba8 Tint(Rgba8 pixel, Rgba8 tint);

 private:
  PixelBox Clipped(PixelBox box) const;

  Bitmap* target_;
  int clipX0_ = 0, clipY0_ = 0, clipX1_ = 1 << 30, clipY1_ = 1 << 30;
};

}  // namespace platform
