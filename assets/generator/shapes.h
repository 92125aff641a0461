#pragma once
// Masks of the shapes recipes draw. Coordinates are pixel centres: a circle at
// (15.5, 15.5) sits in the middle of a 32 x 32 picture.
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "canvas.h"

namespace assetgen {

using Point = std::pair<double, double>;

Mask RectMask(int width, int height, int x, int y, int w, int h);
Mask FrameMask(int width, int height, int x, int y, int w, int h, int thickness);
Mask EllipseMask(int width, int height, double cx, double cy, double rx, double ry);
Mask RingMask(int width, int height, double cx, double cy, double r, double thickness);
Mask LineMask(int width, int height, Point from, Point to, int thickness);
Mask PolygonMask(int width, int height, const std::vector<Point>& corners);
// A circle whose edge wobbles by up to `roughness` of its radius.
Mask BlobMask(int width, int height, double cx, double cy, double r, double roughness, std::uint64_t seed);
// A flame standing on (cx, baseY): widest near the bottom, pointed at the top,
// its sides swaying with the seed.
Mask FlameMask(int width, int height, double cx, double baseY, double w, double h, std::uint64_t seed);
// Land against the sky that repeats sideways with the picture: the pixels
// below (or, hanging from the top, above) a line at height baseY that rises
// and falls by up to `amplitude` in `waves` overlapping waves, each a whole
// number of times across the width. Sharp lines make peaks (mountains,
// icicles, stalactites), smooth ones hills and dunes.
Mask RidgeMask(int width, int height, double baseY, double amplitude, int waves, bool sharp, bool fromTop,
               std::uint64_t seed);
// Text in a 3 x 5 pixel font (upper-case letters, digits and ?!+-.:/, "_"
// for a space), one pixel between letters, starting with the top-left corner
// at (x, y); every font pixel becomes scale x scale pixels.
Mask TextMask(int width, int height, int x, int y, std::string_view text, int scale = 1);

}  // namespace assetgen
