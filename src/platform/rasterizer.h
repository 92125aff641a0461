#pragma once
// The one software rasterizer: every picture on screen and off is drawn by
// it, so tests, the window and exported pictures get the same pixels.
// Coordinates are target pixels with the origin at the lower left; rectangles
// are snapped to whole pixels; sampling is nearest-neighbour; colours are
// alpha-blended ("source over").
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

  // Fills a rectangle with a colour.
  void FillRect(Rect dst, Color color);
  // Draws the sprite's rectangle of its texture stretched over dst, times tint.
  void DrawSprite(const Sprite& sprite, Rect dst, Color tint = Color::White(), bool flipX = false, bool flipY = false);
  // Draws part of an image (src in image pixels) stretched over dst.
  void DrawImage(const Bitmap& image, Rect src, Rect dst, Color tint = Color::White());
  // Draws an 8-bit coverage mask (rows bottom first) at (x, y) in one colour;
  // text glyphs come this way.
  void DrawMask(const std::uint8_t* mask, int width, int height, int x, int y, Color color);

 private:
  Bitmap* target_;
  int clipX0_ = 0, clipY0_ = 0, clipX1_ = 1 << 30, clipY1_ = 1 << 30;
};

}  // namespace platform
