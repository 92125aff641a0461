#pragma once
// Changes to what is already drawn: edge light, outlines, colour shifts and
// moves.
#include "canvas.h"
#include "ramp.h"

namespace assetgen {

// Lights the top and left `width` pixels of the drawn shape inside the box
// and darkens its bottom and right ones.
void Bevel(Canvas& canvas, const Box& box, int width, double light, double dark);

struct Sides {
  bool top = true, bottom = true, left = true, right = true;
};
// Colours the drawn pixels that touch an undrawn one (or the picture's edge).
void Rim(Canvas& canvas, Rgba8 colour, Sides sides);
// Colours the undrawn pixels that touch a drawn one.
void Outline(Canvas& canvas, Rgba8 colour, bool diagonals);
// Colours the undrawn pixels that a drawn one would cover if moved by (dx, dy).
void DropShadow(Canvas& canvas, Rgba8 colour, int dx, int dy);

// Rotates the hue by `degrees` and scales saturation and value.
void AdjustHsv(Canvas& canvas, const Box& box, double degrees, double saturation, double value);
// Every pixel equal to a shade of `from` takes the same shade of `to`.
void Recolor(Canvas& canvas, const Ramp& from, const Ramp& to);

void Mirror(Canvas& canvas, bool horizontal);
void Shift(Canvas& canvas, int dx, int dy, bool wrap);

}  // namespace assetgen
