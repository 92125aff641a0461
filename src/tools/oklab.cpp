/*
 * Converts sRGB channels to linear light and linear colours to OKLab, and measures how far apart
 * two such colours are.
 */
#include "tools/oklab.h"

#include <array>
#include <cmath>

namespace tools {
namespace {

std::array<float, 256> LinearTable() {
  std::array<float, 256> table{};
  for (int i = 0; i < 256; ++i) {
    const double c = i / 255.0;
    // The sRGB curve is a straight line near black and a power above it: channel 10 (0.0392) is
    // still divided by 12.92, channel 11 (0.0431) takes the power.
    table[std::size_t(i)] = float(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
  }
  return table;
}

}  // namespace

float SrgbToLinear(std::uint8_t channel) {
  // Filled on the first call and kept, so later calls cost one lookup.
  static const std::array<float, 256> table = LinearTable();
  return table[channel];
}

// Björn Ottosson's OKLab: linear sRGB to cone responses, a cube root, then
// to lightness and two opponent axes.
Oklab ToOklab(LinearRgb c) {
  const float l = std::cbrt(0.4122214708f * c.r + 0.5363325363f * c.g + 0.0514459929f * c.b);
  const float m = std::cbrt(0.2119034982f * c.r + 0.6806995451f * c.g + 0.1073969566f * c.b);
  const float s = std::cbrt(0.0883024619f * c.r + 0.2817188376f * c.g + 0.6299787005f * c.b);
  return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
          1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
          0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}

// Without the square root the order of distances is the same, which is enough for finding the
// nearest colour.
float SquaredDistance(Oklab x, Oklab y) {
  const float dL = x.L - y.L, da = x.a - y.a, db = x.b - y.b;
  return dL * dL + da * da + db * db;
}

}  // namespace tools
