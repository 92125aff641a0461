/*
 * Turns shape parameters into pixel masks of a given picture size. Each public function fills a
 * fresh Mask and returns it, so calls share no state. Frames and rings clear the inside of a
 * filled shape; others test pixels against a formula, fill spans between crossings or stamp
 * squares along a path. Ridges, blobs and flames build their own Random from the seed they are
 * given, and text copies its pixels from the glyph table.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "art_error.h"
#include "random.h"

namespace assetgen {

Mask RectMask(int width, int height, int x, int y, int w, int h) {
  Mask mask(width, height);
  for (int py = y; py < y + h; ++py)
    for (int px = x; px < x + w; ++px) mask.Set(px, py);
  return mask;
}

// A width of 10 with thickness 2 clears 6 columns. Once twice the thickness reaches w or h,
// nothing is cleared and the rectangle stays solid.
Mask FrameMask(int width, int height, int x, int y, int w, int h, int thickness) {
  Mask mask = RectMask(width, height, x, y, w, h);
  for (int py = y + thickness; py < y + h - thickness; ++py)
    for (int px = x + thickness; px < x + w - thickness; ++px) mask.Set(px, py, false);
  return mask;
}

Mask EllipseMask(int width, int height, double cx, double cy, double rx, double ry) {
  Mask mask(width, height);
  // A little slack on the radius rounds pixel circles the way artists draw them.
  const double ex = rx + 0.35, ey = ry + 0.35;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const double u = (x - cx) / ex, v = (y - cy) / ey;
      // With radius 2 the limit is 2.35 squared, about 5.52, so the pixel at offset (2, 1),
      // distance squared 5, is in; the bare radius would allow only 4.
      if (u * u + v * v <= 1.0) mask.Set(x, y);
    }
  return mask;
}

Mask RingMask(int width, int height, double cx, double cy, double r, double thickness) {
  Mask mask = EllipseMask(width, height, cx, cy, r, r);
  // Both ellipses get the same slack, so it cancels out and the band keeps the requested
  // thickness.
  const Mask inner = EllipseMask(width, height, cx, cy, r - thickness, r - thickness);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (inner.Get(x, y)) mask.Set(x, y, false);
  return mask;
}

Mask RidgeMask(int width, int height, double baseY, double amplitude, int waves, bool sharp, bool fromTop,
               std::uint64_t seed) {
  if (waves < 1 || waves > 16) throw ArtError("waves= is 1 to 16");
  struct Wave {
    int cycles;
    double phase, weight;
  };
  // The order of the draws below is part of the result: swapping them changes the ridge that a
  // seed gives.
  Random random(seed);
  std::vector<Wave> parts;
  double total = 0;
  for (int i = 0; i < waves; ++i) {
    // Each wave finer and fainter than the one before.
    const int cycles = 1 + i * 2 + random.Range(0, 1);
    const double weight = (0.6 + 0.4 * random.Unit()) / (1 + i);
    parts.push_back({cycles, random.Unit() * 2 * std::numbers::pi, weight});
    total += weight;
  }
  Mask mask(width, height);
  for (int x = 0; x < width; ++x) {
    double h = 0;
    for (const Wave& wave : parts) {
      // Whole cycles across the width bring the line back to its starting height, so copies side
      // by side join without a step.
      const double s = std::sin(2 * std::numbers::pi * wave.cycles * (x + 0.5) / width + wave.phase);
      // A peak is where |sin| is 0: a sharp tip between round valleys.
      h += wave.weight * (sharp ? 1 - 2 * std::abs(s) : s);
    }
    // Dividing by the summed weights keeps the wave within -1 to 1: baseY 20 with amplitude 6
    // stays between 14 and 26. Rows count downwards, so the minus sign lifts peaks and the plus
    // makes them hang.
    const double edge = baseY + (fromTop ? 1 : -1) * amplitude * h / total;
    for (int y = 0; y < height; ++y)
      if (fromTop ? y + 0.5 <= edge : y + 0.5 >= edge) mask.Set(x, y);
  }
  return mask;
}

// Steps with an integer error term: (0, 0) to (4, 2) visits (1, 1), (2, 1) and (3, 2) between its
// ends. Rounding the ends first lets the exit test match exactly, and stamping before that test
// leaves a dot when both ends are equal.
Mask LineMask(int width, int height, Point from, Point to, int thickness) {
  Mask mask(width, height);
  int x0 = int(std::lround(from.first)), y0 = int(std::lround(from.second));
  const int x1 = int(std::lround(to.first)), y1 = int(std::lround(to.second));
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  // Thickness 3 spans -1 to 1; thickness 4 spans -1 to 2, with the extra pixel right and down.
  const int lo = -(thickness - 1) / 2, hi = thickness / 2;
  while (true) {
    for (int oy = lo; oy <= hi; ++oy)
      for (int ox = lo; ox <= hi; ++ox) mask.Set(x0 + ox, y0 + oy);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
  return mask;
}

Mask PolygonMask(int width, int height, const std::vector<Point>& corners) {
  Mask mask(width, height);
  if (corners.size() < 3) throw ArtError("a polygon needs at least three corners");
  for (int y = 0; y < height; ++y) {
    const double sy = y + 0.5;
    std::vector<double> crossings;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const Point a = corners[i], b = corners[(i + 1) % corners.size()];
      const double ay = a.second + 0.5, by = b.second + 0.5;
      // Counting an edge's upper end but not its lower one keeps the crossings in pairs when a row
      // runs through a corner. Level edges match neither test, so by - ay is not 0 in the
      // division.
      if ((ay <= sy && by > sy) || (by <= sy && ay > sy))
        crossings.push_back(a.first + 0.5 + (sy - ay) / (by - ay) * (b.first - a.first));
    }
    std::sort(crossings.begin(), crossings.end());
    // Areas the outline encloses twice stay empty. The 0.001 keeps a pixel whose centre lies on
    // the right edge despite rounding.
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
      for (int x = int(std::ceil(crossings[i] - 0.5)); x + 0.5 <= crossings[i + 1] + 0.001; ++x) mask.Set(x, y);
  }
  // A tip pointing down has no crossings in its own row, so the corners are set separately.
  for (const Point& corner : corners) mask.Set(int(std::lround(corner.first)), int(std::lround(corner.second)));
  return mask;
}

Mask BlobMask(int width, int height, double cx, double cy, double r, double roughness, std::uint64_t seed) {
  constexpr int kSpokes = 12;
  double spokes[kSpokes];
  Random random(seed);
  for (double& spoke : spokes) spoke = 1.0 + (random.Unit() * 2 - 1) * roughness;
  Mask mask(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const double dx = x - cx, dy = y - cy;
      const double angle = (std::atan2(dy, dx) + std::numbers::pi) / (2 * std::numbers::pi) * kSpokes;
      // The angle runs from 0 to 12, and exactly 12 wraps to spoke 0. At 11.25 the reach is three
      // quarters of spoke 11 and one quarter of spoke 0, which closes the outline without a jump.
      const int i = int(angle) % kSpokes;
      const double t = angle - std::floor(angle);
      const double reach = (spokes[i] * (1 - t) + spokes[(i + 1) % kSpokes] * t) * (r + 0.35);
      if (dx * dx + dy * dy <= reach * reach) mask.Set(x, y);
    }
  return mask;
}

Mask FlameMask(int width, int height, double cx, double baseY, double w, double h, std::uint64_t seed) {
  Mask mask(width, height);
  Random random(seed);
  const double sway = (random.Unit() * 2 - 1) * w * 0.25;
  const double phase = random.Unit() * 6.283;
  for (int y = 0; y < height; ++y) {
    const double t = (baseY - y) / h;  // 0 at the base, 1 at the tip
    if (t < 0 || t > 1) continue;
    // Both curves give 1 at t = 0.3, so the sides meet there. With baseY 20 and h 10 the flame
    // covers rows 10 to 20 and is widest at row 17.
    const double profile = t < 0.3 ? std::sqrt(t / 0.3) : std::pow((1 - t) / 0.7, 1.3);
    const double half = w * 0.5 * profile;
    // Both offsets grow with t, so the base stays on cx while the tip moves most.
    const double centre = cx + sway * t * t + std::sin(phase + t * 5) * 0.6 * t;
    for (int x = 0; x < width; ++x)
      if (std::abs(x - centre) <= half + 0.25) mask.Set(x, y);
  }
  return mask;
}

namespace {

// Rows of the 3 x 5 font, top first; '#' is ink.
const char* Glyph(char c) {
  // The five adjacent literals join into one string of 15 characters, which TextMask indexes as
  // row * 3 + column. A row with more or fewer than three characters would shift all rows after
  // it.
  switch (c) {
    case 'A': return "###" "#.#" "###" "#.#" "#.#";
    case 'B': return "##." "#.#" "##." "#.#" "##.";
    case 'C': return "###" "#.." "#.." "#.." "###";
    case 'D': return "##." "#.#" "#.#" "#.#" "##.";
    case 'E': return "###" "#.." "##." "#.." "###";
    case 'F': return "###" "#.." "##." "#.." "#..";
    case 'G': return "###" "#.." "#.#" "#.#" "###";
    case 'H': return "#.#" "#.#" "###" "#.#" "#.#";
    case 'I': return "###" ".#." ".#." ".#." "###";
    case 'J': return "..#" "..#" "..#" "#.#" "###";
    case 'K': return "#.#" "#.#" "##." "#.#" "#.#";
    case 'L': return "#.." "#.." "#.." "#.." "###";
    case 'M': return "#.#" "###" "###" "#.#" "#.#";
    case 'N': return "##." "#.#" "#.#" "#.#" "#.#";
    case 'O': return "###" "#.#" "#.#" "#.#" "###";
    case 'P': return "###" "#.#" "###" "#.." "#..";
    case 'Q': return "###" "#.#" "#.#" "###" "..#";
    case 'R': return "##." "#.#" "##." "#.#" "#.#";
    case 'S': return "###" "#.." "###" "..#" "###";
    case 'T': return "###" ".#." ".#." ".#." ".#.";
    case 'U': return "#.#" "#.#" "#.#" "#.#" "###";
    case 'V': return "#.#" "#.#" "#.#" "#.#" ".#.";
    case 'W': return "#.#" "#.#" "###" "###" "#.#";
    case 'X': return "#.#" "#.#" ".#." "#.#" "#.#";
    case 'Y': return "#.#" "#.#" ".#." ".#." ".#.";
    case 'Z': return "###" "..#" ".#." "#.." "###";
    case '0': return "###" "#.#" "#.#" "#.#" "###";
    case '1': return ".#." "##." ".#." ".#." "###";
    case '2': return "###" "..#" "###" "#.." "###";
    case '3': return "###" "..#" ".##" "..#" "###";
    case '4': return "#.#" "#.#" "###" "..#" "..#";
    case '5': return "###" "#.." "###" "..#" "###";
    case '6': return "###" "#.." "###" "#.#" "###";
    case '7': return "###" "..#" ".#." ".#." ".#.";
    case '8': return "###" "#.#" "###" "#.#" "###";
    case '9': return "###" "#.#" "###" "..#" "###";
    case '?': return "###" "..#" ".##" "..." ".#.";
    case '!': return ".#." ".#." ".#." "..." ".#.";
    case '+': return "..." ".#." "###" ".#." "...";
    case '-': return "..." "..." "###" "..." "...";
    case '.': return "..." "..." "..." "..." ".#.";
    case ':': return "..." ".#." "..." ".#." "...";
    case '/': return "..#" "..#" ".#." "#.." "#..";
    case ' ': return "..." "..." "..." "..." "...";
    default: return nullptr;
  }
}

}  // namespace

Mask TextMask(int width, int height, int x, int y, std::string_view text, int scale) {
  Mask mask(width, height);
  for (char c : text) {
    const char* glyph = Glyph(c == '_' ? ' ' : c);
    if (!glyph) throw ArtError(std::string("the pixel font has no letter '") + c + "'");
    for (int row = 0; row < 5 * scale; ++row)
      for (int column = 0; column < 3 * scale; ++column)
        if (glyph[(row / scale) * 3 + column / scale] == '#') mask.Set(x + column, y + row);
    // Three font columns and one blank: at scale 2 a letter starting at x = 2 covers 2 to 7, and
    // the next starts at 10.
    x += 4 * scale;
  }
  return mask;
}

}  // namespace assetgen
