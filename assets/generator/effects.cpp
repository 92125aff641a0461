/*
 * Changes pixels that are already on a canvas, in place. Effects that look at neighbouring or
 * moved pixels read from a copy taken at the start, so what they have already written cannot
 * influence the rest of the pass. AdjustHsv and Recolor treat each pixel alone and need no copy.
 */
#include "effects.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Pixels outside the box count as undrawn, so Bevel treats the border of the box as an edge of the
// shape.
bool DrawnIn(const Canvas& canvas, const Box& box, int x, int y) {
  return x >= box.x0 && x <= box.x1 && y >= box.y0 && y <= box.y1 && canvas.Opaque(x, y);
}

struct Hsv {
  double h, s, v;
};

Hsv ToHsv(Rgba8 c) {
  const double r = c.r / 255.0, g = c.g / 255.0, b = c.b / 255.0;
  const double hi = std::max({r, g, b}), lo = std::min({r, g, b}), d = hi - lo;
  double h = 0;
  // Greys have no hue; they keep 0, and the division by d is avoided.
  if (d > 0) {
    // Adding 6 keeps the hue from going negative: (255, 0, 128) gives about -0.5 + 6 = 5.5, or 330
    // degrees.
    if (hi == r)
      h = 60 * std::fmod((g - b) / d + 6, 6);
    else if (hi == g)
      h = 60 * ((b - r) / d + 2);
    else
      h = 60 * ((r - g) / d + 4);
  }
  return {h, hi > 0 ? d / hi : 0, hi};
}

Rgba8 FromHsv(Hsv hsv, std::uint8_t alpha) {
  // hp tells which sixth of the colour wheel the hue is in, c is the strongest channel and x the
  // middle one, before m lifts all three. Hue 90 at full saturation and value gives hp 1.5 and x
  // 0.5, so the result is (128, 255, 0).
  const double c = hsv.v * hsv.s, hp = std::fmod(hsv.h / 60.0, 6.0);
  const double x = c * (1 - std::abs(std::fmod(hp, 2.0) - 1)), m = hsv.v - c;
  double r = 0, g = 0, b = 0;
  if (hp < 1) r = c, g = x;
  else if (hp < 2) r = x, g = c;
  else if (hp < 3) g = c, b = x;
  else if (hp < 4) g = x, b = c;
  else if (hp < 5) r = x, b = c;
  else r = c, b = x;
  auto channel = [](double v) { return std::uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return {channel(r + m), channel(g + m), channel(b + m), alpha};
}

bool SameColour(Rgba8 a, Rgba8 b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

}  // namespace

void Bevel(Canvas& canvas, const Box& box, int width, double light, double dark) {
  const Canvas before = canvas;
  for (int y = box.y0; y <= box.y1; ++y)
    for (int x = box.x0; x <= box.x1; ++x) {
      if (!before.Opaque(x, y)) continue;
      bool lit = false, shaded = false;
      for (int d = 1; d <= width; ++d) {
        lit = lit || !DrawnIn(before, box, x, y - d) || !DrawnIn(before, box, x - d, y);
        shaded = shaded || !DrawnIn(before, box, x, y + d) || !DrawnIn(before, box, x + d, y);
      }
      // A pixel within reach of both kinds of edge keeps its colour. In a tall shape 3 pixels wide
      // with width 2, the left column is lit, the right one darkened and the middle one left
      // alone.
      if (lit && !shaded) canvas.Set(x, y, Lighten(before.Get(x, y), light));
      if (shaded && !lit) canvas.Set(x, y, Darken(before.Get(x, y), dark));
    }
}

void Rim(Canvas& canvas, Rgba8 colour, Sides sides) {
  const Canvas before = canvas;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      if (!before.Opaque(x, y)) continue;
      const bool edge = (sides.top && !before.Opaque(x, y - 1)) || (sides.bottom && !before.Opaque(x, y + 1)) ||
                        (sides.left && !before.Opaque(x - 1, y)) || (sides.right && !before.Opaque(x + 1, y));
      // Blending lets a translucent colour tint the pixel instead of replacing it.
      if (edge) canvas.Blend(x, y, colour);
    }
}

void Outline(Canvas& canvas, Rgba8 colour, bool diagonals) {
  const Canvas before = canvas;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      if (before.Opaque(x, y)) continue;
      bool touches = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const bool straight = (dx == 0) != (dy == 0);
          const bool diagonal = dx != 0 && dy != 0;
          // Faint pixels, with alpha up to 96, attract no outline, though they count as drawn and
          // are not painted over either.
          if ((straight || (diagonals && diagonal)) && before.Get(x + dx, y + dy).a > 96) touches = true;
        }
      if (touches) canvas.Set(x, y, colour);
    }
}

void DropShadow(Canvas& canvas, Rgba8 colour, int dx, int dy) {
  const Canvas before = canvas;
  // Each undrawn pixel looks back along the offset: with (2, 1), pixel (5, 5) is coloured if (3,
  // 4) is drawn.
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      if (!before.Opaque(x, y) && before.Opaque(x - dx, y - dy)) canvas.Set(x, y, colour);
}

void AdjustHsv(Canvas& canvas, const Box& box, double degrees, double saturation, double value) {
  for (int y = box.y0; y <= box.y1; ++y)
    for (int x = box.x0; x <= box.x1; ++x) {
      // Outside the canvas Get returns a transparent pixel, so a box may reach past the edges.
      const Rgba8 c = canvas.Get(x, y);
      if (c.a == 0) continue;
      Hsv hsv = ToHsv(c);
      // fmod keeps the sign of its input, so 360 is added first: hue 30 turned by -90 becomes 300.
      // This works for turns down to -360.
      hsv.h = std::fmod(hsv.h + degrees + 360.0, 360.0);
      hsv.s = std::clamp(hsv.s * saturation, 0.0, 1.0);
      hsv.v = std::clamp(hsv.v * value, 0.0, 1.0);
      canvas.Set(x, y, FromHsv(hsv, c.a));
    }
}

void Recolor(Canvas& canvas, const Ramp& from, const Ramp& to) {
  for (Rgba8& pixel : canvas.pixels()) {
    if (pixel.a == 0) continue;
    for (int i = 0; i < from.size(); ++i)
      if (SameColour(pixel, from.Shade(i))) {
        // When `to` has fewer shades, the surplus ones take its last: shade 4 becomes shade 2 of a
        // ramp of three.
        const Rgba8 replacement = to.Shade(std::min(i, to.size() - 1));
        pixel = {replacement.r, replacement.g, replacement.b, pixel.a};
        // Stopping here matters, because the new colour may itself equal a later shade of `from`
        // and would be changed again.
        break;
      }
  }
}

void Mirror(Canvas& canvas, bool horizontal) {
  const Canvas before = canvas;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      canvas.Set(x, y, horizontal ? before.Get(canvas.width() - 1 - x, y) : before.Get(x, canvas.height() - 1 - y));
}

void Shift(Canvas& canvas, int dx, int dy, bool wrap) {
  const Canvas before = canvas;
  const int w = canvas.width(), h = canvas.height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int sx = x - dx, sy = y - dy;
      if (wrap) {
        // The remainder of a negative number is negative in C++, so w is added: -3 in a width of
        // 32 becomes 29.
        sx = ((sx % w) + w) % w;
        sy = ((sy % h) + h) % h;
      }
      // Without wrap, pixels that come from outside the canvas are transparent, which clears the
      // strip left behind.
      canvas.Set(x, y, before.Get(sx, sy));
    }
}

}  // namespace assetgen
