#pragma once
// The brush's rasteriser: which cells of a rectangle a brush shape fills,
// in the order the brush lays its previews (and so the order its stroke is
// placed and undone in). No scene is needed; the Brush component turns the
// cells into previews.
//
// Shapes, by the number their buttons send:
//   1 outline rectangle      5 stripes (variant: horizontal, not vertical)
//   2 filled rectangle       6 triangle, apex up   (variant: outline only)
//   3 alternating outline    7 triangle, apex down (variant: outline only)
//   4 checkerboard           8 diamond             (variant: outline only)
// The variant of 3 and 4 is the phase of the pattern.
//
// The triangles and the diamond are drawn from straight edges sampled by
// FindPoints. Its arithmetic is single precision with halves rounded to
// even, on purpose: the sample count is not a whole number for rectangles of
// an even width, and the exact cells a user has learnt depend on where those
// samples fall.
#include <optional>
#include <string_view>
#include <vector>

#include "platform/base/math.h"

namespace tools {

struct BrushCell {
  int x = 0;
  int y = 0;
  bool operator==(const BrushCell&) const = default;
};

// Corner cells of a rectangle, both included; min is at or below max in
// both axes.
struct BrushRect {
  BrushCell min;
  BrushCell max;
  int width() const { return max.x - min.x + 1; }
  int height() const { return max.y - min.y + 1; }
};

inline constexpr int kShapeCount = 8;

bool IsShape(int shape);
// Shapes 3 to 8 have a second form, chosen by the brush's variant flag.
bool HasVariant(int shape);

// The cells on the segment from `start` to `end`, sampled at t = 0, 1/count,
// 2/count ... while t <= 1, each sample rounded to its cell and kept unless
// it repeats the cell before it. A count of 0 gives the start cell alone. A
// negative count (very thin rectangles) walks one sample per cell along the
// segment's longer axis, and a count beyond 65,536 samples as many: the
// walk always ends.
std::vector<BrushCell> FindPoints(platform::Vector2 start, platform::Vector2 end, float count);

// The cells of `shape` over `rect`, each once, in drawing order. Empty for a
// number that is no shape.
std::vector<BrushCell> ShapeCells(int shape, bool variant, const BrushRect& rect);

// What a shape button or the brush's redraw asks for: "3, true" is a press
// of shape button 3, "3, false" a redraw in shape 3. Blanks around either
// part are allowed; the word is true or false in any case.
struct ShapeRequest {
  int shape = 0;
  bool pressed = false;
};
std::optional<ShapeRequest> ParseShapeRequest(std::string_view text);

}  // namespace tools
