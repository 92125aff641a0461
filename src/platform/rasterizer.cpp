// Pixel rules, so that every picture comes out the same everywhere:
//
// Coverage. A destination rectangle covers the target pixel (i, j) when the
// pixel's centre (i + 0.5, j + 0.5) lies inside it, left and bottom edges
// included, right and top edges excluded. Two rectangles that share an edge
// therefore never both paint, nor both miss, the pixels along it.
//
// Sampling. The centre of a covered pixel is mapped to the same fraction of
// the source rectangle, and the source pixel under that point is taken
// (nearest neighbour): column k = floor((i + 0.5 - dst.x) / dst.width * srcWidth),
// clamped to the rectangle. Flips mirror k inside the rectangle. Source
// rectangles are rounded to whole pixels (halves up) and cut to the image.
// The mapping is computed in double precision once per column and per row.
//
// Colour. Pixels are straight (not premultiplied) RGBA8. A tint is turned
// into RGBA8 first (channel * 255, rounded) and multiplies each channel:
// round(p * t / 255). Source over: with a = source alpha,
//   w   = round(dst.a * (255 - a) / 255)
//   A   = a + w
//   C   = round((src.c * a + dst.c * w) / A)
// which on an opaque destination is round((src.c * a + dst.c * (255 - a)) / 255).
// A fully opaque source replaces the destination; a fully transparent one
// leaves it as it was. All of it is integer arithmetic.
#include "platform/rasterizer.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr double kFarEdge = double(1 << 30);
constexpr int kColumnChunk = 512;

// round(x / 255) for x in 0..65535, halves cannot occur since 255 is odd.
constexpr unsigned Div255(unsigned x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

int PixelEdge(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::clamp(std::ceil(v - 0.5), -kFarEdge, kFarEdge));
}

int RoundHalfUp(float v) {
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::clamp(std::floor(double(v) + 0.5), -kFarEdge, kFarEdge));
}

bool IsWhite(Rgba8 c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }

// Index, inside a run of `sourceCount` source pixels, of the one sampled by
// destination pixel `i` of a run that starts at `dstStart` and is `dstSize` long.
int SampleIndex(int i, double dstStart, double dstSize, int sourceCount, bool flip) {
  double k = std::floor((i + 0.5 - dstStart) / dstSize * sourceCount);
  int index = static_cast<int>(std::clamp(k, 0.0, double(sourceCount - 1)));
  return flip ? sourceCount - 1 - index : index;
}

struct SourceBox {
  int x0 = 0, y0 = 0, width = 0, height = 0;
};

SourceBox CutToImage(const Bitmap& image, Rect src) {
  int x0 = std::max(RoundHalfUp(src.x), 0);
  int y0 = std::max(RoundHalfUp(src.y), 0);
  int x1 = std::min(RoundHalfUp(src.x + src.width), image.width());
  int y1 = std::min(RoundHalfUp(src.y + src.height), image.height());
  return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

template <bool kTinted>
void BlendRow(Rgba8* dst, const Rgba8* srcRow, const int* columns, int count, Rgba8 tint) {
  for (int n = 0; n < count; ++n) {
    Rgba8 s = srcRow[columns[n]];
    if constexpr (kTinted) s = Rasterizer::Tint(s, tint);
    if (s.a == 255) {
      dst[n] = s;
    } else if (s.a != 0) {
      dst[n] = Rasterizer::Blend(dst[n], s);
    }
  }
}

}  // namespace

Rgba8 Rasterizer::Blend(Rgba8 d, Rgba8 s) {
  if (s.a == 255) return s;
  if (s.a == 0) return d;
  const unsigned a = s.a, inverse = 255 - a;
  if (d.a == 255) {
    return {std::uint8_t(Div255(s.r * a + d.r * inverse)), std::uint8_t(Div255(s.g * a + d.g * inverse)),
            std::uint8_t(Div255(s.b * a + d.b * inverse)), 255};
  }
  const unsigned w = Div255(d.a * inverse);
  const unsigned total = a + w;
  auto channel = [&](unsigned sc, unsigned dc) { return std::uint8_t((sc * a + dc * w + total / 2) / total); };
  return {channel(s.r, d.r), channel(s.g, d.g), channel(s.b, d.b), std::uint8_t(total)};
}

Rgba8 Rasterizer::Tint(Rgba8 p, Rgba8 t) {
  return {std::uint8_t(Div255(p.r * t.r)), std::uint8_t(Div255(p.g * t.g)), std::uint8_t(Div255(p.b * t.b)),
          std::uint8_t(Div255(p.a * t.a))};
}

void Rasterizer::SetClip(Rect clip) {
  PixelBox box = Covered(clip);
  clipX0_ = box.x0;
  clipY0_ = box.y0;
  clipX1_ = box.x1;
  clipY1_ = box.y1;
}

void Rasterizer::ResetClip() {
  clipX0_ = clipY0_ = 0;
  clipX1_ = clipY1_ = 1 << 30;
}

Rasterizer::PixelBox Rasterizer::clipBox() const {
  return {std::max(clipX0_, 0), std::max(clipY0_, 0), std::min(clipX1_, target_->width()),
          std::min(clipY1_, target_->height())};
}

Rasterizer::PixelBox Rasterizer::Covered(Rect r) const {
  return {PixelEdge(r.x), PixelEdge(r.y), PixelEdge(double(r.x) + r.width), PixelEdge(double(r.y) + r.height)};
}

void Rasterizer::Clear(Color color) {
  const Rgba8 c = ToRgba8(color);
  const PixelBox box = clipBox();
  if (box.empty()) return;
  for (int j = box.y0; j < box.y1; ++j) {
    Rgba8* row = target_->data() + std::size_t(j) * target_->width();
    std::fill(row + box.x0, row + box.x1, c);
  }
}

void Rasterizer::FillRect(Rect dst, Color color) {
  const Rgba8 c = ToRgba8(color);
  if (c.a == 0) return;
  PixelBox box = Covered(dst);
  PixelBox clip = clipBox();
  box = {std::max(box.x0, clip.x0), std::max(box.y0, clip.y0), std::min(box.x1, clip.x1), std::min(box.y1, clip.y1)};
  if (box.empty()) return;
  const int stride = target_->width();
  for (int j = box.y0; j < box.y1; ++j) {
    Rgba8* row = target_->data() + std::size_t(j) * stride;
    if (c.a == 255) {
      std::fill(row + box.x0, row + box.x1, c);
    } else {
      for (int i = box.x0; i < box.x1; ++i) row[i] = Blend(row[i], c);
    }
  }
}

void Rasterizer::DrawSprite(const Sprite& sprite, Rect dst, Color tint, bool flipX, bool flipY) {
  if (!sprite.texture) return;
  DrawImage(sprite.texture->image(), sprite.rect, dst, tint, flipX, flipY);
}

void Rasterizer::DrawImage(const Bitmap& image, Rect src, Rect dst, Color tint, bool flipX, bool flipY) {
  const SourceBox from = CutToImage(image, src);
  const Rgba8 tint8 = ToRgba8(tint);
  if (from.width == 0 || from.height == 0 || tint8.a == 0) return;
  if (!(dst.width > 0) || !(dst.height > 0)) return;
  PixelBox box = Covered(dst);
  PixelBox clip = clipBox();
  box = {std::max(box.x0, clip.x0), std::max(box.y0, clip.y0), std::min(box.x1, clip.x1), std::min(box.y1, clip.y1)};
  if (box.empty()) return;

  const bool tinted = !IsWhite(tint8);
  const int stride = target_->width();
  int columns[kColumnChunk];
  for (int c0 = box.x0; c0 < box.x1; c0 += kColumnChunk) {
    const int count = std::min(kColumnChunk, box.x1 - c0);
    for (int n = 0; n < count; ++n)
      columns[n] = from.x0 + SampleIndex(c0 + n, dst.x, dst.width, from.width, flipX);
    for (int j = box.y0; j < box.y1; ++j) {
      const int sy = from.y0 + SampleIndex(j, dst.y, dst.height, from.height, flipY);
      const Rgba8* srcRow = image.data() + std::size_t(sy) * image.width();
      Rgba8* dstRow = target_->data() + std::size_t(j) * stride + c0;
      if (tinted) {
        BlendRow<true>(dstRow, srcRow, columns, count, tint8);
      } else {
        BlendRow<false>(dstRow, srcRow, columns, count, tint8);
      }
    }
  }
}

void Rasterizer::DrawMask(const std::uint8_t* mask, int width, int height, int x, int y, Color color) {
  const Rgba8 c = ToRgba8(color);
  if (!mask || width <= 0 || height <= 0 || c.a == 0) return;
  PixelBox clip = clipBox();
  const int i0 = std::max(x, clip.x0), i1 = std::min(x + width, clip.x1);
  const int j0 = std::max(y, clip.y0), j1 = std::min(y + height, clip.y1);
  const int stride = target_->width();
  for (int j = j0; j < j1; ++j) {
    const std::uint8_t* coverage = mask + std::size_t(j - y) * width;
    Rgba8* row = target_->data() + std::size_t(j) * stride;
    for (int i = i0; i < i1; ++i) {
      const unsigned a = Div255(c.a * coverage[i - x]);
      if (a != 0) row[i] = Blend(row[i], {c.r, c.g, c.b, std::uint8_t(a)});
    }
  }
}

}  // namespace platform
