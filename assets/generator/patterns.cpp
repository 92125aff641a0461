/*
 * Computes textures mostly by turning a pixel's offset from the box corner into a cell and a place
 * inside it, starting from a brightness near the middle, adding tone, noise and edge light, and
 * leaving the clamping to Ramp::At. Cobbles, cracks, lumps and speckles instead take values from a
 * Random in sequence, so an extra draw changes whatever is drawn after it. Offsets added to the
 * seed keep the noise of one purpose apart from the cell values of another.
 */
#include "patterns.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "noise.h"
#include "random.h"

namespace assetgen {

namespace {

// In C++ % keeps the sign of its left operand, so a negative remainder is lifted: Wrap(-1, 4) is
// (-1 + 4) % 4 = 3. The period must be positive.
int Wrap(int v, int period) { return ((v % period) + period) % period; }

// A stable random value for a cell of a pattern.
double CellValue(std::uint64_t seed, int a, int b) { return LatticeValue(a, b, seed); }

}  // namespace

void DrawBricks(Canvas& canvas, const Box& box, const Ramp& brick, const Ramp& mortar, const BrickLayout& layout,
                std::uint64_t seed) {
  // Wrapping the column gives a brick cut by the right edge the same tone as its rest on the left.
  // In a box 32 wide with bricks of 16 and offset 8, x = 24 in an odd row is shifted to 32, column
  // 2, which wraps to 0, the column of x = 0.
  const int columns = std::max(1, box.width() / layout.width);
  for (int y = box.y0; y <= box.y1; ++y)
    for (int x = box.x0; x <= box.x1; ++x) {
      const int ly = y - box.y0, row = ly / layout.height, inRow = ly % layout.height;
      const int shifted = x - box.x0 + (row % 2) * layout.offset;
      const int column = Wrap(shifted / layout.width, columns), inBrick = shifted % layout.width;
      // The last row and column of a cell are mortar, so a 16 x 8 cell shows a face of 15 x 7
      // pixels. Mortar takes its value per pixel, which keeps its brightness between 0.3 and 0.7.
      if (inRow == layout.height - 1 || inBrick == layout.width - 1) {
        canvas.Set(x, y, mortar.At(0.5 + (CellValue(seed + 1, x, y) - 0.5) * 0.4));
        continue;
      }
      double light = 0.5 + (CellValue(seed, row, column) - 0.5) * 0.45;
      light += (TiledNoise(x, y, 4, canvas.width(), seed + 5) - 0.5) * 2 * layout.grain;
      if (inRow == 0) light += 0.3;
      if (inBrick == 0) light += 0.15;
      // The dark edge lies at height - 2 because height - 1 is already mortar; the same holds for
      // the width below.
      if (inRow == layout.height - 2) light -= 0.28;
      if (inBrick == layout.width - 2) light -= 0.15;
      canvas.Set(x, y, brick.At(light));
    }
}

void DrawPlanks(Canvas& canvas, const Box& box, const Ramp& wood, Rgba8 seam, bool horizontal, int count,
                std::uint64_t seed) {
  const int across = horizontal ? box.height() : box.width();
  const int along = horizontal ? box.width() : box.height();
  // The division drops the remainder: 16 pixels in 3 planks gives planks of 5, and the last pixel
  // starts a fourth. The minimum of 2 leaves a plank one row beside its seam.
  const int plankSize = std::max(2, across / std::max(1, count));
  for (int y = box.y0; y <= box.y1; ++y)
    for (int x = box.x0; x <= box.x1; ++x) {
      const int a = horizontal ? y - box.y0 : x - box.x0;  // across the planks
      const int l = horizontal ? x - box.x0 : y - box.y0;  // along a plank
      const int plank = a / plankSize, inPlank = a % plankSize;
      // One joint per plank, at a place fixed by the plank's number. CellValue stays below 1, so
      // the joint falls inside the length.
      const int joint = int(CellValue(seed, plank, 0) * along);
      if (inPlank == plankSize - 1 || l == joint) {
        canvas.Set(x, y, seam);
        continue;
      }
      double light = 0.5 + (CellValue(seed, plank, 1) - 0.5) * 0.35;
      // The noise moves six units per pixel across the plank but one along it, which draws it out
      // into streaks along the wood. Each plank has its own seed, so streaks do not run on over a
      // seam.
      const double grain = TiledNoise(l, a * 6.0, 8, along, seed + plank * 31);
      light += (grain - 0.5) * 0.9;
      if (inPlank == 0) light += 0.25;
      if (inPlank == plankSize - 2) light -= 0.2;
      // Lights the pixel just after the joint. Wrapping covers a joint on the last pixel: with
      // along = 16 and joint = 15, l = 0 gives Wrap(-15, 16) = 1.
      if (Wrap(l - joint, along) == 1) light += 0.2;
      canvas.Set(x, y, wood.At(light));
    }
}

void DrawTiles(Canvas& canvas, const Box& box, const Ramp& tile, Rgba8 gap, int perSide) {
  // Tiles are square and sized from the width alone; a taller box simply gets more rows of them.
  const int size = std::max(2, box.width() / std::max(1, perSide));
  for (int y = box.y0; y <= box.y1; ++y)
    for (int x = box.x0; x <= box.x1; ++x) {
      const int lx = (x - box.x0) % size, ly = (y - box.y0) % size;
      if (lx == size - 1 || ly == size - 1) {
        canvas.Set(x, y, gap);
        continue;
      }
      double light = 0.5;
      // The light and dark edges add up separately, so they cancel to 0.5 at the two corners where
      // they meet. The pixel at 1,1 gets a glint of its own.
      if (lx == 0 || ly == 0) light += 0.3;
      if (lx == size - 2 || ly == size - 2) light -= 0.3;
      if (lx == 1 && ly == 1) light += 0.3;
      canvas.Set(x, y, tile.At(light));
    }
}

void DrawCobbles(Canvas& canvas, const Box& box, const Ramp& stone, Rgba8 mortar, int stones, std::uint64_t seed) {
  const int w = box.width(), h = box.height();
  Random random(seed);
  // Centres are relative to the box corner; each stone also gets one tone, which shifts its whole
  // face.
  std::vector<std::pair<double, double>> centres;
  std::vector<double> tones;
  for (int i = 0; i < stones; ++i) {
    centres.emplace_back(random.Unit() * w, random.Unit() * h);
    tones.push_back(random.Unit());
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double best = 1e9, second = 1e9;
      int nearest = 0;
      double offsetX = 0, offsetY = 0;
      for (int i = 0; i < stones; ++i) {
        // Distances wrap around the box so the stones tile.
        double dx = x + 0.5 - centres[i].first, dy = y + 0.5 - centres[i].second;
        // Moves the offset to the nearest repeated copy of the centre: with w = 16, a dx of 12
        // becomes 12 - 16 = -4.
        dx -= w * std::round(dx / w);
        dy -= h * std::round(dy / h);
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d < best) {
          // The former nearest distance moves down to second before it is replaced, or the
          // runner-up would be lost.
          second = best;
          best = d;
          nearest = i;
          offsetX = dx;
          offsetY = dy;
        } else if (d < second) {
          second = d;
        }
      }
      const int px = box.x0 + x, py = box.y0 + y;
      // Close to 0 midway between two stones and larger toward a centre, so a threshold on it
      // draws the mortar lines. With no stones both distances stay 1e9, everything becomes mortar
      // and tones is not indexed.
      const double edge = second - best;
      if (edge < 1.1) {
        canvas.Set(px, py, mortar);
        continue;
      }
      // Offsets toward the lower right darken the stone. Dividing by the distance plus 2.5 keeps
      // the slope similar for large and small stones and avoids a zero divisor at the centre.
      double light = 0.45 + (tones[nearest] - 0.5) * 0.4 - (offsetX * 0.35 + offsetY * 0.5) / (best + 2.5) * 0.5;
      if (edge < 2.6) light += (offsetX + offsetY < 0) ? 0.3 : -0.3;
      light += (TiledNoise(px, py, 4, canvas.width(), seed + 3) - 0.5) * 0.25;
      canvas.Set(px, py, stone.At(light));
    }
}

void DrawCover(Canvas& canvas, const Ramp& cover, int depth, bool shadow, std::uint64_t seed) {
  const int w = canvas.width();
  for (int x = 0; x < w; ++x) {
    // Lies between -1.2 and 2, so rounding moves the edge by -1 to +2 rows, and a drip adds two
    // more: depth 5 gives 4 to 9 rows.
    const double wobble = TiledNoise(x, 0, 4, w, seed) * 3.2 - 1.2;
    const bool drip = CellValue(seed + 9, x, 0) < 0.18;
    // At least one row is covered, which also keeps bottom from being zero as the divisor of the
    // gradient below.
    const int bottom = std::max(1, depth + int(std::lround(wobble)) + (drip ? 2 : 0));
    for (int y = 0; y < bottom && y < canvas.height(); ++y) {
      double light = 0.9 - 0.65 * double(y) / bottom;
      light += (TiledNoise(x, y, 2, w, seed + 4) - 0.5) * 0.35;
      if (y == 0) light += 0.2;
      canvas.Set(x, y, cover.At(light));
    }
    if (!shadow) continue;
    for (int step = 0; step < 2; ++step) {
      const int y = bottom + step;
      // Only opaque pixels are darkened, so no shadow appears over empty space; the row touching
      // the cover gets the stronger one.
      if (canvas.Opaque(x, y)) canvas.Set(x, y, Darken(canvas.Get(x, y), step == 0 ? 0.4 : 0.18));
    }
  }
}

void DrawCracks(Canvas& canvas, const Box& box, Rgba8 colour, int count, int length, std::uint64_t seed) {
  Random random(seed);
  // Neighbours listed in order around the pixel, so a change of one in the index turns the crack
  // by 45 degrees.
  static constexpr int kSteps[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
  for (int i = 0; i < count; ++i) {
    int x = random.Range(box.x0 + 2, box.x1 - 2), y = random.Range(box.y0 + 2, box.y1 - 2);
    int direction = random.Range(0, 7);
    for (int step = 0; step < length; ++step) {
      if (x < box.x0 || x > box.x1 || y < box.y0 || y > box.y1) break;
      if (canvas.Opaque(x, y)) canvas.Set(x, y, colour);
      // On every second step the pixel to the lower right is lightened, like the lit lip of a cut.
      // Pixels already in the crack's colour are left alone so the line stays whole.
      const Rgba8 below = canvas.Get(x + 1, y + 1);
      if (below.a > 0 && !(below == colour) && step % 2 == 0) canvas.Set(x + 1, y + 1, Lighten(below, 0.2));
      // Adding 8 keeps the sum from going negative: direction 0 turned by -1 becomes 7.
      direction = (direction + random.Range(-1, 1) + 8) % 8;
      x += kSteps[direction][0];
      y += kSteps[direction][1];
    }
  }
}

void DrawLumps(Canvas& canvas, const Box& box, const Ramp& ramp, int count, double size, std::uint64_t seed) {
  Random random(seed);
  for (int i = 0; i < count; ++i) {
    const double cx = box.x0 + 1 + random.Unit() * std::max(1, box.width() - 3);
    const double cy = box.y0 + 1 + random.Unit() * std::max(1, box.height() - 3);
    // Between 0.7 and 1.3 times size.
    const double r = size * (0.7 + random.Unit() * 0.6);
    const int x0 = int(std::floor(cx - r - 1)), x1 = int(std::ceil(cx + r + 1));
    const int y0 = int(std::floor(cy - r - 1)), y1 = int(std::ceil(cy + r + 1));
    // Used for the lump itself and, tested one pixel up and left, for the shadow it casts down and
    // right. The loop bounds reach past the radius to make room for that shadow.
    auto inside = [&](int x, int y) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      return dx * dx + dy * dy <= (r + 0.3) * (r + 0.3);
    };
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        if (inside(x, y)) {
          const double light = 0.55 - ((x + 0.5 - cx) * 0.5 + (y + 0.5 - cy) * 0.6) / (r + 0.5) * 0.45;
          canvas.Set(x, y, ramp.At(light));
        } else if (inside(x - 1, y - 1) && canvas.Opaque(x, y)) {
          canvas.Set(x, y, Darken(canvas.Get(x, y), 0.35));
        }
      }
  }
}

void DrawSpeckles(Canvas& canvas, const Box& box, const Ramp& ramp, double density, int size, bool onlyOpaque,
                  std::uint64_t seed) {
  Random random(seed);
  for (int y = box.y0; y <= box.y1; y += size)
    for (int x = box.x0; x <= box.x1; x += size) {
      // Both values are drawn whether or not the cell is hit, so the sequence stays in step:
      // raising the density adds specks without moving or recolouring the earlier ones.
      const bool hit = random.Unit() < density;
      const int shade = random.Range(-1, 1);
      if (!hit || (onlyOpaque && !canvas.Opaque(x, y))) continue;
      // The middle shade or a neighbour. With a single shade, index -1 counts from the light end
      // and 1 is clamped, so both give that shade.
      const Rgba8 colour = ramp.Shade(ramp.size() / 2 + shade);
      for (int dy = 0; dy < size; ++dy)
        for (int dx = 0; dx < size; ++dx)
          if (!onlyOpaque || canvas.Opaque(x + dx, y + dy)) canvas.Blend(x + dx, y + dy, colour);
    }
}

void DrawStripes(Canvas& canvas, const Box& box, Rgba8 colour, StripeDirection direction, int period, int width,
                 int phase, bool onlyOver) {
  period = std::max(1, period);
  for (int y = box.y0; y <= box.y1; ++y)
    for (int x = box.x0; x <= box.x1; ++x) {
      const int lx = x - box.x0, ly = y - box.y0;
      int along = 0;
      switch (direction) {
        case StripeDirection::Horizontal: along = ly; break;
        case StripeDirection::Vertical: along = lx; break;
        case StripeDirection::Down: along = lx + ly; break;
        case StripeDirection::Up: along = lx - ly; break;
      }
      // lx - ly and phase can be negative, hence Wrap. With direction Up, period 4 and phase 0,
      // the pixel at 0,1 has -1, which wraps to 3 and is painted only if width is 4 or more.
      if (Wrap(along + phase, period) < width && (!onlyOver || canvas.Opaque(x, y))) canvas.Blend(x, y, colour);
    }
}

// Colours the squares whose column and row numbers add up to an even number, starting with the one
// in the box's corner; the others keep what is there.
void DrawChecker(Canvas& canvas, const Box& box, Rgba8 colour, int size) {
  size = std::max(1, size);
  for (int y = box.y0; y <= box.y1; ++y)
    for (int x = box.x0; x <= box.x1; ++x)
      if (((x - box.x0) / size + (y - box.y0) / size) % 2 == 0) canvas.Blend(x, y, colour);
}

void DrawGlow(Canvas& canvas, const Ramp& ramp, double cx, double cy, double radius, int bands, int alpha) {
  bands = std::max(1, bands);
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      // Also skips every pixel when radius is zero or less, so the division below never sees a
      // zero.
      if (d >= radius) continue;
      // Rounding up makes flat bands: radius 12, 6 bands and d = 5 give 3.5, raised to 4, so level
      // is 4/6. The outermost band sits at 1/bands, not 0.
      const double level = std::ceil((1 - d / radius) * bands) / bands;
      Rgba8 colour = ramp.Shade(int(std::lround(level * (ramp.size() - 1))));
      // Opacity drops faster than the shade does: with alpha 200, level 0.5 gives 61 and not 100.
      colour.a = std::uint8_t(std::clamp(alpha * std::pow(level, 1.7), 0.0, 255.0));
      canvas.Blend(x, y, colour);
    }
}

}  // namespace assetgen
