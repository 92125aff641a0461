#pragma once
// A colour ramp: the shades of one material from dark to light. Pixel art is
// shaded by picking shades of a ramp, dithered where a smooth change is wanted.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/bitmap.h"

namespace assetgen {

using platform::Rgba8;

Rgba8 Mix(Rgba8 a, Rgba8 b, double t);
// Toward a warm white and a cool dark, as hand-shaded pixel art does.
Rgba8 Lighten(Rgba8 c, double amount);
Rgba8 Darken(Rgba8 c, double amount);

// Ordered-dither threshold in (0, 1) of a pixel (4 x 4 Bayer matrix).
double DitherThreshold(int x, int y);

class Ramp {
 public:
  Ramp() = default;
  explicit Ramp(std::vector<Rgba8> shades) : shades_(std::move(shades)) {}
  // Five shades around one colour; the middle one is the colour itself.
  static Ramp Around(Rgba8 colour);

  int size() const { return int(shades_.size()); }
  bool empty() const { return shades_.empty(); }
  // Index from the dark end; negative counts from the light end (-1 is the lightest).
  Rgba8 Shade(int index) const;
  Rgba8 Middle() const { return Shade(size() / 2); }
  // t from 0 (darkest) to 1 (lightest): the nearest shade, which keeps
  // pixels in clusters as hand-drawn art has them.
  Rgba8 At(double t) const;
  // The same, ordered-dithered between the two nearest shades.
  Rgba8 Dithered(double t, int x, int y) const;
  Ramp WithAlpha(std::uint8_t alpha) const;

 private:
  std::vector<Rgba8> shades_;
};

using Palettes = std::map<std::string, Ramp, std::less<>>;

// "#rrggbb", "#rrggbbaa", "clear", a palette name, or "name.i" for one shade
// of a palette; any of them may end in "@alpha" (0..255).
std::optional<Ramp> ParsePaint(std::string_view text, const Palettes& palettes, std::string* error);
std::optional<Rgba8> ParseHexColour(std::string_view text);

}  // namespace assetgen
