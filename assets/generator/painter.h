#pragma once
// Fills the pixels of a mask with shades of a ramp. The style decides where
// the light falls, always from the top left as in the rest of the art.
#include <cstdint>
#include <string_view>

#include "canvas.h"
#include "ramp.h"

namespace assetgen {

enum class PaintStyle {
  Flat,   // the ramp's middle shade
  Lit,    // light at the top, dark at the bottom
  Side,   // light at the left, dark at the right
  Cyl,    // a cylinder standing upright: bright band left of centre
  Ball,   // a sphere with a highlight
  Bevel,  // middle shade with light top/left edges and dark bottom/right edges
  Noise,  // mottled texture
};

PaintStyle ParsePaintStyle(std::string_view name);

struct PaintSettings {
  PaintStyle style = PaintStyle::Flat;
  // Mottling added to any style, 0 for none.
  double grain = 0;
  // For Noise and grain: size of the noise cells in pixels and octaves.
  int cell = 8;
  int octaves = 3;
  double contrast = 1;
  std::uint64_t seed = 0;
  // Ordered dithering between shades instead of the nearest shade.
  bool dither = false;
};

// Translucent shades blend over what is there; fully clear ones erase.

void Paint(Canvas& canvas, const Mask& mask, const Ramp& ramp, const PaintSettings& settings);

}  // namespace assetgen
