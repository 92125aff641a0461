/*
 * Colours the set pixels of a mask by working out a brightness for each and picking a shade of the
 * ramp. Gradients run over the mask's bounding box, so they stretch with the shape and not with
 * the canvas. Flat and Bevel without grain choose a shade directly; the other cases go through
 * Light, add any grain and end in Ramp::At or Ramp::Dithered, which clamp the brightness.
 */
#include "painter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art_error.h"
#include "noise.h"

namespace assetgen {

PaintStyle ParsePaintStyle(std::string_view name) {
  if (name == "flat") return PaintStyle::Flat;
  if (name == "lit") return PaintStyle::Lit;
  if (name == "side") return PaintStyle::Side;
  if (name == "cyl") return PaintStyle::Cyl;
  if (name == "ball") return PaintStyle::Ball;
  if (name == "bevel") return PaintStyle::Bevel;
  if (name == "noise") return PaintStyle::Noise;
  throw ArtError("unknown style \"" + std::string(name) + "\"");
}

namespace {

// Position within the span with both ends included: from 0 over 5 pixels, v = 4 gives 1. A span of
// one pixel gets the middle value, which also avoids a division by zero.
double Fraction(int v, int from, int span) { return span <= 1 ? 0.5 : double(v - from) / (span - 1); }

double NoiseAt(const Canvas& canvas, int x, int y, const PaintSettings& s) {
  const int period = std::max(canvas.width(), canvas.height());
  return TiledFractalNoise(x, y, s.cell, period, s.octaves, s.seed);
}

// Brightness 0..1 of a pixel under the smooth styles.
double Light(const Canvas& canvas, const Box& box, int x, int y, const PaintSettings& s) {
  const double u = Fraction(x, box.x0, box.width()), v = Fraction(y, box.y0, box.height());
  switch (s.style) {
    case PaintStyle::Lit: return 0.85 - 0.7 * v;
    case PaintStyle::Side: return 0.85 - 0.7 * u;
    case PaintStyle::Cyl: {
      // Brightness peaks at u = 0.35. At the right edge d is 1, giving 0.95 - 0.8 = 0.15; at the
      // left edge d is about -0.54, giving about 0.72.
      const double d = (u - 0.35) / 0.65;
      return std::clamp(0.95 - 0.8 * d * d, 0.1, 1.0);
    }
    case PaintStyle::Ball: {
      const double nx = u * 2 - 1, ny = v * 2 - 1;
      // Outside the ellipse that fits the box the root's argument would be negative, so the height
      // is held at 0 there.
      const double nz = std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
      const double lambert = std::max(0.0, (-0.45 * nx - 0.55 * ny + 0.70 * nz) / 1.0);
      return 0.08 + 0.92 * std::pow(lambert, 1.2);
    }
    // May leave 0..1: at contrast 1 a noise value of 0.8 gives 1.16, which the ramp clamps to its
    // lightest shade.
    case PaintStyle::Noise: return 0.5 + (NoiseAt(canvas, x, y, s) - 0.5) * 2.2 * s.contrast;
    case PaintStyle::Flat:
    case PaintStyle::Bevel: return 0.5;
  }
  return 0.5;
}

Rgba8 BevelShade(const Mask& mask, const Ramp& ramp, int x, int y) {
  const int middle = ramp.size() / 2;
  // Edges are unset neighbours in the mask, so the bevel follows any outline and holes too. A
  // pixel on both a light and a dark edge, as in a line one pixel thick, keeps the middle shade.
  const bool lightEdge = !mask.Get(x, y - 1) || !mask.Get(x - 1, y);
  const bool darkEdge = !mask.Get(x, y + 1) || !mask.Get(x + 1, y);
  if (lightEdge && !darkEdge) return ramp.Shade(std::min(ramp.size() - 1, middle + 1));
  if (darkEdge && !lightEdge) return ramp.Shade(std::max(0, middle - 1));
  return ramp.Middle();
}

}  // namespace

void Paint(Canvas& canvas, const Mask& mask, const Ramp& ramp, const PaintSettings& settings) {
  const Box box = mask.Bounds();
  if (box.empty()) return;
  for (int y = box.y0; y <= box.y1; ++y)
    for (int x = box.x0; x <= box.x1; ++x) {
      if (!mask.Get(x, y)) continue;
      Rgba8 colour;
      if (settings.style == PaintStyle::Bevel && settings.grain == 0) {
        colour = BevelShade(mask, ramp, x, y);
      } else if (settings.style == PaintStyle::Flat && settings.grain == 0) {
        colour = ramp.Middle();
      } else {
        double light = Light(canvas, box, x, y, settings);
        if (settings.style == PaintStyle::Bevel) {
          const bool lightEdge = !mask.Get(x, y - 1) || !mask.Get(x - 1, y);
          const bool darkEdge = !mask.Get(x, y + 1) || !mask.Get(x + 1, y);
          light += (lightEdge ? 0.3 : 0) - (darkEdge ? 0.3 : 0);
        }
        if (settings.grain > 0) light += (NoiseAt(canvas, x, y, settings) - 0.5) * 2 * settings.grain;
        colour = settings.dither ? ramp.Dithered(light, x, y) : ramp.At(light);
      }
      // Blending at zero alpha would add nothing, so a clear colour has to replace the pixel.
      if (colour.a == 0)
        canvas.Set(x, y, colour);
      else
        canvas.Blend(x, y, colour);
    }
}

}  // namespace assetgen
