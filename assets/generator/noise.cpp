/*
 * Smooth noise that repeats: values on a lattice are blended between its points, and the lattice
 * coordinates wrap round. TiledFractalNoise adds finer and weaker layers of it.
 */
#include "noise.h"

#include <cmath>

#include "random.h"

namespace assetgen {

namespace {

int Wrap(int v, int period) { return ((v % period) + period) % period; }
// The slope is zero at 0 and 1, so no creases show along the lattice lines.
double Smooth(double t) { return t * t * (3 - 2 * t); }

}  // namespace

double TiledNoise(double x, double y, int cell, int period, std::uint64_t seed) {
  if (cell < 1) cell = 1;
  // Period 32 with cell 8 gives 4 cells, so lattice column 4 is column 0 again.
  const int cells = period / cell > 0 ? period / cell : 1;
  const double fx = x / cell, fy = y / cell;
  const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
  const double tx = Smooth(fx - x0), ty = Smooth(fy - y0);
  auto at = [&](int lx, int ly) { return LatticeValue(Wrap(lx, cells), Wrap(ly, cells), seed); };
  const double top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
  const double bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
  return top + (bottom - top) * ty;
}

double TiledFractalNoise(double x, double y, int cell, int period, int octaves, std::uint64_t seed) {
  double sum = 0, weight = 1, total = 0;
  for (int octave = 0; octave < octaves && cell >= 1; ++octave) {
    sum += TiledNoise(x, y, cell, period, seed + octave * 7919) * weight;
    total += weight;
    weight *= 0.5;
    cell /= 2;
  }
  // Cell 8 with 3 octaves adds sizes 8, 4 and 2 with weights 1, 0.5 and 0.25; dividing by 1.75
  // keeps the range of a single layer.
  return total > 0 ? sum / total : 0;
}

}  // namespace assetgen
