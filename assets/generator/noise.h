#pragma once
// Value noise that repeats every `period` pixels in both directions, so block
// textures tile without seams on the grid.
#include <cstdint>

namespace assetgen {

// Smoothly interpolated lattice noise in [0, 1): one lattice cell spans
// `cell` pixels; the pattern repeats every `period` pixels.
double TiledNoise(double x, double y, int cell, int period, std::uint64_t seed);

// Several octaves of TiledNoise, each half the cell size and half the weight.
double TiledFractalNoise(double x, double y, int cell, int period, int octaves, std::uint64_t seed);

}  // namespace assetgen
