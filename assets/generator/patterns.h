#pragma once
// Material textures drawn into a box of the canvas. Each repeats with the
// box, so a full-size block tiles without seams on the grid.
#include <cstdint>

#include "canvas.h"
#include "ramp.h"

namespace assetgen {

struct BrickLayout {
  int width = 16, height = 8, offset = 8;
  double grain = 0.1;
};
void DrawBricks(Canvas& canvas, const Box& box, const Ramp& brick, const Ramp& mortar, const BrickLayout& layout,
                std::uint64_t seed);

// Planks along x (horizontal) or along y.
void DrawPlanks(Canvas& canvas, const Box& box, const Ramp& wood, Rgba8 seam, bool horizontal, int count,
                std::uint64_t seed);

void DrawTiles(Canvas& canvas, const Box& box, const Ramp& tile, Rgba8 gap, int perSide);

// Rounded stones of random size with mortar between them.
void DrawCobbles(Canvas& canvas, const Box& box, const Ramp& stone, Rgba8 mortar, int stones, std::uint64_t seed);

// Grass, snow or moss over the top rows of what is drawn: an uneven lower
// edge and a soft shadow on the pixels just below it.
void DrawCover(Canvas& canvas, const Ramp& cover, int depth, bool shadow, std::uint64_t seed);

void DrawCracks(Canvas& canvas, const Box& box, Rgba8 colour, int count, int length, std::uint64_t seed);

// Small rounded lumps (ore, pebbles, berries).
void DrawLumps(Canvas& canvas, const Box& box, const Ramp& ramp, int count, double size, std::uint64_t seed);

// Single pixels (or size x size squares) scattered over the box.
void DrawSpeckles(Canvas& canvas, const Box& box, const Ramp& ramp, double density, int size, bool onlyOpaque,
                  std::uint64_t seed);

enum class StripeDirection { Horizontal, Vertical, Down, Up };
// With onlyOver, stripes go only over pixels already drawn.
void DrawStripes(Canvas& canvas, const Box& box, Rgba8 colour, StripeDirection direction, int period, int width,
                 int phase, bool onlyOver);
void DrawChecker(Canvas& canvas, const Box& box, Rgba8 colour, int size);

// A round glow fading outward in bands: brightest shades in the middle.
void DrawGlow(Canvas& canvas, const Ramp& ramp, double cx, double cy, double radius, int bands, int alpha);

}  // namespace assetgen
