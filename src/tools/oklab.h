#pragma once
// Colours as people see them: picture pixels are sRGB, so they are turned
// into linear light before they are averaged, and into OKLab (a perceptual
// space in which equal distances look about equally different) before they
// are compared.
#include <cstdint>

namespace tools {

struct LinearRgb {
  float r = 0, g = 0, b = 0;
};

struct Oklab {
  float L = 0, a = 0, b = 0;
};

// One sRGB channel (0..255) in linear light (0..1), from a table.
float SrgbToLinear(std::uint8_t channel);
Oklab ToOklab(LinearRgb colour);
float SquaredDistance(Oklab x, Oklab y);

}  // namespace tools
