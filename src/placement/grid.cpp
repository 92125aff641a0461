/*
 * Converts between world points, grid cells and the labels users read, and walks the cells of a
 * line. The functions keep no state.
 */
#include "placement/grid.h"

#include <charconv>
#include <algorithm>
#include <cstdlib>

namespace placement {
namespace {

// Shortest decimal form of a float, so whole cells read without a fraction.
std::string ShortDecimal(float value) {
  char buffer[32];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

}  // namespace

platform::Vector2 SnapToCell(platform::Vector2 world) {
  return {platform::RoundToEven(world.x), platform::RoundToEven(world.y)};
}

bool IsInsideGrid(platform::Vector2 cell) {
  return cell.x >= kMinCellX && cell.x <= kMaxCellX && cell.y >= kMinCellY && cell.y <= kMaxCellY;
}

// The limit is a squared distance, so points less than 0.00001 apart match; z counts as well as x
// and y.
bool SameCell(platform::Vector3 a, platform::Vector3 b) { return (a - b).SqrMagnitude() < kSameCellSqrDistance; }

// Expects whole cells, since fractions are cut off. From (0, 0) to (3, 1) `error` starts at 3 - 1
// = 2, and the walk gives (0, 0), (1, 0), (2, 1), (3, 1).
std::vector<platform::Vector2> GridLine(platform::Vector2 from, platform::Vector2 to) {
  int x = int(from.x), y = int(from.y);
  const int endX = int(to.x), endY = int(to.y);
  const int dx = std::abs(endX - x), dy = -std::abs(endY - y);
  const int stepX = x < endX ? 1 : -1, stepY = y < endY ? 1 : -1;
  std::vector<platform::Vector2> cells;
  cells.reserve(std::size_t(std::max(dx, -dy)) + 1);
  for (int error = dx + dy;;) {
    cells.push_back({float(x), float(y)});
    if (x == endX && y == endY) return cells;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += stepX;
    }
    if (twice <= dx) {
      error += dx;
      y += stepY;
    }
  }
}

std::string CellLabel(platform::Vector2 cell) {
  return ShortDecimal(cell.x + (1 - kMinCellX)) + ", " + ShortDecimal(cell.y + (1 - kMinCellY));
}

}  // namespace placement
